#include "screen/ui/CarPictureCatalog.h"

#include "screen/core/Utf8Path.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace telvane {
namespace {

namespace fs = std::filesystem;

class CarPictureCatalogTest : public ::testing::Test {
protected:
    void StoreCatalogue(const std::string& bytes) const {
        testing::StoreBytes(dir_ / "carskins.ini", bytes);
    }
    fs::path Picture(const std::string& relative) const { return dir_.path() / "carskins" / Utf8Path(relative); }

    testing::TempDir dir_;
    CarPictureCatalog catalogue_{dir_.path()};
};

TEST_F(CarPictureCatalogTest, EntriesNameAPictureInsideTheCarskinsFolder) {
    struct Case {
        const char* name;
        std::string entry;  // the value of key "Car" in section Cars
        std::optional<std::string> picture;
    };
    const Case cases[] = {
        {"plain file", "f550.gif", "f550.gif"},
        {"subfolder with a backslash", "ferrari\\f550.gif", "ferrari/f550.gif"},
        {"subfolder with a slash", "ferrari/f550.gif", "ferrari/f550.gif"},
        {"doubled separators", "ferrari\\\\f550.gif", "ferrari/f550.gif"},
        {"quoted entry with blanks", "\"my car.jpg\"", "my car.jpg"},
        {"no-entry marker", "-1", std::nullopt},
        {"empty entry", "", std::nullopt},
        {"parent folder", "..\\rFactor Telvane.ini", std::nullopt},
        {"parent folder further in", "ferrari/../../x.gif", std::nullopt},
        {"parent folder in Windows spelling", "ferrari\\.. \\..\\x.gif", std::nullopt},
        {"three dots", "...\\x.gif", std::nullopt},
        {"absolute path", "/etc/passwd", std::nullopt},
        {"absolute Windows path", "\\Windows\\win.ini", std::nullopt},
        {"network path", "\\\\server\\share\\x.gif", std::nullopt},
        {"drive letter", "C:\\x.gif", std::nullopt},
        {"drive-relative path", "C:x.gif", std::nullopt},
        {"device name", "CON", std::nullopt},
        {"device name with extension", "ferrari\\nul.gif", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreCatalogue("[Cars]\r\nCar=" + c.entry + "\r\n");
        const std::optional<fs::path> expected =
            c.picture ? std::optional<fs::path>(Picture(*c.picture)) : std::nullopt;
        EXPECT_EQ(catalogue_.PictureFor("Car"), expected);
    }
}

TEST_F(CarPictureCatalogTest, VehiclesWithoutEntryHaveNoPicture) {
    EXPECT_EQ(catalogue_.PictureFor("Ferrari 550"), std::nullopt);  // no catalogue at all
    StoreCatalogue("[Cars]\nFerrari 550=f550.gif\n=nameless.gif\n[Other]\nPorsche=p.gif\n");
    EXPECT_EQ(catalogue_.PictureFor("Ferrari 550"), Picture("f550.gif"));
    EXPECT_EQ(catalogue_.PictureFor("ferrari 550"), Picture("f550.gif"));
    EXPECT_EQ(catalogue_.PictureFor("Porsche"), std::nullopt);
    EXPECT_EQ(catalogue_.PictureFor(""), std::nullopt);
}

TEST_F(CarPictureCatalogTest, Windows1252AndUtf8CataloguesBothWork) {
    for (const std::string catalogue : {"[Cars]\nCitro\xEBn Xsara=citro\xEBn.gif\n", "[Cars]\nCitroën Xsara=citroën.gif\n"}) {
        SCOPED_TRACE(catalogue);
        StoreCatalogue(catalogue);
        EXPECT_EQ(catalogue_.PictureFor("Citroën Xsara"), Picture("citroën.gif"));
    }
}

}  // namespace
}  // namespace telvane
