#include "screen/web/DashboardAddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace telvane {
namespace {

TEST(DashboardAddress, ListenHostTakesEveryInterfaceAnIpv4AddressOrAnIpv6One) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", "0.0.0.0"},
        {"  ", "0.0.0.0"},
        {"0.0.0.0", "0.0.0.0"},
        {"127.0.0.1", "127.0.0.1"},
        {"127.000.000.001", "127.0.0.1"},
        {" 192.168.001.020 ", "192.168.1.20"},
        {"::", "::"},
        {"::1", "::1"},
        {"256.0.0.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1..3.4", std::nullopt},
        {"1.2.3.0004", std::nullopt},
        {"localhost", std::nullopt},
        {"1.2.3.4x", std::nullopt},
    };
    for (const auto& [setting, expected] : cases) {
        EXPECT_EQ(ListenHost(setting), expected) << '"' << setting << '"';
    }
}

TEST(DashboardAddress, TheUrlNamesTheLanAddressOfAServerOnEveryInterface) {
    struct Case {
        const char* what;
        const char* host;
        std::vector<std::string> own;
        const char* url;
    };
    const Case cases[] = {
        {"one address", "127.0.0.1", {"192.168.1.5"}, "http://127.0.0.1:8088/"},
        {"private range first", "0.0.0.0", {"127.0.0.1", "83.1.2.3", "192.168.1.5"}, "http://192.168.1.5:8088/"},
        {"ten", "0.0.0.0", {"127.0.0.1", "10.0.0.7"}, "http://10.0.0.7:8088/"},
        {"172.16/12 is private", "0.0.0.0", {"172.15.0.1", "172.31.9.9"}, "http://172.31.9.9:8088/"},
        {"public when nothing else", "0.0.0.0", {"127.0.0.1", "83.1.2.3"}, "http://83.1.2.3:8088/"},
        {"loopback only", "0.0.0.0", {"127.0.0.1"}, "http://127.0.0.1:8088/"},
        {"no address at all", "0.0.0.0", {}, "http://127.0.0.1:8088/"},
        {"IPv6 in brackets", "::1", {}, "http://[::1]:8088/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DashboardUrl(c.host, 8088, c.own), c.url) << c.what;
    }
}

}  // namespace
}  // namespace telvane
