// The kill test's writer: records laps into the session file given as its first argument,
// under a session that starts at the time given as its second, for as long as it lives.
// After each lap's commit it prints the lap's number on a line of its own, so the test
// knows which laps the file must hold after it kills this program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "screen/history/SessionStore.h"
#include "tests/history/SampleLaps.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE SESSION_START\n", argv[0]);
        return 2;
    }
    telvane::SessionStoreOptions options;
    options.path = argv[1];
    options.onLapStored = [](std::int32_t number) {
        std::printf("%d\n", number);
        std::fflush(stdout);
    };
    options.onFailure = [](const telvane::StoreFailureReport& report) {
        std::fprintf(stderr, "store failed: %s\n", report.detail.c_str());
        std::exit(1);
    };
    telvane::SessionStore store(options);
    store.BeginSession(telvane::testing::SampleSession(std::stoll(argv[2])));
    // A few laps ahead of the writer, so a kill finds it in the middle of one as often as not.
    for (std::int32_t number = 1;; ++number) {
        while (number - store.counts().lapsStored > 3) std::this_thread::yield();
        store.AddLap(telvane::testing::SampleLap(number, 90, true, 2500));
    }
}
