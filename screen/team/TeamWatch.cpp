#include "screen/team/TeamWatch.h"

#include "screen/team/ClientId.h"
#include "screen/team/TeamTopic.h"

namespace telvane {
namespace {

MqttOptions WatcherOptions(MqttOptions options, const std::string& team) {
    if (options.clientId.empty()) options.clientId = TeamClientId("watch");
    options.subscription = TeamFilter(team);
    options.keepSession = true;
    return options;
}

}  // namespace

TeamWatch::TeamWatch(std::string team, MqttOptions options, WatcherLimits limits)
    : watcher_(team, limits), link_(WatcherOptions(std::move(options), team)) {
    link_.Start();
}

void TeamWatch::Poll(std::uint32_t nowMs) {
    for (const ReceivedMessage& message : link_.TakeReceived()) watcher_.Receive(message.topic, message.payload, nowMs);
}

}  // namespace telvane
