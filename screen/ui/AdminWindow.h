// The administration window Admin: three option buttons choose AdminMode ("Local" 0,
// "Monitor" 1, "Forçat" 2). It has no control box and stays until the program ends.
// The text box and the "+" and "-" buttons do nothing.
#pragma once

#include <QWidget>

#include <cstdint>

namespace telvane {

class AdminWindow : public QWidget {
    Q_OBJECT
public:
    // Selects "Local" at once, which sets adminMode to 0; adminMode must outlive the window.
    explicit AdminWindow(std::int16_t& adminMode, QWidget* parent = nullptr);
};

}  // namespace telvane
