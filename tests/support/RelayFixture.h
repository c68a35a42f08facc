// What every relay test starts from: a temporary folder for the settings files, a
// mapping name and a free port of the test's own, and display programs and a host
// simulator started on request and ended with the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/HostSim.h"
#include "tests/support/InProcessScreen.h"
#include "tests/support/OwnResources.h"
#include "tests/support/ScreenSettings.h"
#include "tests/support/TempDir.h"

namespace telvane::testing {

// Texts of the controls that a client shows exactly as its server does when both use
// metric units: the status line, the gear, the twelve tyre temperatures, the engine
// speed, the vehicle and track names and the position caption with the driver's name.
inline constexpr Ctl kRelayedControls[] = {
    Ctl::Label1, Ctl::Label14, Ctl::Label2,  Ctl::Label3,  Ctl::Label4,        Ctl::Label5,
    Ctl::Label6, Ctl::Label7,  Ctl::Label8,  Ctl::Label9,  Ctl::Label10,       Ctl::Label11,
    Ctl::Label12, Ctl::Label13, Ctl::Label30, Ctl::Label28, Ctl::ProgressBar3, Ctl::Command1_3};

std::vector<std::string> RelayedTexts(InProcessScreen& app);

class RelayFixture : public ::testing::Test {
protected:
    // Ends the host simulator, then removes what killed programs leave under this test's
    // mapping name: the record and its writer's liveness token.
    ~RelayFixture() override;

    // A display program with a settings file `name`.ini; the port is the test's unless
    // the settings name one.
    std::unique_ptr<InProcessScreen> StartApp(const std::string& name, ScreenSettings settings);
    std::filesystem::path SettingsFile(const std::string& name) const;
    // Starts the host simulator and waits until it publishes.
    void StartHostSim();

    TempDir folder;
    const std::string mappingName = UseOwnMappingName();
    const std::uint16_t port = FreeLoopbackPort();
    std::unique_ptr<HostSim> hostSim;
};

}  // namespace telvane::testing
