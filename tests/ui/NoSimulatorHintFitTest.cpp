// Every language's hint of what to check while no simulator has been seen fits the
// notice's box in the design font as this machine draws it, with the Wine line too.
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MainWindow.h"

namespace telvane {
namespace {

TEST(NoSimulatorHintFitTest, EveryLanguageFitsTheNoticeWithAndWithoutWine) {
    InstallFontSubstitutions();
    const MainWindow window;
    const QLabel& notice = *window.connectionNotice();
    const QFontMetrics metrics(notice.font());
    const int margin = notice.margin();
    const QRect area = notice.contentsRect().adjusted(margin, margin, -margin, -margin);
    for (const LanguageItem& item : LanguageItems()) {
        for (const bool underWine : {false, true}) {
            const std::string text = NoSimulatorNotice(*FindLanguage(item.storedValue), underWine);
            const QRect needed =
                metrics.boundingRect(area, Qt::TextWordWrap | Qt::AlignCenter, QString::fromStdString(text));
            EXPECT_LE(needed.width(), area.width()) << text;
            EXPECT_LE(needed.height(), area.height()) << text;
        }
    }
}

}  // namespace
}  // namespace telvane
