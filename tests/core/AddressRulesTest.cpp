#include "screen/core/AddressRules.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/RecordingReporter.h"

namespace telvane {
namespace {

using testing::RecordingReporter;

struct AddressCase {
    const char* text;
    bool valid;
    bool reported;  // a group that is no number
};

TEST(ValidIpTest, FollowsTheAddressRule) {
    const AddressCase cases[] = {
        {"192.168.001.002", true, false},
        {"000.000.000.000", true, false},
        {"255.255.255.255", true, false},
        {"192.168.  1.  2", true, false},   // groups with leading blanks read as one digit
        {"192.168.1  .2  ", true, false},   // and with trailing blanks
        {"192.168.1.2", false, false},      // 11 characters
        {"192.168.001.0020", false, false}, // 16 characters
        {"", false, false},
        {"256.000.000.001", false, false},
        {"000.000.000.256", false, false},
        {"192,168,001,002", false, false},  // groups read, dots missing
        {"192.168.001,002", false, false},
        {"1.5.168.001.002", false, false},  // "1.5" is a number but no address byte
        {"-01.168.001.002", false, false},
        {"abc.168.001.002", false, true},
        {"192.168.001.0a2", false, true},
        {"192.168.   .002", false, true},   // a blank group is no number
        {"1e2.168.001.002", false, true},   // no exponent form
        {"192.168.001.00\xC3\xA9", false, true},  // 15 characters, 16 bytes; the last group is no number
        {"abc,def,ghi,jkl", false, true},   // groups are read before the dots are tested
        {"+-0.000.000.000", false, true},   // one sign at most: "+-0" is no number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingReporter reporter;
        EXPECT_EQ(Valid_IP(c.text, reporter), c.valid);
        if (c.reported) {
            ASSERT_EQ(reporter.reports.size(), 1u);
            EXPECT_EQ(reporter.reports[0], RecordingReporter::Report("rFactor_Telvane", "Valid_IP"));
        } else {
            EXPECT_TRUE(reporter.reports.empty());
        }
    }
}

// Found by fuzzing: a byte that is no UTF-8 character was not counted, so it slipped
// past the length rule and into a group.
TEST(ValidIpTest, RefusesTextThatIsNotUtf8) {
    for (const char* text : {"\x95" "255.255.255.255", "255.2\x95" "55.255.255", "255.255.255.255\xC3"}) {
        SCOPED_TRACE(text);
        RecordingReporter reporter;
        EXPECT_FALSE(Valid_IP(text, reporter));
        EXPECT_TRUE(reporter.reports.empty());
        EXPECT_THROW(ConnectHost(text), std::invalid_argument);
    }
}

struct PortCase {
    const char* text;
    const char* stored;  // nullptr: rejected
};

TEST(PaddedAddressTest, AnAddressTypedTheOrdinaryWayTakesTheStoredForm) {
    const struct {
        const char* text;
        const char* padded;  // nullptr: not an ordinary address
    } cases[] = {
        {"192.168.1.5", "192.168.001.005"},
        {"127.0.0.1", "127.000.000.001"},
        {"0.0.0.0", "000.000.000.000"},
        {" 10.20.30.40\t", "010.020.030.040"},
        {"255.255.255.255", "255.255.255.255"},
        {"192.168.001.005", "192.168.001.005"},
        {"256.1.1.1", nullptr},
        {"1.1.1", nullptr},
        {"1.1.1.1.1", nullptr},
        {"1..1.1", nullptr},
        {"1.1.1.1.", nullptr},
        {"0001.1.1.1", nullptr},
        {"1.1.1.a", nullptr},
        {"+1.1.1.1", nullptr},
        {"1. 1.1.1", nullptr},
        {"", nullptr},
        {"192.168.  1.  2", nullptr},  // the stored form with blanks: Valid_IP's to judge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto padded = PaddedAddress(c.text);
        if (c.padded) {
            ASSERT_TRUE(padded.has_value());
            EXPECT_EQ(*padded, c.padded);
        } else {
            EXPECT_FALSE(padded.has_value());
        }
    }
}

TEST(CheckPortTest, AcceptsNumbersFrom1To65535AndWritesThemBack) {
    const PortCase cases[] = {
        {"65535", "65535"},
        {"1", "1"},
        {"0", nullptr},     // the system's choice of port: no client could reach it
        {"0.4", nullptr},
        {"0.6", "1"},
        {"1001", "1001"},
        {" 0080", "80"},
        {"80 ", "80"},
        {"+80", "80"},
        {"-0", nullptr},
        {"80.5", "80"},      // halves to even
        {"81.5", "82"},
        {"80.6", "81"},
        {"65536", nullptr},
        {"65535.5", nullptr},
        {"-1", nullptr},
        {"-0.4", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"80a", nullptr},
        {"a80", nullptr},
        {"8 0", nullptr},
        {"80,5", nullptr},
        {"1e3", nullptr},
        {".5", nullptr},
        {"80.", nullptr},
        {"99999999999999999999999", nullptr},
        {"+-0", nullptr},    // found by fuzzing: one sign at most
        {"-+0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto stored = CheckPort(c.text);
        if (c.stored) {
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(*stored, c.stored);
        } else {
            EXPECT_FALSE(stored.has_value());
        }
    }
}

TEST(ConnectHostTest, WritesEachGroupAsPlainDecimal) {
    const std::pair<const char*, const char*> cases[] = {
        {"192.168.000.002", "192.168.0.2"},
        {"000.000.000.000", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"010.  1.  2.003", "10.1.2.3"},
    };
    for (const auto& [stored, host] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(ConnectHost(stored), host);
    }
}

TEST(ConnectHostTest, RefusesAnAddressThatIsNotValid) {
    for (const char* stored : {"192.168.0.2", "abc.168.000.002", "192,168,000,002", "300.168.000.002"}) {
        SCOPED_TRACE(stored);
        EXPECT_THROW(ConnectHost(stored), std::invalid_argument);
    }
}

}  // namespace
}  // namespace telvane
