#include "screen/ui/CarPictureCatalog.h"

#include "screen/core/AsciiText.h"
#include "screen/core/ReadIniValue.h"
#include "screen/core/Utf8Path.h"

#include <array>
#include <string>

namespace telvane {
namespace {

// Names that Windows opens as devices in any folder and with any extension.
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

bool SafeComponent(std::string_view name) {
    // "." and "..", and the forms Windows reads as them ("...", ".. ").
    if (name.find_first_not_of(". ") == std::string_view::npos) return false;
    const std::string_view base = TrimBlanks(name.substr(0, name.find('.')));
    for (std::string_view device : kDeviceNames) {
        if (EqualsIgnoreAsciiCase(base, device)) return false;
    }
    return true;
}

// The entry as a path under `folder`, or nothing when it could lead anywhere else.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder, std::string_view entry) {
    // NUL cuts names short, ':' makes drive-relative paths and alternate data streams,
    // a leading separator an absolute or network path.
    if (entry.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) return std::nullopt;
    if (entry.starts_with('/') || entry.starts_with('\\')) return std::nullopt;
    // The first component is not empty: the entry is not empty and starts with no separator.
    std::filesystem::path path = folder;
    while (!entry.empty()) {
        const std::size_t separator = entry.find_first_of("/\\");
        const std::string_view component = entry.substr(0, separator);
        entry = separator == std::string_view::npos ? std::string_view{} : entry.substr(separator + 1);
        if (component.empty()) continue;
        if (!SafeComponent(component)) return std::nullopt;
        path /= Utf8Path(component);
    }
    return path;
}

}  // namespace

CarPictureCatalog::CarPictureCatalog(const std::filesystem::path& programFolder)
    : pictureFolder_(programFolder / "carskins"), catalogue_(programFolder / "carskins.ini") {}

std::optional<std::filesystem::path> CarPictureCatalog::PictureFor(std::string_view vehicleName) const {
    const std::string entry = ReadIniValue(catalogue_, "Cars", vehicleName, "-1");
    if (entry == "-1") return std::nullopt;
    return PathInside(pictureFolder_, entry);
}

}  // namespace telvane
