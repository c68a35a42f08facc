/*
 * Checks that the error reporter turns a source and a procedure name into one line in the debug
 * window, and does so only in debug mode. A recording surface plays the window: its text shows the
 * current line and its log how many calls reached it. Guarded runs a procedure and passes a thrown
 * failure to the reporter, which must itself swallow what the window throws.
 */
#include "screen/core/DebugErrorReporter.h"

#include "tests/support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace telvane {
namespace {

using testing::RecordingSurface;

TEST(DebugErrorReporterTest, DebugModeWritesTheLastErrorLine) {
    struct Case {
        const char* source;
        const char* procedure;
        const char* line;
    };
    const Case cases[] = {
        {"rFactor_Telvane", "Lectures", "rFactor_Telvane has generated an error in the module Lectures"},
        {"rFactor_Telvane", "Canvia_Dades_Serv()",
         "rFactor_Telvane has generated an error in the module Canvia_Dades_Serv()"},
        {"Winsock", "TCPClient_DataArrival", "Winsock has generated an error in the module TCPClient_DataArrival"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        // A new window for each case, so that a log size of 1 counts this report alone.
        RecordingSurface debugWindow;
        DebugErrorReporter reporter(debugWindow, true);
        reporter.ReportError(c.source, c.procedure);
        EXPECT_EQ(debugWindow.text(Ctl::DebugLabel21), c.line);
        EXPECT_EQ(debugWindow.log().size(), 1u);
    }
}

TEST(DebugErrorReporterTest, EachReportReplacesThePreviousLine) {
    RecordingSurface debugWindow;
    DebugErrorReporter reporter(debugWindow, true);
    reporter.ReportError("rFactor_Telvane", "Temps");
    reporter.ReportError("rFactor_Telvane", "Lectures");
    EXPECT_EQ(debugWindow.text(Ctl::DebugLabel21), "rFactor_Telvane has generated an error in the module Lectures");
}

TEST(DebugErrorReporterTest, WithoutDebugModeAFailureLeavesNoTrace) {
    RecordingSurface debugWindow;
    DebugErrorReporter reporter(debugWindow, false);
    reporter.ReportError("rFactor_Telvane", "Lectures");
    EXPECT_TRUE(debugWindow.log().empty());
}

// Guarded returns false when the procedure throws and true when it finishes. A SourcedError brings
// its own source, here Winsock; a standard exception such as std::out_of_range is reported under
// rFactor_Telvane, and its text does not appear in the line.
TEST(DebugErrorReporterTest, GuardedProceduresReportTheSourceOfTheirFailure) {
    RecordingSurface debugWindow;
    DebugErrorReporter reporter(debugWindow, true);
    EXPECT_FALSE(Guarded(reporter, "Lectures", [] { throw std::out_of_range("narrowing"); }));
    EXPECT_EQ(debugWindow.text(Ctl::DebugLabel21), "rFactor_Telvane has generated an error in the module Lectures");
    EXPECT_FALSE(Guarded(reporter, "Canvia_Conexio", [] { throw SourcedError("Winsock", "closed"); }));
    EXPECT_EQ(debugWindow.text(Ctl::DebugLabel21), "Winsock has generated an error in the module Canvia_Conexio");
    EXPECT_TRUE(Guarded(reporter, "Temps", [] {}));
    // The successful Temps run added nothing to the entries of the two failures.
    EXPECT_EQ(debugWindow.log().size(), 2u);
}

// The reporter ends every failure path; a failing window must not turn into a second failure.
TEST(DebugErrorReporterTest, AFailingDebugWindowIsIgnored) {
    class BrokenWindow : public RecordingSurface {
    public:
        void setText(Ctl, std::string_view) override {
            // Counted before the throw, so that the test can tell a failed attempt from no attempt
            // at all.
            ++attempts;
            throw std::runtime_error("window gone");
        }
        int attempts = 0;
    };
    BrokenWindow debugWindow;
    DebugErrorReporter reporter(debugWindow, true);
    reporter.ReportError("rFactor_Telvane", "Lectures");  // would terminate if it threw
    EXPECT_EQ(debugWindow.attempts, 1);
}

}  // namespace
}  // namespace telvane
