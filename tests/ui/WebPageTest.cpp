#include "screen/ui/WebAddresses.h"
#include "screen/ui/WebPage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace telvane {
namespace {

// Records what would have reached the desktop and answers with a set result.
struct ShellSpy {
    bool result = true;
    std::vector<QUrl> opened;
    WebPageShell shell() {
        return [this](const QUrl& url) {
            opened.push_back(url);
            return result;
        };
    }
};

TEST(WebPage, BuiltInAddressesAreHttpsAndDistinct) {
    EXPECT_NE(kMakerWebSite, kCommunityWebSite);
    for (std::string_view address : kBuiltInWebAddresses) {
        SCOPED_TRACE(std::string(address));
        const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                       QUrl::StrictMode);
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), "https");
        EXPECT_FALSE(url.host().isEmpty());
    }
}

TEST(WebPage, BuiltInAddressesReachTheShellUnchanged) {
    for (bool shellResult : {true, false}) {
        for (std::string_view address : kBuiltInWebAddresses) {
            SCOPED_TRACE(std::string(address) + (shellResult ? " accepted" : " refused by shell"));
            ShellSpy spy{shellResult, {}};
            EXPECT_EQ(OpenWebPage(address, spy.shell()), shellResult);
            ASSERT_EQ(spy.opened.size(), 1u);
            EXPECT_EQ(spy.opened.front().toString().toStdString(), std::string(address));
        }
    }
}

TEST(WebPage, OtherAddressesNeverReachTheShell) {
    const std::vector<std::string> refused{
        "",
        "http://www.rfactor.net/",
        "https://www.rfactor.net",
        "HTTPS://WWW.RFACTOR.NET/",
        "https://www.rfactor.net/../../etc",
        "https://www.racedepartment.com/ ",
        "https://evil.example/",
        "file:///etc/passwd",
        "/bin/sh",
        "C:\\Windows\\System32\\cmd.exe",
        "javascript:alert(1)",
        std::string("https://www.rfactor.net/\0x", 26),
    };
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        ShellSpy spy;
        EXPECT_FALSE(OpenWebPage(address, spy.shell()));
        EXPECT_TRUE(spy.opened.empty());
    }
}

TEST(WebPage, FailingShellsGiveFalseQuietly) {
    EXPECT_FALSE(OpenWebPage(kCommunityWebSite, WebPageShell{}));
    EXPECT_FALSE(OpenWebPage(kCommunityWebSite, [](const QUrl&) -> bool {
        throw std::runtime_error("no browser");
    }));
}

// The history menu item: the dashboard's own address and a page name of its own, and
// nothing else, ever reaches the shell.
TEST(WebPage, DashboardPagesOpenUnderTheDashboardsOwnAddressOnly) {
    struct Case {
        const char* url;
        const char* page;
        const char* opened;  // nullptr: refused
    };
    const Case cases[] = {
        {"http://192.168.1.5:8088/", "sessions.html", "http://192.168.1.5:8088/sessions.html"},
        {"http://127.0.0.1:40123/", "compare.html", "http://127.0.0.1:40123/compare.html"},
        {"http://[::1]:8088/", "sessions.html", "http://[::1]:8088/sessions.html"},
        {"", "sessions.html", nullptr},  // no dashboard running
        {"https://192.168.1.5:8088/", "sessions.html", nullptr},
        {"http://example.com:8088/", "sessions.html", nullptr},
        {"http://192.168.1.5/", "sessions.html", nullptr},
        {"http://192.168.1.5:8088/other/", "sessions.html", nullptr},
        {"http://user@192.168.1.5:8088/", "sessions.html", nullptr},
        {"http://192.168.1.5:8088/?x=1", "sessions.html", nullptr},
        {"file:///etc/", "passwd", nullptr},
        {"http://192.168.1.5:8088/", "../sessions.html", nullptr},
        {"http://192.168.1.5:8088/", "//evil.example/x.html", nullptr},
        {"http://192.168.1.5:8088/", "Sessions.html", nullptr},
        {"http://192.168.1.5:8088/", "sessions.js", nullptr},
        {"http://192.168.1.5:8088/", ".html", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " + " + c.page);
        ShellSpy spy;
        EXPECT_EQ(OpenDashboardPage(c.url, c.page, spy.shell()), c.opened != nullptr);
        if (c.opened) {
            ASSERT_EQ(spy.opened.size(), 1u);
            EXPECT_EQ(spy.opened[0].toString().toStdString(), c.opened);
        } else {
            EXPECT_TRUE(spy.opened.empty());
        }
    }
    EXPECT_FALSE(OpenDashboardPage("http://127.0.0.1:8088/", kHistoryFirstPage, WebPageShell{}));
    EXPECT_FALSE(OpenDashboardPage("http://127.0.0.1:8088/", kHistoryFirstPage,
                                   [](const QUrl&) -> bool { throw std::runtime_error("no desktop"); }));
}

}  // namespace
}  // namespace telvane
