// Our own art as the program meets it: the built-in pictures compiled in as resources,
// and the sample skin set written beside the program by the build.
#include "screen/ui/CarPictureCatalog.h"
#include "screen/ui/PictureLoader.h"

#include <gtest/gtest.h>

#include <QColor>

#include <filesystem>
#include <string>

namespace telvane {
namespace {

const std::filesystem::path kBin = TELVANE_BIN_DIR;

// Image1 of the main window: 2775 x 4755 twips.
constexpr double kCarAspect = 2775.0 / 4755.0;

QString InBin(const std::string& name) { return QString::fromStdString((kBin / name).string()); }

void ExpectCarPicture(const QImage& car) {
    EXPECT_NEAR(static_cast<double>(car.width()) / car.height(), kCarAspect, 0.01);
    EXPECT_GE(car.width(), 185);  // no smaller than the control at 96 DPI
    // The ground around the car shows the background through.
    EXPECT_EQ(qAlpha(car.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(car.pixel(car.width() - 1, car.height() / 2)), 0);
    // ...and the car itself is solid.
    EXPECT_EQ(qAlpha(car.pixel(car.width() / 2, car.height() / 2)), 255);
}

TEST(PictureAssets, BuiltInPicturesAreCompiledIn) {
    struct Case {
        const char* resource;
        QSize size;
    };
    const Case cases[] = {
        {":/telvane/Logo.png", {280, 280}},
        {":/telvane/AboutPicture.png", {280, 142}},
        {":/telvane/DefaultCar.png", {370, 634}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        const auto picture = LoadPicture(QString::fromLatin1(c.resource));
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->size(), c.size);
    }
    const auto icon = LoadPicture(QStringLiteral(":/telvane/Icon.png"));
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width(), icon->height());
    ExpectCarPicture(*LoadPicture(QStringLiteral(":/telvane/DefaultCar.png")));
}

TEST(PictureAssets, SampleSkinsLieBesideTheProgram) {
    const auto background = LoadPicture(InBin("telvaneSkin.jpg"));
    ASSERT_TRUE(background.has_value());
    // Image2: 9720 x 7560 twips, drawn dark so the readouts stay legible over it.
    EXPECT_NEAR(static_cast<double>(background->width()) / background->height(), 9720.0 / 7560.0, 0.005);
    double lightness = 0;
    for (int y = 0; y < background->height(); y += 8) {
        for (int x = 0; x < background->width(); x += 8) lightness += QColor(background->pixel(x, y)).lightnessF();
    }
    EXPECT_LT(lightness / ((background->height() + 7) / 8) / ((background->width() + 7) / 8), 0.2);

    const auto car = LoadPicture(InBin("CarSkin.gif"));
    ASSERT_TRUE(car.has_value());
    ExpectCarPicture(*car);
    EXPECT_NE(*car, LoadPicture(QStringLiteral(":/telvane/DefaultCar.png"))->convertToFormat(car->format()));
}

TEST(PictureAssets, CatalogueNamesTwoDifferentCars) {
    const CarPictureCatalog catalogue(kBin);
    QImage first;
    for (const char* vehicle : {"Formula Telvane F3", "GT Telvane RS"}) {
        SCOPED_TRACE(vehicle);
        const auto path = catalogue.PictureFor(vehicle);
        ASSERT_TRUE(path.has_value());
        const auto car = LoadPicture(QString::fromStdString(path->string()));
        ASSERT_TRUE(car.has_value());
        ExpectCarPicture(*car);
        if (first.isNull()) {
            first = *car;
        } else {
            EXPECT_NE(*car, first);
        }
    }
}

}  // namespace
}  // namespace telvane
