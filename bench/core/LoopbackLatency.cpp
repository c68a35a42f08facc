// The server's own timer is held and a 10 ms timer of the benchmark runs its ticks, so
// each tick's start is known; the client notes when each frame has been shown.
#include <QProcess>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>

#include "bench/core/CoreBenches.h"
#include "bench/core/RelayTiming.h"

namespace telvane::bench {
namespace {

constexpr int kStartDeadlineMs = 10000;

// Allows three tick intervals per frame on top of the start deadline: 3000 frames give 3000 * 30 +
// 10000 = 100000 ms.
int RunDeadlineMs(std::size_t frames) { return static_cast<int>(frames) * 30 + kStartDeadlineMs; }

std::string ShownTrack(TelvaneApp& client) { return client.surface().text(Ctl::Label28); }

// Frames still on their way when the ticks stop arrive within this.
constexpr int kDrainMs = 200;

}  // namespace

std::optional<RelayAccount> MeasureLoopbackInProcess(RecordPublisher& publisher, std::size_t frames) {
    QTemporaryDir folder;
    const std::uint16_t port = FreeLoopbackPort();
    auto server = StartProgram(folder, "server", {.Mode = 1, .Port = port});
    auto client = StartProgram(folder, "client", {.Mode = 2, .Port = port});
    if (!server || !client) return std::nullopt;
    // The server's own timer still runs here and brings the relay up; the ticker below holds that
    // timer, so this wait has to come first.
    const auto relaying = [&] { return client->surface().text(Ctl::Label1) == server->texts().TextRunning; };
    if (!RunUntil(relaying, kStartDeadlineMs)) return std::nullopt;

    std::vector<ClientShown> shown;
    // Declared after the vector and so destroyed before it, which cuts the connection before the
    // lambda's target goes.
    QObject context;
    // Connected after the client's own arrival handler: runs once its Lectures is done.
    QObject::connect(&client->tcpClient(), &SocketComponent::DataArrival, &context,
                     [&] { shown.push_back({Clock::now(), ShownTrack(*client)}); });
    ServerTicker ticker(*server, publisher);
    ticker.Start();
    RunUntil([&] { return ticker.ticks().size() >= frames; }, RunDeadlineMs(frames));
    ticker.Stop();
    // The condition never holds, so this runs the event loop for the full 200 ms; without it
    // frames still in the socket would count as lost.
    RunUntil([] { return false; }, kDrainMs);
    return AccountForFrames(ticker.ticks(), shown);
}

std::optional<RelayAccount> MeasureLoopbackAcrossProcesses(RecordPublisher& publisher, std::size_t frames) {
    QTemporaryDir folder;
    const std::uint16_t port = FreeLoopbackPort();
    auto server = StartProgram(folder, "server", {.Mode = 1, .Port = port});
    if (!server) return std::nullopt;

    QProcess client;
    std::vector<ClientShown> shown;
    QByteArray partLine;
    // A read can end in the middle of a line, so the rest stays in partLine until its line break
    // arrives; one read may also hold several lines.
    QObject::connect(&client, &QProcess::readyReadStandardOutput, [&] {
        partLine += client.readAllStandardOutput();
        qsizetype end;
        while ((end = partLine.indexOf('\n')) >= 0) {
            // "<monotonic ns> <track name>"
            const QByteArray line = partLine.left(end);
            partLine.remove(0, end + 1);
            const qsizetype space = line.indexOf(' ');
            if (space < 0) continue;
            shown.push_back({Clock::time_point(std::chrono::nanoseconds(line.left(space).toLongLong())),
                             line.mid(space + 1).toStdString()});
        }
    });
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--relay-client"), QString::number(port)});
    // The server's own timer relays until the client reports frames.
    const bool relaying = RunUntil([&] { return !shown.empty(); }, kStartDeadlineMs);

    std::optional<RelayAccount> account;
    if (relaying) {
        // Frames relayed by the server's own timer during start-up belong to no noted tick and are
        // dropped.
        shown.clear();
        ServerTicker ticker(*server, publisher);
        ticker.Start();
        RunUntil([&] { return ticker.ticks().size() >= frames; }, RunDeadlineMs(frames));
        ticker.Stop();
        RunUntil([] { return false; }, kDrainMs);
        account = AccountForFrames(ticker.ticks(), shown);
    }
    // Runs whether or not the relay came up: the client sees the closed pipe as end of input and
    // quits.
    client.closeWriteChannel();
    if (!client.waitForFinished(kStartDeadlineMs)) client.kill();  // by its own id
    return account;
}

int RunRelayClient(std::uint16_t port) {
    QTemporaryDir folder;
    auto client = StartProgram(folder, "client", {.Mode = 2, .Port = port});
    if (!client) return 1;
    QObject::connect(&client->tcpClient(), &SocketComponent::DataArrival, [&] {
        // The time is taken first, so that reading the label and printing stay out of the latency.
        const auto at = Clock::now().time_since_epoch();
        std::printf("%lld %s\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(at).count()),
                    ShownTrack(*client).c_str());
        // Output to a pipe is buffered in blocks; unflushed, the lines would reach the parent late
        // and its wait for the first one could time out.
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char bytes[64];
        // Zero means the parent closed its end or has gone, a negative value an error. Bytes that
        // do come are read and dropped, as the notifier would otherwise fire again at once.
        if (read(STDIN_FILENO, bytes, sizeof bytes) <= 0) QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

}  // namespace telvane::bench
