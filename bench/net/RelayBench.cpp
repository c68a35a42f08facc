// Cost of the client's frame cutting, and the loopback time of one frame from the
// server's SendData to the client's finished cut.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <string>

#include "screen/net/FrameAssembler.h"
#include "screen/net/SocketComponent.h"

namespace telvane {
namespace {

// About the size of a full reading's frame.
std::string TypicalFrame() {
    std::string body;
    // Each field is a zero byte and a number with six decimals, so the body comes to 638 bytes
    // with the closing zero, and the six digits in front read 000645.
    for (int field = 0; field < 54; ++field) body += '\0' + std::to_string(field * 123.456);
    body += '\0';
    char field[8];
    std::snprintf(field, sizeof field, "%06zu", body.size() + 7);
    return field + body;
}

void BM_CutWholeFrame(benchmark::State& state) {
    const std::string frame = TypicalFrame();
    FrameAssembler assembler;
    for (auto _ : state) {
        assembler.Append(frame);
        benchmark::DoNotOptimize(assembler.TakeNewestBody());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_CutWholeFrame);

void BM_CutFrameSplitInTwo(benchmark::State& state) {
    const std::string frame = TypicalFrame();
    const std::string_view first = std::string_view(frame).substr(0, frame.size() / 2);
    const std::string_view second = std::string_view(frame).substr(frame.size() / 2);
    FrameAssembler assembler;
    for (auto _ : state) {
        // The first half holds no complete frame; only the second append completes it, so the cut
        // has to join two pieces.
        assembler.Append(first);
        assembler.Append(second);
        benchmark::DoNotOptimize(assembler.TakeNewestBody());
    }
}
BENCHMARK(BM_CutFrameSplitInTwo);

void BM_LoopbackFrame(benchmark::State& state) {
    SocketComponent server, client;
    QObject::connect(&server, &SocketComponent::ConnectionRequest, [&](qint32 id) {
        // The same component listens and then carries the connection, so listening ends before the
        // request is accepted.
        server.Close();
        server.Accept(id);
    });
    server.setListenAddress(QHostAddress::LocalHost);
    server.Listen();
    client.setRemoteHost(QStringLiteral("127.0.0.1"));
    // No port is chosen here, so the number is asked for only once Listen has run.
    client.setRemotePort(server.LocalPort());
    client.Connect();
    while (server.State() != SocketComponent::kConnected || client.State() != SocketComponent::kConnected) {
        // A client that has left both states will not connect any more; without this test the loop
        // would wait forever.
        if (client.State() != SocketComponent::kConnecting && client.State() != SocketComponent::kConnected) {
            state.SkipWithError("could not connect on loopback");
            return;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    FrameAssembler assembler;
    bool arrived = false;
    QObject::connect(&client, &SocketComponent::DataArrival, [&] {
        assembler.Append(client.GetData());
        // A frame may come in several pieces; the flag turns true only once one of them yields a
        // complete body.
        arrived = assembler.TakeNewestBody().body.has_value();
    });
    const std::string frame = TypicalFrame();
    for (auto _ : state) {
        // Cleared before sending, so one frame at a time is under way and each iteration times a
        // single trip.
        arrived = false;
        server.SendData(frame);
        while (!arrived) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}
BENCHMARK(BM_LoopbackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace telvane

int main(int argc, char** argv) {
    // Sockets need the application object for their events, so it has to exist before the
    // benchmarks run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
