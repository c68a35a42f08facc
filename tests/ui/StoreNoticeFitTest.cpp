// Every language's notice of a session file that cannot be recorded into fits the notice's
// box in the design font as this machine draws it, whatever the reason.
#include <gtest/gtest.h>

#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MainWindow.h"
#include "tests/support/NoticeRoom.h"

namespace telvane {
namespace {

constexpr TextKey kReasons[] = {&LanguageTexts::MsgStoreInUse,    &LanguageTexts::MsgStoreLocked,
                                &LanguageTexts::MsgStoreReadOnly, &LanguageTexts::MsgStoreCorrupt,
                                &LanguageTexts::MsgStoreNewer,    &LanguageTexts::MsgStoreDiskFull,
                                &LanguageTexts::MsgStoreUnavailable};

TEST(StoreNoticeFitTest, EveryLanguageFitsTheNoticeForEveryReason) {
    InstallFontSubstitutions();
    const MainWindow window;
    const testing::NoticeRoom room(*window.connectionNotice());
    for (const LanguageItem& item : LanguageItems()) {
        const LanguageTexts& texts = *FindLanguage(item.storedValue);
        for (const TextKey reason : kReasons) {
            const std::string text = NoticeText(texts, &LanguageTexts::MsgStoreStopped, texts.*reason);
            const QRect needed = room.Needed(text);
            EXPECT_LE(needed.width(), room.area().width()) << text;
            EXPECT_LE(needed.height(), room.area().height()) << text;
        }
    }
}

}  // namespace
}  // namespace telvane
