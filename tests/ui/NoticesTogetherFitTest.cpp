// Two, three or four notices at once, in every language, are read whole in the notice's
// box: at the design size and on a window made smaller or larger, every wrapped line of
// the text lies within the box in the font it is drawn in; a single notice keeps the
// design font.
#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MainWindow.h"
#include "tests/support/NoticeRoom.h"

namespace telvane {
namespace {

constexpr char kWidestServer[] = "255.255.255.255:65535";
constexpr char kWidestPort[] = "65535";
constexpr char kSystemReason[] = "The remote host closed the connection";
constexpr char kLongBroker[] = "broker.telemetry.example.org";

// The notices as the window joins them, one a line: the client's server, the dashboard's
// port, the session file and the team's server.
std::vector<std::string> Notices(const LanguageTexts& texts) {
    std::string team = texts.MsgTeamUnreachable;
    team.replace(team.find("%1"), 2, kLongBroker);
    return {NoticeText(texts, &LanguageTexts::MsgServerUnreachable, kWidestServer, kSystemReason),
            texts.MenuWebDashboard + ": " + NoticeText(texts, &LanguageTexts::MsgCannotListen, kWidestPort, kSystemReason),
            NoticeText(texts, &LanguageTexts::MsgStoreStopped, texts.MsgStoreUnavailable),
            texts.TitleTeam + ": " + team};
}

std::string Joined(const std::vector<std::string>& notices, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "" : "\n") + notices[i];
    return text;
}

class NoticesTogetherFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFontSubstitutions(); }

    NoticesTogetherFitTest() {
        window.recordLayout();
        window.show();
        QApplication::processEvents();
        design = window.size();
    }

    // Every notice text, one to four at once, in every language, lies within the box.
    void ExpectEveryTextFits() {
        NoticeLabel& notice = *window.connectionNotice();
        for (const LanguageItem& item : LanguageItems()) {
            const std::vector<std::string> notices = Notices(*FindLanguage(item.storedValue));
            for (std::size_t count = 1; count <= notices.size(); ++count) {
                const std::string text = Joined(notices, count);
                notice.setText(QString::fromStdString(text));
                const testing::NoticeRoom room(notice, notice.shownFont());
                const QRect needed = room.Needed(text);
                SCOPED_TRACE(std::string(item.storedValue) + " " + std::to_string(count) + " at " +
                             std::to_string(notice.width()) + "x" + std::to_string(notice.height()));
                EXPECT_LE(needed.width(), room.area().width()) << text;
                EXPECT_LE(needed.height(), room.area().height()) << text;
                EXPECT_GE(notice.shownFont().pointSizeF(), notice.font().pointSizeF() / 2) << "still legible";
            }
        }
    }

    MainWindow window;
    QSize design;
};

TEST_F(NoticesTogetherFitTest, EveryNoticeFitsAtTheDesignSizeAndWhenTheWindowIsResized) {
    for (const double scale : {1.0, 0.8, 1.3}) {
        window.resize(static_cast<int>(std::lround(design.width() * scale)), design.height());
        QApplication::processEvents();
        ExpectEveryTextFits();
    }
}

TEST_F(NoticesTogetherFitTest, ASingleNoticeKeepsTheDesignFont) {
    NoticeLabel& notice = *window.connectionNotice();
    for (const LanguageItem& item : LanguageItems()) {
        SCOPED_TRACE(item.storedValue);
        notice.setText(QString::fromStdString(Notices(*FindLanguage(item.storedValue)).front()));
        EXPECT_EQ(notice.shownFont(), notice.font());
    }
}

}  // namespace
}  // namespace telvane
