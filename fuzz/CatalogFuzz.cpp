// The car-picture lookup on any catalogue: the input's first line is a vehicle name and
// the rest is the content of "carskins.ini"; the lookup runs for that name and for every
// name the catalogue lists.
//
// Invariant: a picture, when there is one, lies inside the "carskins" folder, both by its
// lexical form and after resolving what exists of it, and is not that folder itself; no
// part of it names a Windows device, a drive or a stream.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "screen/core/AsciiText.h"
#include "screen/core/Utf8Path.h"
#include "screen/ui/CarPictureCatalog.h"

namespace telvane {
namespace {

namespace fs = std::filesystem;
using fuzz::Require;

constexpr std::array<std::string_view, 4> kDevices = {"CON", "NUL", "COM1", "LPT1"};

bool StrictlyInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool WindowsSafe(const fs::path& relative) {
    for (const fs::path& part : relative) {
        const std::string name = PathToUtf8(part);
        if (name.find_first_of(std::string_view(":\\\0", 3)) != std::string::npos) return false;
        const std::string_view base = TrimBlanks(std::string_view(name).substr(0, name.find('.')));
        for (std::string_view device : kDevices) {
            if (EqualsIgnoreAsciiCase(base, device)) return false;
        }
    }
    return true;
}

struct PictureFolder {
    fs::path lexical, resolved;
};

void CheckLookup(const CarPictureCatalog& catalog, const PictureFolder& folder, std::string_view name) {
    const std::optional<fs::path> picture = catalog.PictureFor(name);
    if (!picture) return;
    const fs::path lexical = picture->lexically_normal();
    Require(StrictlyInside(lexical, folder.lexical), "a picture lies lexically inside the carskins folder");
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(*picture, ec);
    if (!ec) Require(StrictlyInside(resolved, folder.resolved), "a picture resolves inside the carskins folder");
    Require(WindowsSafe(lexical.lexically_relative(folder.lexical)), "no part of a picture is a device or a drive");
}

// The names of key lines, as a catalogue reader would find them (at most eight).
std::vector<std::string> KeysIn(std::string_view text) {
    std::vector<std::string> keys;
    while (!text.empty() && keys.size() < 8) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos) keys.emplace_back(TrimBlanks(line.substr(0, eq)));
    }
    return keys;
}

}  // namespace
}  // namespace telvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace telvane;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t firstLineEnd = std::min(input.find('\n'), input.size());
    const std::string_view vehicle = input.substr(0, firstLineEnd);
    const std::string_view catalogue = input.substr(std::min(firstLineEnd + 1, input.size()));

    const fs::path programFolder = fuzz::ScratchFolder();
    fuzz::WriteFileBytes(programFolder / "carskins.ini", catalogue);
    const fs::path carskins = programFolder / "carskins";
    fs::create_directories(carskins);
    const PictureFolder pictures{carskins.lexically_normal(), fs::weakly_canonical(carskins)};
    const CarPictureCatalog catalog(programFolder);
    CheckLookup(catalog, pictures, vehicle);
    for (const std::string& key : KeysIn(catalogue)) CheckLookup(catalog, pictures, key);
    return 0;
}
