#include "tests/wine/DashboardSnapshot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

namespace telvane::testing {
namespace {

// Beyond the script's own wait for the page's state, so that it reports why it failed.
constexpr int kNodeDeadlineMs = 120000;

}  // namespace

std::string DashboardSnapshot::Text(const std::string& key) const {
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : "<no field " + key + ">";
}

std::optional<DashboardSnapshot> LoadDashboard(std::uint16_t port, const std::string& state, std::string& error) {
    const std::filesystem::path script =
        std::filesystem::path(TELVANE_SOURCE_DIR) / "tests" / "wine" / "dashboard-snapshot.mjs";
    QProcess node;
    node.start(QStringLiteral("node"),
               {QString::fromStdString(script.string()), QStringLiteral(TELVANE_BROWSER_TESTS_DIR),
                QStringLiteral("http://127.0.0.1:%1/").arg(port), QString::fromStdString(state)});
    const bool finished = node.waitForFinished(kNodeDeadlineMs);
    if (!finished || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        const std::string why = finished ? "" : " (" + node.errorString().toStdString() + ")";
        error = "the page did not become " + state + why + ":\n" + node.readAllStandardError().toStdString();
        return std::nullopt;  // a node still running is killed with the QProcess
    }
    const QJsonObject page = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    DashboardSnapshot snapshot;
    snapshot.seq = page[QStringLiteral("seq")].toInteger(-1);
    snapshot.banner = page[QStringLiteral("banner")].toString().toStdString();
    const QJsonObject fields = page[QStringLiteral("fields")].toObject();
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        snapshot.texts[field.key().toStdString()] = field.value()[QStringLiteral("text")].toString().toStdString();
    }
    return snapshot;
}

}  // namespace telvane::testing
