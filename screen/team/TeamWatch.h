// A watcher's side of the team view: a link subscribed to every car of the team, and
// the model its messages feed (TeamWatcher.h). The panel's tick calls Poll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/team/MqttLink.h"
#include "screen/team/TeamWatcher.h"

namespace telvane {

class TeamWatch {
public:
    // `options.subscription` and `keepSession` are the watcher's own to set; a client id
    // of the panel's own (WatcherClientId) keeps its session on the broker from one run
    // to the next (a random one when empty).
    TeamWatch(std::string team, MqttOptions options, WatcherLimits limits = {});

    // Takes what arrived since the last call into the model.
    void Poll(std::uint32_t nowMs);

    const TeamWatcher& watcher() const { return watcher_; }
    TeamWatcher& watcher() { return watcher_; }
    LinkReport report() const { return link_.report(); }
    std::size_t connections() const { return link_.connections(); }

private:
    TeamWatcher watcher_;
    MqttLink link_;
};

}  // namespace telvane
