// The main window's menu bar: its items by their window names, and the tree in window
// order. Language and interval captions never change; the others are replaced by the
// language applier and start with their Spanish texts.
#pragma once

#include <cstdint>
#include <span>

namespace telvane {

enum class MenuItem : std::uint8_t {
    Archivo, Salir,
    Opciones, Espanol, Catala, Asturianu, English, Francais, Deutsch, Dutch, Italiano,
    Graficos, Metrico, Imperial, Estrategia,
    TempsRefresc, TS_10, TS_50, TS_150, TS_500, TS_1000,
    Conexio, Cap, Servidor, Client, VeureDadesServidor, PanellWeb, HistorialWeb, Equip,
    AcercaDe,
    Count
};

struct MenuEntry {
    MenuItem item;
    const char* name;           // window name, also the action's object name
    const char* caption;        // UTF-8 caption at design
    bool topLevel;              // an entry of the menu bar; the others belong to the last top-level menu
    bool subMenu;               // a top-level entry that opens a sub-menu
    bool checkable;             // shows a check mark when its applier sets one
    const char* dividerBefore;  // name of a divider item placed just above this one, or nullptr
};

// Every item, in window order.
std::span<const MenuEntry> MenuTree();

}  // namespace telvane
