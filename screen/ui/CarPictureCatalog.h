// The car-picture catalogue beside the program: "carskins.ini", section Cars, one key per
// vehicle name whose value names a picture in the "carskins" folder. Plain C++, no Qt.
#pragma once

#include "screen/core/IniFile.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace telvane {

class CarPictureCatalog {
public:
    explicit CarPictureCatalog(const std::filesystem::path& programFolder);

    // The picture file of the vehicle (UTF-8 name, exactly as the readings show it), or
    // nothing when the catalogue has no entry, the entry is "-1", or the entry would lead
    // outside the "carskins" folder (absolute path, drive letter, "..", a device name).
    // Backslashes in an entry separate folders as slashes do. Whether the file exists is
    // for the picture loader to find out.
    std::optional<std::filesystem::path> PictureFor(std::string_view vehicleName) const;

private:
    std::filesystem::path pictureFolder_;
    IniFile catalogue_;
};

}  // namespace telvane
