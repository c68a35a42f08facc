// A Mosquitto broker of the test's own, Debian's program as a child: on 127.0.0.1 at a
// free port, with a password file, an ACL and TLS under a certificate authority made for
// this run, and ended by its process id. Users: car1 may write its car's topics of team
// Blue and read the team's, watcher may only read them, intruder may write anything of the team's (to play
// a broken or hostile publisher), and fleet may too, and read the broker's byte counts (the bench's cars).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "screen/team/MqttLink.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace telvane::testing {

class MosquittoBroker {
public:
    MosquittoBroker();
    // Starts on the port chosen at construction, so a restart takes the same one; true once it listens.
    bool Start();
    void Kill();
    // True once the broker has saved its sessions and retained messages at least once.
    bool Saved() const { return std::filesystem::exists(dir_ / "mosquitto.db"); }

    std::uint16_t port() const { return port_; }
    // A link's options for `user` (password "<user>-pass") through TLS, trusting this run's CA.
    MqttOptions OptionsFor(const std::string& user) const;
    // A certificate authority that signed nothing this broker shows.
    std::filesystem::path otherCa() const;
    std::string errorOutput() { return process_.errorOutput(); }

private:
    TempDir dir_;
    std::uint16_t port_ = 0;
    ChildProcess process_;
};

// Runs `program` with `args` to its end; true when it ended with status 0.
bool RunToEnd(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace telvane::testing
