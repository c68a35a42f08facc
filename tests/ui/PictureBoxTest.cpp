// The picture control: its picture stretched over the whole control, at every size the
// control takes and for every picture it is given.
#include <QImage>
#include <QTemporaryDir>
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

// A picture given as a file is drawn as the same picture given as pixels, at its first
// size and at every size after, when its pixels are decoded again from the file's content.
TEST(PictureBoxTest, DrawsAPictureFileAsItsPixelsAtEverySize) {
    QImage gradient(30, 20, QImage::Format_ARGB32);
    for (int y = 0; y < gradient.height(); ++y) {
        for (int x = 0; x < gradient.width(); ++x) {
            gradient.setPixel(x, y, qRgba(8 * x, 12 * y, 255 - 8 * x, 128 + 6 * y));
        }
    }
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("gradient.png");
    ASSERT_TRUE(gradient.save(path, "PNG"));
    const std::optional<PictureFile> file = PictureFile::Read(path);
    ASSERT_TRUE(file.has_value());

    PictureBox fromFile;
    PictureBox fromPixels;
    fromFile.setPicture(*file);
    fromPixels.setPicture(gradient);
    EXPECT_EQ(fromFile.picture(), gradient);
    for (const QSize size : {QSize(40, 20), QSize(90, 70), QSize(40, 20), QSize(25, 60)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        fromFile.resize(size);
        fromPixels.resize(size);
        EXPECT_EQ(fromFile.grab().toImage(), fromPixels.grab().toImage());
        EXPECT_EQ(fromFile.picture(), gradient);
    }

    // Pixels given after a file take its place, and a file after pixels.
    QImage green(3, 3, QImage::Format_RGB32);
    green.fill(Qt::green);
    fromFile.setPicture(green);
    EXPECT_EQ(fromFile.picture(), green);
    EXPECT_EQ(fromFile.grab().toImage().pixelColor(10, 30), QColor(Qt::green));
    fromPixels.setPicture(*file);
    EXPECT_EQ(fromPixels.picture(), gradient);
}

}  // namespace
}  // namespace telvane
