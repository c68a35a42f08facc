#include "screen/ui/PictureLoader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace telvane {
namespace {

constexpr QRgb kOrange = 0xFFC04000;
constexpr QRgb kTeal = 0xFF00C0C0;

// 3 x 2 GIF: teal top-left pixel, the rest orange (Qt writes no GIF, so it is spelled out).
const std::vector<char> kGif{
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, char(0xf0), 0x00,
    0x00, char(0xc0), 0x40, 0x00, 0x00, char(0xc0), char(0xc0), 0x21, char(0xf9), 0x04, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00,
    0x00, 0x02, 0x03, 0x0c, 0x7e, 0x05, 0x00, 0x3b};

class PictureLoaderTest : public ::testing::Test {
protected:
    QString pathOf(const std::string& name) const { return QString::fromStdString((dir_ / name).string()); }

    QString writeBytes(const std::string& name, const QByteArray& bytes) const {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // 16 x 8, teal left half and orange right half: blocks wide enough for JPEG's
    // colour subsampling.
    QString writePicture(const std::string& name, const char* format) const {
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(kTeal);
        for (int y = 0; y < 8; ++y)
            for (int x = 8; x < 16; ++x) picture.setPixel(x, y, kOrange);
        EXPECT_TRUE(picture.save(pathOf(name), format, 100));
        return pathOf(name);
    }

    QByteArray bytesOf(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    testing::TempDir dir_;
};

TEST_F(PictureLoaderTest, ReadsGifJpegAndPng) {
    struct Case {
        QString path;
        QSize size;
    };
    const Case cases[] = {
        {writeBytes("car.gif", QByteArray(kGif.data(), static_cast<qsizetype>(kGif.size()))), {3, 2}},
        {writePicture("skin.jpg", "JPEG"), {16, 8}},
        {writePicture("car.png", "PNG"), {16, 8}},
        // the content decides, not the name
        {writeBytes("renamed.gif", bytesOf(writePicture("real.jpg", "JPEG"))), {16, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::optional<QImage> picture = LoadPicture(c.path);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->size(), c.size);
        // JPEG is lossy: compare colours with some tolerance.
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
                   std::abs(qBlue(a) - qBlue(b)) < 40;
        };
        EXPECT_TRUE(near(picture->pixel(0, 0), kTeal));
        EXPECT_TRUE(near(picture->pixel(c.size.width() - 1, c.size.height() - 1), kOrange));
    }
}

TEST_F(PictureLoaderTest, MissingOrBrokenFilesGiveNothing) {
    const QByteArray png = bytesOf(writePicture("whole.png", "PNG"));
    std::filesystem::create_directory(dir_ / "folder.png");
    const QString paths[] = {
        pathOf("missing.gif"),
        pathOf("folder.png"),
        writeBytes("empty.jpg", {}),
        writeBytes("text.gif", "[Cars]\r\nnot a picture\r\n"),
        writeBytes("cut.png", png.left(png.size() / 2)),
        writeBytes("cut.gif", QByteArray(kGif.data(), 12)),
        QString(),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(LoadPicture(path).has_value());
        EXPECT_FALSE(PictureFile::Read(path).has_value());
    }
}

// A kept file gives the same pixels every time: the ones decoded to check it, and once
// those are handed over, the ones decoded again from its content.
TEST_F(PictureLoaderTest, AKeptFileGivesTheSamePixelsBeforeAndAfterItsFirstPixelsAreTaken) {
    const QString paths[] = {
        writeBytes("car.gif", QByteArray(kGif.data(), static_cast<qsizetype>(kGif.size()))),
        writePicture("skin.jpg", "JPEG"),
        writePicture("car.png", "PNG"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<QImage> loaded = LoadPicture(path);
        std::optional<PictureFile> file = PictureFile::Read(path);
        ASSERT_TRUE(loaded.has_value());
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->decoded(), *loaded);
        EXPECT_EQ(file->takeDecoded(), *loaded);
        // Read from its content now: the file on disk may be gone or another by then.
        std::filesystem::remove(path.toStdString());
        EXPECT_EQ(file->decoded(), *loaded);
        EXPECT_EQ(file->takeDecoded(), *loaded);
    }
}

}  // namespace
}  // namespace telvane
