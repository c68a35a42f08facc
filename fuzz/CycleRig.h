// A readings cycle with everything it reads and changes owned in one place, writing onto
// a recording window, for the targets that drive Lectures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "screen/readings/ReadingsCycle.h"
#include "tests/support/RecordingSurface.h"

namespace telvane::fuzz {

class CycleRig {
public:
    // A server has a client ready for a frame, a client is connected.
    CycleRig(ConnectionMode connectionMode, std::string_view unitSystem, bool debugMode,
             std::int16_t adminMode);

    // One Lectures; the record, when the mode reads one, is `record`.
    void Lectures(const SharedTelemetryRecord* record = nullptr);

    // Fails unless every report of the last cycle came from "Lectures", and at most one.
    void RequireReportsOnlyLectures() const;

    // Client: the body the next cycle parses.
    std::string& receivedBody() { return cycle_.receivedBody(); }

    Settings settings;
    ConnectionFlags flags;
    LanguageTexts texts;
    UnitState units;
    std::int16_t adminMode = 0;
    testing::RecordingSurface surface;
    ReportLog reporter;
    std::vector<std::string> sent;  // server: the frames handed to the socket

private:
    class FixedClock : public TickClock {
    public:
        std::uint32_t TickCount() const override { return 1234; }
    };

    FixedClock clock_;
    const SharedTelemetryRecord* record_ = nullptr;  // what the cycle under way reads
    ReadingsCycle cycle_;
};

}  // namespace telvane::fuzz
