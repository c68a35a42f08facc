#include "screen/ui/MenuItems.h"

#include <array>

namespace telvane {

namespace {
using M = MenuItem;
constexpr bool kTop = true, kSub = true, kCheck = true;

constexpr std::array<MenuEntry, static_cast<std::size_t>(MenuItem::Count)> kTree{{
    {M::Archivo, "Archivo", "Archivo", kTop, kSub, false, nullptr},
    {M::Salir, "Salir", "Salir", false, false, false, nullptr},
    {M::Opciones, "Opciones", "Opciones", kTop, kSub, false, nullptr},
    {M::Espanol, "Español", "Español", false, false, kCheck, nullptr},
    {M::Catala, "Català", "Català", false, false, kCheck, nullptr},
    {M::Asturianu, "Asturianu", "Asturianu", false, false, kCheck, nullptr},
    {M::English, "English", "English", false, false, kCheck, nullptr},
    {M::Francais, "Francais", "Français", false, false, kCheck, nullptr},
    {M::Deutsch, "Deutsch", "Deutsch", false, false, kCheck, nullptr},
    {M::Dutch, "Dutch", "Dutch", false, false, kCheck, nullptr},
    {M::Italiano, "Italiano", "Italiano", false, false, kCheck, nullptr},
    {M::Graficos, "Graficos", "Gráficos", false, false, kCheck, "barra"},
    {M::Metrico, "Metrico", "Metrico", false, false, kCheck, "barra2"},
    {M::Imperial, "Imperial", "Imperial", false, false, kCheck, nullptr},
    {M::TempsRefresc, "TempsRefresc", "Tiempo Refresco", kTop, kSub, false, nullptr},
    {M::TS_10, "TS_10", "10 ms", false, false, kCheck, nullptr},
    {M::TS_50, "TS_50", "50 ms", false, false, kCheck, nullptr},
    {M::TS_150, "TS_150", "150 ms", false, false, kCheck, nullptr},
    {M::TS_500, "TS_500", "500 ms", false, false, kCheck, nullptr},
    {M::TS_1000, "TS_1000", "1000 ms", false, false, kCheck, nullptr},
    {M::Conexio, "Conexio", "Conexión", kTop, kSub, false, nullptr},
    {M::Cap, "Cap", "Ninguna", false, false, kCheck, nullptr},
    {M::Servidor, "Servidor", "Servidor", false, false, kCheck, nullptr},
    {M::Client, "Client", "Cliente", false, false, kCheck, nullptr},
    {M::VeureDadesServidor, "VeureDadesServidor", "Ver Datos Servidor", false, false, kCheck, "Resderes"},
    {M::PanellWeb, "PanellWeb", "Panel en el navegador", false, false, kCheck, "barraWeb"},
    {M::AcercaDe, "AcercaDe", "Acerca de", kTop, false, false, nullptr},
}};

constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kTree.size(); ++i) {
        if (static_cast<std::size_t>(kTree[i].item) != i) return false;
    }
    return true;
}
static_assert(InEnumOrder(), "the menu tree lists the items in enum order");
}  // namespace

std::span<const MenuEntry> MenuTree() { return kTree; }

}  // namespace telvane
