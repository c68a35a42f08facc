// The menu bar as Windows drives and draws it, on every desktop: Alt pressed and
// released alone puts the keyboard on the bar, and the item the keyboard is on is marked
// as an open one is. Some styles (Fusion, Linux's default) mark only an open menu, so
// after Alt nothing showed where the keyboard was. Everything else is the style's own.
#pragma once

#include <QProxyStyle>

namespace telvane {

class MenuBarStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Over a fresh instance of the application's style, which it owns.
    MenuBarStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace telvane
