// A car that publishes until it is killed, for the tests of the last will: a publisher
// with its state and a live reading that changes every 50 ms; given a VEHICLE, once its
// link has connected, it moves to that vehicle in a new session.
// Usage: telvane_team_car PORT CA_FILE [VEHICLE]
#include <chrono>
#include <cstdlib>
#include <thread>

#include "screen/team/TeamPublisher.h"
#include "tests/team/TeamSamples.h"

int main(int argc, char** argv) {
    using namespace telvane;
    if (argc != 3 && argc != 4) return 2;
    MqttOptions options;
    options.host = "127.0.0.1";
    options.port = static_cast<std::uint16_t>(std::atoi(argv[1]));
    options.caFile = argv[2];
    options.username = "car1";
    options.password = "car1-pass";
    options.keepAliveSeconds = 5;
    TeamPublisher car({"Blue", "car1"}, options, 20);
    TeamState state = testing::SampleState();
    car.State(state, 1);
    bool moved = argc == 3;
    TeamLive live = testing::SampleLive();
    for (std::uint32_t tick = 0;; tick += 50) {
        if (!moved && car.connections() > 0) {
            state.Vehicle = argv[3];
            state.SessionStartMs += 60000;
            car.State(state, 2);
            moved = true;
        }
        live.SpeedKmh = static_cast<float>(tick % 300);
        car.Live(live, tick);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
