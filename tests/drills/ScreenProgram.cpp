#include "tests/drills/ScreenProgram.h"

namespace telvane::testing {

std::unique_ptr<ChildProgram> StartScreenProgram(const std::filesystem::path& settingsFile, ChildProgram::User user,
                                                 const std::filesystem::path& program) {
    const std::filesystem::path path = program.empty() ? std::filesystem::path(TELVANE_BIN_DIR) / "TelvaneScreen" : program;
    return std::make_unique<ChildProgram>(
        path,
        QStringList{QStringLiteral("--settings"), QString::fromStdString(settingsFile.string()),
                    QStringLiteral("--listen"), QStringLiteral("127.0.0.1")},
        user);
}

}  // namespace telvane::testing
