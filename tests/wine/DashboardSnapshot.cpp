#include "tests/wine/DashboardSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

namespace telvane::testing {
namespace {

// Beyond the scripts' own waits for the pages, so that they report why they failed.
constexpr int kNodeDeadlineMs = 240000;

// Runs tests/wine/`script` with node on the panel at 127.0.0.1:`port` (and `more`
// arguments): the one line of JSON it prints, or nothing with why in `error`.
std::optional<QJsonObject> RunPageScript(const char* script, std::uint16_t port, const QStringList& more,
                                         std::string& error) {
    const std::filesystem::path path = std::filesystem::path(TELVANE_SOURCE_DIR) / "tests" / "wine" / script;
    QProcess node;
    node.start(QStringLiteral("node"), QStringList{QString::fromStdString(path.string()),
                                                   QStringLiteral(TELVANE_BROWSER_TESTS_DIR),
                                                   QStringLiteral("http://127.0.0.1:%1/").arg(port)} +
                                           more);
    const bool finished = node.waitForFinished(kNodeDeadlineMs);
    if (!finished || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        const std::string why = finished ? "" : " (" + node.errorString().toStdString() + ")";
        error = std::string(script) + why + ":\n" + node.readAllStandardError().toStdString();
        return std::nullopt;  // a node still running is killed with the QProcess
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

std::vector<std::string> Texts(const QJsonArray& array) {
    std::vector<std::string> texts;
    for (const QJsonValue& value : array) texts.push_back(value.toString().toStdString());
    return texts;
}

}  // namespace

std::string DashboardSnapshot::Text(const std::string& key) const {
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : "<no field " + key + ">";
}

std::optional<DashboardSnapshot> LoadDashboard(std::uint16_t port, const std::string& state, std::string& error) {
    const std::optional<QJsonObject> page =
        RunPageScript("dashboard-snapshot.mjs", port, {QString::fromStdString(state)}, error);
    if (!page) {
        error = "the page did not become " + state + ": " + error;
        return std::nullopt;
    }
    DashboardSnapshot snapshot;
    snapshot.seq = (*page)[QStringLiteral("seq")].toInteger(-1);
    snapshot.banner = (*page)[QStringLiteral("banner")].toString().toStdString();
    const QJsonObject fields = (*page)[QStringLiteral("fields")].toObject();
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        snapshot.texts[field.key().toStdString()] = field.value()[QStringLiteral("text")].toString().toStdString();
    }
    return snapshot;
}

std::optional<HistorySnapshot> LoadHistoryPages(std::uint16_t port, std::string& error) {
    const std::optional<QJsonObject> pages = RunPageScript("history-snapshot.mjs", port, {}, error);
    if (!pages) return std::nullopt;
    HistorySnapshot snapshot;
    for (const QJsonValue& session : (*pages)[QStringLiteral("sessions")].toArray()) {
        snapshot.sessions.push_back({session[QStringLiteral("id")].toString().toLongLong(),
                                     Texts(session[QStringLiteral("cells")].toArray())});
    }
    const QJsonObject laps = (*pages)[QStringLiteral("laps")].toObject();
    for (auto session = laps.begin(); session != laps.end(); ++session) {
        TableRows& rows = snapshot.laps[session.key().toLongLong()];
        for (const QJsonValue& row : session.value().toArray()) rows.push_back(Texts(row.toArray()));
    }
    const QJsonObject compare = (*pages)[QStringLiteral("compare")].toObject();
    for (auto session = compare.begin(); session != compare.end(); ++session) {
        snapshot.compare[session.key().toLongLong()] = {session.value()[QStringLiteral("charts")].toInt(),
                                                        Texts(session.value()[QStringLiteral("options")].toArray())};
    }
    return snapshot;
}

}  // namespace telvane::testing
