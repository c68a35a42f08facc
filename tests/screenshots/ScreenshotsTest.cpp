// The main window as users see it, with fixed readings, against pictures made from the
// window before its drawing was changed for speed: every language at the design size,
// and two languages in both unit systems at the design size, the smallest (60 %) and
// twice the design size (about as tall as a 1920x1080 screen). The window first shows
// other readings, so a readout that keeps an old picture where its text or colour
// changed shows up as well as a missing or moved one.
//
// TELVANE_WRITE_SCREENSHOTS=1 writes the references instead (scripts/screenshot-references),
// compressed the most (quality 0 is zlib level 9 for PNG).
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/screenshots/ScreenshotCompare.h"
#include "tests/support/DrivingRecord.h"

namespace telvane::testing {
namespace {

enum class WindowSize { Design, Smallest, Enlarged };

struct Shot {
    MenuItem language;
    const char* languageName;
    MenuItem units;
    WindowSize size;

    std::string name() const {
        const char* sizeName = size == WindowSize::Design ? "design" : size == WindowSize::Smallest ? "smallest"
                                                                                                   : "enlarged";
        return std::string(languageName) + "_" + (units == MenuItem::Imperial ? "imperial" : "metric") + "_" +
               sizeName;
    }
};

std::vector<Shot> Shots() {
    const std::vector<std::pair<MenuItem, const char*>> languages = {
        {MenuItem::Espanol, "es"},  {MenuItem::Catala, "ca"}, {MenuItem::Asturianu, "ast"},
        {MenuItem::English, "en"},  {MenuItem::Francais, "fr"}, {MenuItem::Deutsch, "de"},
        {MenuItem::Dutch, "nl"},    {MenuItem::Italiano, "it"}};
    std::vector<Shot> shots;
    for (const auto& [item, name] : languages) shots.push_back({item, name, MenuItem::Metrico, WindowSize::Design});
    // Spanish has the longest captions, English the shortest units.
    for (const auto& [item, name] : {languages[0], languages[3]}) {
        for (const MenuItem units : {MenuItem::Metrico, MenuItem::Imperial}) {
            for (const WindowSize size : {WindowSize::Design, WindowSize::Smallest, WindowSize::Enlarged}) {
                if (units == MenuItem::Metrico && size == WindowSize::Design) continue;  // above
                shots.push_back({item, name, units, size});
            }
        }
    }
    return shots;
}

std::filesystem::path ReferenceFile(const Shot& shot) {
    return std::filesystem::path(TELVANE_SOURCE_DIR) / "tests/screenshots/references" / (shot.name() + ".png");
}

bool WritingReferences() {
    const char* value = std::getenv("TELVANE_WRITE_SCREENSHOTS");
    return value != nullptr && std::string(value) == "1";
}

// Readings that differ from DrivingRecord's in every readout and most colours.
SharedTelemetryRecord OtherReadings() {
    SharedTelemetryRecord r = DrivingRecord();
    for (int w = 0; w < 4; ++w) {
        r.WheelRotation[w] = 60.0f;
        r.BrakeTemp[w] = 1073.15f;
        r.TyrePressure[w] = 150.0f;
        for (int i = 0; i < 3; ++i) r.TyreTemp[w][i] = 323.15f + 10.0f * static_cast<float>(i);
        r.TyreWear[w] = 0.5f;
    }
    r.Gear = 5;
    r.EngineRpm = 4100;
    r.WaterTemp = 70;
    r.OilTemp = 140;
    r.ThrottlePedal = 0.9f;
    r.BrakePedal = 0.3f;
    r.Fuel = 12.3f;
    PutName(r.DriverName, "Bea Longname");
    PutName(r.VehicleName, "Touring");
    r.LapCount = 11;
    r.BestLapTime = 91.2f;
    r.LastLapTime = 92.75f;
    r.Place = 12;
    r.SpeedKmh = 95.0f;
    PutName(r.TrackName, "Spa");
    r.AmbientTemp = 25;
    r.TrackTemp = 45;
    return r;
}

class ScreenshotsTest : public CycleFixture, public ::testing::WithParamInterface<Shot> {
protected:
    // The window in the shot's language, units and size, showing the fixed readings
    // after other ones, as the screen holds it.
    QImage Render(const Shot& shot) {
        StoreSettings("[Opcions]\nIdioma=English\n");
        if (!Start()) return {};
        Click(shot.language);
        Click(shot.units);
        MainWindow& window = app->mainWindow();
        QApplication::processEvents();
        const QSize design = window.size();
        if (shot.size == WindowSize::Smallest) window.resize(1, 1);
        if (shot.size == WindowSize::Enlarged) window.resize(design.width() * 2, design.height() * 2);
        QApplication::processEvents();
        TickWith(OtherReadings());
        QApplication::processEvents();
        TickWith(DrivingRecord());
        QApplication::processEvents();
        return Grab();
    }

    // What the screen shows of the window: its backing store, painted piece by piece.
    QImage Grab() {
        MainWindow& window = app->mainWindow();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_P(ScreenshotsTest, TheWindowLooksAsItDidBeforeItsDrawingChanged) {
    const Shot shot = GetParam();
    const QImage shown = Render(shot);
    ASSERT_FALSE(shown.isNull());
    const std::filesystem::path file = ReferenceFile(shot);
    if (WritingReferences()) {
        ASSERT_TRUE(shown.save(QString::fromStdString(file.string()), "PNG", 0)) << file;
        return;
    }
    const QImage reference(QString::fromStdString(file.string()));
    ASSERT_FALSE(reference.isNull()) << "no reference " << file << "; scripts/screenshot-references makes them";
    const ScreenshotDifference difference = CompareScreenshots(reference, shown);
    if (!difference.matches()) {
        const std::filesystem::path seen = folder / (shot.name() + "-shown.png");
        shown.save(QString::fromStdString(seen.string()));
        std::filesystem::copy_file(seen, std::filesystem::temp_directory_path() / seen.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(difference.matches()) << difference.describe().toStdString() << " (" << shot.name()
                                      << "; the window as shown is in the temporary folder)";
}

INSTANTIATE_TEST_SUITE_P(Shots, ScreenshotsTest, ::testing::ValuesIn(Shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) { return info.param.name(); });

// The comparison is only as good as what it notices: the same window with one readout
// hidden, moved by a pixel, or showing another digit must not pass.
class ScreenshotFaultsTest : public ScreenshotsTest {};

TEST_F(ScreenshotFaultsTest, AHiddenMovedOrChangedReadoutIsCaught) {
    const Shot shot{MenuItem::English, "en", MenuItem::Metrico, WindowSize::Design};
    const QImage reference(QString::fromStdString(ReferenceFile(shot).string()));
    ASSERT_FALSE(reference.isNull());
    ASSERT_FALSE(Render(shot).isNull());
    ASSERT_TRUE(CompareScreenshots(reference, Grab()).matches()) << "the unchanged window";
    QWidget* gear = app->mainWindow().label(14);
    struct Fault {
        const char* name;
        std::function<void()> make, undo;
    };
    const QPoint place = gear->pos();
    SharedTelemetryRecord otherGear = DrivingRecord();
    otherGear.Gear = 4;
    const std::vector<Fault> faults = {
        {"hidden", [&] { gear->hide(); }, [&] { gear->show(); }},
        {"moved a pixel right", [&] { gear->move(place + QPoint(1, 0)); }, [&] { gear->move(place); }},
        {"another gear", [&] { TickWith(otherGear); }, [&] { TickWith(DrivingRecord()); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        fault.make();
        QApplication::processEvents();
        const ScreenshotDifference difference = CompareScreenshots(reference, Grab());
        EXPECT_GT(difference.differentPixels, 20) << difference.describe().toStdString();
        fault.undo();
        QApplication::processEvents();
    }
    EXPECT_TRUE(CompareScreenshots(reference, Grab()).matches()) << "the window put back";
}

}  // namespace
}  // namespace telvane::testing
