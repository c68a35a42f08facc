#include "tests/process/ChildProgram.h"

#include <QFile>

#include <grp.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "shared/NamedMapping.h"

namespace telvane::testing {
namespace {

constexpr int kDeadlineMs = 10000;

}  // namespace

std::optional<std::int64_t> ResidentKib(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return std::nullopt;
}

ChildProgram::ChildProgram(const QString& program, const QStringList& arguments)
    : ChildProgram(std::filesystem::path(TELVANE_BIN_DIR) / program.toStdString(), arguments, User::Same) {}

ChildProgram::ChildProgram(const std::filesystem::path& path, const QStringList& arguments, User user) {
    process_.setProgram(QString::fromStdString(path.string()));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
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

ChildProgram::~ChildProgram() { Kill(); }

void ChildProgram::Kill() {
    if (!running()) return;
    process_.kill();  // by this child's id
    process_.waitForFinished(kDeadlineMs);
}

bool ChildProgram::Terminate() {
    if (!running()) return false;
    process_.terminate();
    if (!process_.waitForFinished(kDeadlineMs)) return false;
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

std::string ChildProgram::errorOutput() { return process_.readAllStandardError().toStdString(); }

HostSim::HostSim() : ChildProgram(QStringLiteral("TelvaneHostSim"), {QStringLiteral("--speedup"), QStringLiteral("4")}) {}

bool HostSim::WaitUntilPublishing() {
    MappingReader reader;
    SharedTelemetryRecord record{};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    while (std::chrono::steady_clock::now() < until && running()) {
        if (reader.Open(RecordMappingName()) && reader.Map() && reader.CopyTo(record) && record.PluginAlive == 1) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace telvane::testing
