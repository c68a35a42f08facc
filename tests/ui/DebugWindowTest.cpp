/*
 * Checks the state a DebugWindow has straight after construction, without showing it: its name,
 * title and size, and the place, caption and text settings of each label reached by number through
 * label().
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "screen/ui/DebugWindow.h"

namespace telvane {
namespace {

TEST(DebugWindowTest, LabelsAtTheirPlacesWithTheirFirstCaptions) {
    DebugWindow window;
    EXPECT_EQ(window.objectName(), "Depuracio");
    EXPECT_EQ(window.windowTitle(), "Depurar");
    EXPECT_TRUE(window.isWindow());
    // At 96 DPI a pixel is 15 twips, so 4065 / 15 = 271 and 7905 / 15 = 527.
    EXPECT_EQ(window.size(), QSize(271, 527));  // 4065 x 7905 twips

    struct Expected {
        int number;
        QRect pixels;
        const char* caption;
    };
    // Labels 1 to 9 stand 16 pixels apart but are 17 high, so neighbours overlap by one row.
    const Expected labels[] = {
        {1, {8, 8, 249, 17}, "."},   {2, {8, 24, 249, 17}, "."},  {3, {8, 40, 249, 17}, "."},
        {4, {8, 56, 249, 17}, "."},  {5, {8, 72, 249, 17}, "."},  {6, {8, 88, 249, 17}, "."},
        {7, {8, 104, 249, 17}, "."}, {8, {8, 120, 249, 17}, "."}, {9, {8, 136, 249, 17}, "."},
        {20, {0, 408, 265, 49}, ""}, {21, {0, 472, 265, 57}, ""},
    };
    for (const Expected& e : labels) {
        SCOPED_TRACE(e.number);
        QLabel* label = window.label(e.number);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), QStringLiteral("Label%1").arg(e.number));
        EXPECT_EQ(label->geometry(), e.pixels);
        EXPECT_EQ(label->text(), e.caption);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    // The numbers just outside both groups of labels must give null.
    for (int missing : {0, 10, 19, 22, -1}) EXPECT_EQ(window.label(missing), nullptr) << missing;
}

}  // namespace
}  // namespace telvane
