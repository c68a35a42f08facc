// A port setting read once from its text: the number as stored, whether it is a port at
// all, and the text written back.
#include "screen/core/TcpPort.h"

#include "screen/core/WholeNumbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace telvane {
namespace {

// Three views of one value: stored() keeps any 32-bit number, number() is empty outside 0 to
// 65535, and text() writes the stored number even when it is no port. Halves go to the even
// neighbour, so 80.5 gives 80 and 81.5 gives 82.
TEST(TcpPortTest, TheTextReadsOnceAsTheNumberKeptAndWrittenBack) {
    struct Case {
        std::string text;
        std::int32_t stored;
        std::optional<std::uint16_t> port;
        std::string written;
    };
    const Case cases[] = {
        {"1001", 1001, 1001, "1001"},     {" 0080", 80, 80, "80"},        {"1001abc", 1001, 1001, "1001"},
        {"80.5", 80, 80, "80"},           {"81.5", 82, 82, "82"},         {"0", 0, 0, "0"},
        {"abc", 0, 0, "0"},               {"65535", 65535, 65535, "65535"},
        {"65536", 65536, std::nullopt, "65536"}, {"70000", 70000, std::nullopt, "70000"},
        {"-1", -1, std::nullopt, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TcpPort port = PortFromText(c.text);
        EXPECT_EQ(port.stored(), c.stored);
        EXPECT_EQ(port.number(), c.port);
        EXPECT_EQ(port.text(), c.written);
        // Writing settles the text: " 0080" is written as "80", and "80" reads as the same port
        // again.
        EXPECT_EQ(PortFromText(port.text()), port) << "reads back as itself";
    }
}

// The last two texts lie one step outside the 32-bit range at either end. Unlike 70000, which is
// kept as a number that is no port, these throw.
TEST(TcpPortTest, ANumberBeyondThirtyTwoBitsIsNoSetting) {
    for (const char* text : {"1e10", "2147483648", "-2147483649"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(PortFromText(text), ConversionError);
    }
}

}  // namespace
}  // namespace telvane
