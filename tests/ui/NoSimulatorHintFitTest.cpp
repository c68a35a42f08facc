// Every language's hint of what to check while no simulator has been seen fits the
// notice's box in the design font as this machine draws it, with the Wine line too.
#include <gtest/gtest.h>

#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MainWindow.h"
#include "tests/support/NoticeRoom.h"

namespace telvane {
namespace {

TEST(NoSimulatorHintFitTest, EveryLanguageFitsTheNoticeWithAndWithoutWine) {
    InstallFontSubstitutions();
    const MainWindow window;
    const testing::NoticeRoom room(*window.connectionNotice());
    for (const LanguageItem& item : LanguageItems()) {
        for (const bool underWine : {false, true}) {
            const std::string text = NoSimulatorNotice(*FindLanguage(item.storedValue), underWine);
            const QRect needed = room.Needed(text);
            EXPECT_LE(needed.width(), room.area().width()) << text;
            EXPECT_LE(needed.height(), room.area().height()) << text;
        }
    }
}

}  // namespace
}  // namespace telvane
