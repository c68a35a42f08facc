// Every language's connection texts fit where the window shows them, in the design
// fonts as this machine draws them: the lost connection on the status line's one line,
// and each notice in its box with the widest address, port and a system reason.
#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>

#include <string>

#include "screen/net/ServerFeed.h"
#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MainWindow.h"
#include "tests/support/NoticeRoom.h"

namespace telvane {
namespace {

constexpr char kWidestServer[] = "255.255.255.255:65535";
constexpr char kWidestPort[] = "65535";
// Among the longest of the system's reasons that a notice names.
constexpr char kSystemReason[] = "The remote host closed the connection";

struct Notice {
    TextKey key;
    std::string first, second;
};

const Notice kNotices[] = {
    {&LanguageTexts::MsgServerRefused, kWidestServer, ""},
    {&LanguageTexts::MsgServerClosed, kWidestServer, ""},
    {&LanguageTexts::MsgServerSilent, kWidestServer, std::to_string(ServerFeed::kSilenceMs / 1000)},
    {&LanguageTexts::MsgServerUnreachable, kWidestServer, kSystemReason},
    {&LanguageTexts::MsgPortNeedsAdmin, std::to_string(kFirstUnprivilegedPort - 1), ""},
    {&LanguageTexts::MsgPortInUse, kWidestPort, ""},
    {&LanguageTexts::MsgCannotListen, kWidestPort, kSystemReason},
};

TEST(ConnectionTextsFitTest, EveryLanguageFitsTheStatusLineAndTheNotice) {
    InstallFontSubstitutions();
    const MainWindow window;
    const QLabel& status = *window.label(1);
    const QFontMetricsF statusMetrics(status.font());
    const testing::NoticeRoom room(*window.connectionNotice());

    for (const LanguageItem& item : LanguageItems()) {
        SCOPED_TRACE(item.storedValue);
        const LanguageTexts& texts = *FindLanguage(item.storedValue);
        const QString lost = QString::fromStdString(texts.TextConnectionLost);
        EXPECT_LE(statusMetrics.horizontalAdvance(lost), status.contentsRect().width()) << texts.TextConnectionLost;
        for (const Notice& n : kNotices) {
            const std::string text = NoticeText(texts, n.key, n.first, n.second);
            const QRect needed = room.Needed(text);
            EXPECT_LE(needed.width(), room.area().width()) << text;
            EXPECT_LE(needed.height(), room.area().height()) << text;
        }
    }
}

}  // namespace
}  // namespace telvane
