// Every language's notice of a session file that cannot be recorded into fits the notice's
// box in the design font as this machine draws it, whatever the reason.
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MainWindow.h"

namespace telvane {
namespace {

constexpr TextKey kReasons[] = {&LanguageTexts::MsgStoreLocked,   &LanguageTexts::MsgStoreReadOnly,
                                &LanguageTexts::MsgStoreCorrupt,  &LanguageTexts::MsgStoreNewer,
                                &LanguageTexts::MsgStoreDiskFull, &LanguageTexts::MsgStoreUnavailable};

TEST(StoreNoticeFitTest, EveryLanguageFitsTheNoticeForEveryReason) {
    InstallFontSubstitutions();
    const MainWindow window;
    const QLabel& notice = *window.connectionNotice();
    const QFontMetrics metrics(notice.font());
    const int margin = notice.margin();
    const QRect area = notice.contentsRect().adjusted(margin, margin, -margin, -margin);
    for (const LanguageItem& item : LanguageItems()) {
        const LanguageTexts& texts = *FindLanguage(item.storedValue);
        for (const TextKey reason : kReasons) {
            const std::string text = NoticeText(texts, &LanguageTexts::MsgStoreStopped, texts.*reason);
            const QRect needed =
                metrics.boundingRect(area, Qt::TextWordWrap | Qt::AlignCenter, QString::fromStdString(text));
            EXPECT_LE(needed.width(), area.width()) << text;
            EXPECT_LE(needed.height(), area.height()) << text;
        }
    }
}

}  // namespace
}  // namespace telvane
