// The picture control: its picture stretched over the whole control, at every size the
// control takes and for every picture it is given.
#include <QImage>
#include <gtest/gtest.h>

#include "screen/ui/PictureBox.h"

namespace telvane {
namespace {

// Two pixels, red beside blue, so a stretched copy shows which side went where.
QImage RedBesideBlue() {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    return picture;
}

TEST(PictureBoxTest, StretchesItsPictureAtEverySizeAndForEveryPicture) {
    PictureBox box;
    box.setPicture(RedBesideBlue());
    for (const QSize size : {QSize(40, 20), QSize(120, 30), QSize(30, 60)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        box.resize(size);
        const QImage shown = box.grab().toImage();
        ASSERT_EQ(shown.size(), size);
        const QColor left = shown.pixelColor(1, size.height() / 2);
        const QColor right = shown.pixelColor(size.width() - 2, size.height() / 2);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
    }

    QImage green(3, 3, QImage::Format_RGB32);
    green.fill(Qt::green);
    box.setPicture(green);
    EXPECT_EQ(box.grab().toImage().pixelColor(15, 30), QColor(Qt::green));
}

}  // namespace
}  // namespace telvane
