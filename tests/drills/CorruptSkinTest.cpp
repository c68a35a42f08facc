// Broken pictures beside a copy of the program: both skins and the car picture cut
// short, in their picture data or in their header. The program starts, relays and
// follows the vehicle through its picture catalogue all the same.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>

#include "tests/support/ScreenProgram.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;

// The simulated car spends its first seconds in the garage; this deadline covers them.
constexpr int kPastTheGarageMs = 15000;
constexpr char kVehicle[] = "Formula Telvane F3";  // the simulator's car

// A GIF of 128 grey levels, its picture data written code by code without compression:
// a clear code every 120 pixels keeps every code 8 bits wide.
std::string GreyGif(int width, int height) {
    std::string gif = "GIF89a";
    const auto put16 = [&gif](int value) {
        gif += static_cast<char>(value & 0xFF);
        gif += static_cast<char>(value >> 8);
    };
    put16(width);
    put16(height);
    gif += "\xF6\0\0"s;  // a colour table of 128 entries follows
    for (int i = 0; i < 128; ++i) gif.append(3, static_cast<char>(i * 2));
    gif += ',';
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    gif += "\0\x07"s;  // no local table; codes start 8 bits wide
    std::string codes;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        if (pixel % 120 == 0) codes += static_cast<char>(128);  // clear
        codes += static_cast<char>(pixel % width % 128);
    }
    codes += static_cast<char>(129);  // end
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::string block = codes.substr(i, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += "\0;"s;
    return gif;
}

std::string Jpeg(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes.toStdString();
}

// The first part of a file, as a copy or a download that broke off leaves it.
std::string CutShort(const std::string& bytes, double kept) {
    return bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * kept));
}

using CorruptSkin = RelayFixture;

TEST_F(CorruptSkin, AProgramBesideBrokenPicturesStartsAndFollowsTheCar) {
    const fs::path programFolder = folder / "program";
    fs::create_directories(programFolder / "carskins");
    fs::copy_file(fs::path(TELVANE_BIN_DIR) / "TelvaneScreen", programFolder / "TelvaneScreen");
    StoreBytes(programFolder / "CarSkin.gif", CutShort(GreyGif(200, 120), 0.5));
    StoreBytes(programFolder / "telvaneSkin.jpg", CutShort(Jpeg(400, 300), 0.5));
    StoreBytes(programFolder / "carskins.ini", std::string("[Cars]\n") + kVehicle + "=f3.jpg\n");
    StoreBytes(programFolder / "carskins" / "f3.jpg", CutShort(Jpeg(200, 120), 0.03));

    StartHostSim();
    WriteScreenSettings(SettingsFile("program"), {.Mode = 1, .Port = port});
    auto program = StartScreenProgram(SettingsFile("program"), ChildProcess::User::Same, programFolder / "TelvaneScreen");
    ASSERT_TRUE(program->started());
    auto viewer = StartApp("viewer", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return viewer->text(Ctl::Label30) == kVehicle; }, kPastTheGarageMs))
        << program->errorOutput();

    // The program looks the car's picture up on the tick after it showed the car; the
    // frames after that come from a program that got over it.
    const int arrivals = viewer->arrivals();
    ASSERT_TRUE(WaitFor([&] { return viewer->arrivals() >= arrivals + 10; })) << program->errorOutput();
    EXPECT_TRUE(program->running());
    EXPECT_EQ(viewer->text(Ctl::Label30), kVehicle);
}

}  // namespace
}  // namespace telvane::testing
