#include "tests/support/InstalledTree.h"

#include <QProcess>

#include <algorithm>

namespace telvane::testing {

namespace fs = std::filesystem;

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();  // by this child's id
        process.waitForFinished();
        run.output = "did not end: " + process.readAll().toStdString();
        return run;
    }
    run.output = process.readAll().toStdString();
    if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
    return run;
}

ToolRun InstallBuild(const fs::path& prefix) {
    return RunTool(TELVANE_CMAKE, {"--install", TELVANE_BUILD_DIR, "--prefix", QString::fromStdString(prefix.string())});
}

fs::path MakeDebianPackage(const fs::path& folder, ToolRun& run) {
    run = RunTool(TELVANE_CPACK, {"--config", TELVANE_BUILD_DIR "/CPackConfig.cmake", "-B",
                                  QString::fromStdString(folder.string())});
    if (run.exitCode != 0) return {};
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".deb") return entry.path();
    }
    return {};
}

std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory() || entry.is_symlink()) {
            files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace telvane::testing
