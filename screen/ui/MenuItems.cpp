#include "screen/ui/MenuItems.h"

#include <array>

#include "screen/ui/MenuGroups.h"

namespace telvane {

namespace {
using M = MenuItem;
constexpr bool kTop = true, kSub = true, kCheck = true;

// A language or interval item: named and captioned as its group's table says.
constexpr MenuEntry GroupChoice(MenuItem item, const char* name) {
    for (const LanguageItem& language : kLanguageItems) {
        if (language.item == item) return {item, name, language.caption.data(), false, false, kCheck, nullptr};
    }
    for (const IntervalItem& interval : kIntervalItems) {
        if (interval.item == item) return {item, name, interval.caption.data(), false, false, kCheck, nullptr};
    }
    throw "not an item of a group with fixed captions";  // fails the constant evaluation
}

constexpr std::array<MenuEntry, static_cast<std::size_t>(MenuItem::Count)> kTree{{
    {M::Archivo, "Archivo", "Archivo", kTop, kSub, false, nullptr},
    {M::Salir, "Salir", "Salir", false, false, false, nullptr},
    {M::Opciones, "Opciones", "Opciones", kTop, kSub, false, nullptr},
    GroupChoice(M::Espanol, "Español"),
    GroupChoice(M::Catala, "Català"),
    GroupChoice(M::Asturianu, "Asturianu"),
    GroupChoice(M::English, "English"),
    GroupChoice(M::Francais, "Francais"),
    GroupChoice(M::Deutsch, "Deutsch"),
    GroupChoice(M::Dutch, "Dutch"),
    GroupChoice(M::Italiano, "Italiano"),
    {M::Graficos, "Graficos", "Gráficos", false, false, kCheck, "barra"},
    {M::Metrico, "Metrico", "Metrico", false, false, kCheck, "barra2"},
    {M::Imperial, "Imperial", "Imperial", false, false, kCheck, nullptr},
    {M::Estrategia, "Estrategia", "Estrategia", false, false, false, "barraEstrategia"},
    {M::TempsRefresc, "TempsRefresc", "Tiempo Refresco", kTop, kSub, false, nullptr},
    GroupChoice(M::TS_10, "TS_10"),
    GroupChoice(M::TS_50, "TS_50"),
    GroupChoice(M::TS_150, "TS_150"),
    GroupChoice(M::TS_500, "TS_500"),
    GroupChoice(M::TS_1000, "TS_1000"),
    {M::Conexio, "Conexio", "Conexión", kTop, kSub, false, nullptr},
    {M::Cap, "Cap", "Ninguna", false, false, kCheck, nullptr},
    {M::Servidor, "Servidor", "Servidor", false, false, kCheck, nullptr},
    {M::Client, "Client", "Cliente", false, false, kCheck, nullptr},
    {M::VeureDadesServidor, "VeureDadesServidor", "Ver Datos Servidor", false, false, kCheck, "Resderes"},
    {M::PanellWeb, "PanellWeb", "Panel en el navegador", false, false, kCheck, "barraWeb"},
    {M::HistorialWeb, "HistorialWeb", "Historial de sesiones", false, false, false, nullptr},
    {M::Equip, "Equip", "Vista de equipo", false, false, false, "barraEquip"},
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
