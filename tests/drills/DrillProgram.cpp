#include "tests/drills/DrillProgram.h"

#include <grp.h>
#include <unistd.h>

namespace telvane::testing {
namespace {

constexpr int kDeadlineMs = 10000;

}  // namespace

DrillProgram::DrillProgram(const std::filesystem::path& program, const QStringList& arguments, User user) {
    process_.setProgram(QString::fromStdString(program.string()));
    process_.setArguments(arguments);
    process_.setStandardOutputFile(QProcess::nullDevice());
    if (user == User::Nobody) {
        // In the child, between fork and exec: groups first, while it may still change
        // them. An unprivileged test's child keeps its user: permissions stop it already.
        process_.setChildProcessModifier([] {
            if (::geteuid() != 0) return;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyId) != 0 || ::setuid(kNobodyId) != 0) ::_exit(126);
        });
    }
    process_.start();
    started_ = process_.waitForStarted(kDeadlineMs);
}

DrillProgram::~DrillProgram() { Kill(); }

void DrillProgram::Kill() {
    if (!running()) return;
    process_.kill();  // SIGKILL to this child's id
    process_.waitForFinished(kDeadlineMs);
}

std::string DrillProgram::errorOutput() { return process_.readAllStandardError().toStdString(); }

std::unique_ptr<DrillProgram> StartScreenProgram(const std::filesystem::path& settingsFile, DrillProgram::User user,
                                                 const std::filesystem::path& program) {
    const std::filesystem::path path = program.empty() ? std::filesystem::path(TELVANE_BIN_DIR) / "TelvaneScreen" : program;
    return std::make_unique<DrillProgram>(
        path,
        QStringList{QStringLiteral("--settings"), QString::fromStdString(settingsFile.string()),
                    QStringLiteral("--listen"), QStringLiteral("127.0.0.1")},
        user);
}

}  // namespace telvane::testing
