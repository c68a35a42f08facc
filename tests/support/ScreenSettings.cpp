#include "tests/support/ScreenSettings.h"

#include <fstream>
#include <stdexcept>

namespace telvane::testing {
namespace {

const char* BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace

void WriteScreenSettings(const std::filesystem::path& file, const ScreenSettings& s) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "[Opcions]\n";
    if (s.Language) out << "Idioma=" << *s.Language << "\n";
    out << "ScanTime=" << s.ScanTime << "\n"
        << "TipusConexio=" << s.Mode << "\n"
        << "Port=" << s.Port << "\n"
        << "IP=127.000.000.001\n"
        << "Unitats=" << s.Units << "\n"
        << "DadesServ=" << BooleanText(s.ShowServerData) << "\n"
        << "PosFormX=" << s.LeftTwips << "\n"
        << "PosFormY=0\n";
    for (const auto& [key, value] : s.MoreOptions) out << key << "=" << value << "\n";
    out << "[Depurar]\n"
        << "Depurar=" << BooleanText(s.DebugMode) << "\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace telvane::testing
