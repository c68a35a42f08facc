// The pictures beside the program: the two skins at start-up and the car picture that
// follows the vehicle through the catalogue, on the running program.
#include "tests/support/AppFixture.h"

#include <QImage>

#include "screen/ui/BarWidget.h"
#include "screen/ui/PictureBox.h"
#include "tests/support/DrivingRecord.h"

namespace telvane::testing {
namespace {

// The smallest GIF there is: one pixel.
const std::string kOnePixelGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    43);

class PictureTest : public CycleFixture {
protected:
    // A picture told apart from the others by its width.
    void StorePicture(const std::filesystem::path& path, int width, const char* format = "PNG") const {
        std::filesystem::create_directories(path.parent_path());
        QImage picture(width, 7, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), format)) << path;
    }

    // Two ticks: the first cycle shows the vehicle, the next tick looks its picture up.
    void DriveVehicle(const char* cp1252Name) {
        SharedTelemetryRecord record = DrivingRecord();
        PutName(record.VehicleName, cp1252Name);
        TickWith(record);
        app->Timer1_Tick();
    }

    int CarWidth() const { return app->mainWindow().image1()->picture().width(); }
};

TEST_F(PictureTest, SkinPicturesAreLoadedFromTheProgramFolder) {
    StoreBytes(programFolder / "CarSkin.gif", kOnePixelGif);
    StorePicture(programFolder / "telvaneSkin.jpg", 9, "JPG");
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->mainWindow().image1()->picture().size(), QSize(1, 1));
    EXPECT_EQ(app->mainWindow().image2()->picture().size(), QSize(9, 7));
}

TEST_F(PictureTest, MissingOrUnreadableSkinsLeaveTheBuiltInPicturesAndTheLoadGoesOn) {
    const QImage builtInCar(":/telvane/DefaultCar.png");
    ASSERT_FALSE(builtInCar.isNull());
    const struct {
        const char* name;
        std::string carSkin;  // empty: no file
        std::string background;
    } cases[] = {
        {"both missing", "", ""},
        {"both unreadable", "GIF89a but no picture", "\xFF\xD8\xFF not a JPEG either"},
    };
    StoreSettings(
        "[Opcions]\nIdioma=English\nScanTime=150\nUnitats=Imperial\nNoGrafics=1\nTipusConexio=1\n"
        "DadesServ=0\nBackgroundColor=255\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(programFolder / "CarSkin.gif");
        std::filesystem::remove(programFolder / "telvaneSkin.jpg");
        if (!c.carSkin.empty()) StoreBytes(programFolder / "CarSkin.gif", c.carSkin);
        if (!c.background.empty()) StoreBytes(programFolder / "telvaneSkin.jpg", c.background);
        ASSERT_TRUE(Start());

        EXPECT_EQ(app->mainWindow().image1()->picture(), builtInCar);
        EXPECT_TRUE(app->mainWindow().image2()->picture().isNull());
        EXPECT_EQ(app->mainWindow().progressBar(1)->backgroundColor(), QColor(255, 0, 0));
        EXPECT_TRUE(Checked(MenuItem::English));
        EXPECT_EQ(Text(Ctl::Label31), "Lap Times");
        EXPECT_TRUE(Checked(MenuItem::TS_150));
        EXPECT_EQ(app->timer1().interval(), 150);
        EXPECT_TRUE(Checked(MenuItem::Servidor));
        EXPECT_FALSE(Checked(MenuItem::Graficos));
        EXPECT_TRUE(Checked(MenuItem::Imperial));
        EXPECT_FALSE(Checked(MenuItem::VeureDadesServidor));
        EXPECT_TRUE(Action(MenuItem::VeureDadesServidor)->isEnabled());
        EXPECT_EQ(Stored("Opcions", "DadesServ"), "False");
    }
}

class CatalogueTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // A catalogue from the Windows program: Windows-1252, backslashes.
        StoreBytes(programFolder / "carskins.ini",
                   "[Cars]\r\n"
                   "Alpha=alpha.png\r\n"
                   "Foxtrot=sub\\fox.png\r\n"
                   "Citro\xEBn C4=citroen.png\r\n"
                   "Charlie=-1\r\n"
                   "Delta=missing.png\r\n"
                   "Echo=..\\outside.png\r\n"
                   "Golf=" + (programFolder / "outside.png").string() + "\r\n");
        StorePicture(programFolder / "carskins" / "alpha.png", 11);
        StorePicture(programFolder / "carskins" / "sub" / "fox.png", 13);
        StorePicture(programFolder / "carskins" / "citroen.png", 17);
        StorePicture(programFolder / "outside.png", 19);
        StoreBytes(programFolder / "CarSkin.gif", kOnePixelGif);
    }
};

TEST_F(CatalogueTest, TheCarPictureFollowsTheVehicle) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(CarWidth(), 1);
    const struct {
        const char* vehicle;  // as the record carries it
        int width;            // of the car picture then
    } steps[] = {
        {"Alpha", 11},
        {"Foxtrot", 13},
        {"Bravo", 13},    // no entry: the picture before stays
        {"Alpha", 11},    // back again: loaded again
        {"Charlie", 11},  // "-1" is no entry
        {"Delta", 11},    // the file is missing
        {"Echo", 11},     // outside the picture folder
        {"Golf", 11},
        {"Citro\xEBn C4", 17},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.vehicle);
        DriveVehicle(step.vehicle);
        EXPECT_EQ(CarWidth(), step.width);
    }
    EXPECT_EQ(app->shownVehicleName(), "Citro\u00EBn C4");
}

TEST_F(CatalogueTest, TheLookupRunsOncePerChangeOfVehicle) {
    ASSERT_TRUE(Start());
    DriveVehicle("Alpha");
    ASSERT_EQ(CarWidth(), 11);

    // Ticks with the same vehicle do not read the catalogue again.
    StoreBytes(programFolder / "carskins.ini", "[Cars]\nAlpha=sub/fox.png\n");
    for (int tick = 0; tick < 3; ++tick) app->Timer1_Tick();
    EXPECT_EQ(CarWidth(), 11);

    DriveVehicle("Bravo");
    DriveVehicle("Alpha");
    EXPECT_EQ(CarWidth(), 13);
}

TEST_F(CatalogueTest, TheLookupLeavesTheTimerAsItFoundIt) {
    const struct {
        const char* scanTime;
        bool active;
    } cases[] = {{"150", true}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanTime);
        StoreSettings(std::string("[Opcions]\nScanTime=") + c.scanTime + "\n");
        ASSERT_TRUE(Start());
        DriveVehicle("Alpha");
        ASSERT_EQ(CarWidth(), 11);
        EXPECT_EQ(app->timer1().isActive(), c.active);
        if (c.active) {
            EXPECT_EQ(app->timer1().interval(), 150);
        }
    }
}

}  // namespace
}  // namespace telvane::testing
