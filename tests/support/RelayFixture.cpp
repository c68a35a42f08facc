#include "tests/support/RelayFixture.h"

#include <sys/mman.h>

#include "shared/WriterLiveness.h"

namespace telvane::testing {

std::vector<std::string> RelayedTexts(InProcessScreen& app) {
    std::vector<std::string> texts;
    for (Ctl control : kRelayedControls) texts.push_back(app.text(control));
    return texts;
}

RelayFixture::~RelayFixture() {
    hostSim.reset();
    shm_unlink(("/" + mappingName).c_str());
    shm_unlink(("/" + WriterTokenName(mappingName)).c_str());
}

std::filesystem::path RelayFixture::SettingsFile(const std::string& name) const { return folder / (name + ".ini"); }

std::unique_ptr<InProcessScreen> RelayFixture::StartApp(const std::string& name, ScreenSettings settings) {
    if (settings.Port == 0) settings.Port = port;
    WriteScreenSettings(SettingsFile(name), settings);
    return std::make_unique<InProcessScreen>(SettingsFile(name));
}

void RelayFixture::StartHostSim() {
    hostSim = std::make_unique<HostSim>();
    ASSERT_TRUE(hostSim->started());
    ASSERT_TRUE(hostSim->WaitUntilPublishing()) << hostSim->errorOutput();
}

}  // namespace telvane::testing
