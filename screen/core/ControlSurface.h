// The controls that the display procedures write, seen through a thin interface so
// the same procedures drive the real window and a recording fake in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace telvane {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Value-box backgrounds, fixed for the whole run.
inline constexpr Rgb kColdColor{0x00, 0xC0, 0xC0};
inline constexpr Rgb kGoodColor{0x80, 0xFF, 0x80};
inline constexpr Rgb kHotColor{0xFF, 0x80, 0x80};
inline constexpr Rgb kPlainColor{0xFF, 0xFF, 0xFF};

// Main-window and debug-window controls, by their window names.
enum class Ctl : std::uint8_t {
    // main window labels (Label21 does not exist on the main window)
    Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
    Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19, Label20,
    Label22, Label23, Label24, Label25, Label26, Label27, Label28, Label29, Label30,
    Label31, Label32, Label33, Label34, Label35, Label36, Label37, Label38, Label39, Label40,
    Label41, Label42, Label43, Label44, Label45, Label46,
    // indicator buttons Command1(1) .. Command1(7)
    Command1_1, Command1_2, Command1_3, Command1_4, Command1_5, Command1_6, Command1_7,
    ProgressBar1, ProgressBar2, ProgressBar3, ProgressBar4,
    Shape1, Shape2, Shape3, Shape4,
    // why the relay's connection does not work, shown only while it does not
    ConnectionNotice,
    // debug window Depuracio
    DebugLabel1, DebugLabel2, DebugLabel3, DebugLabel4, DebugLabel5, DebugLabel6,
    DebugLabel7, DebugLabel8, DebugLabel9, DebugLabel20, DebugLabel21,
    Count
};

class ControlSurface {
public:
    virtual ~ControlSurface() = default;

    // Caption of a label or button, or the centred text of a bar. UTF-8.
    virtual void setText(Ctl control, std::string_view utf8) = 0;
    virtual std::string text(Ctl control) const = 0;
    virtual void setBackground(Ctl control, Rgb colour) = 0;
    // Indicator buttons: enabled means lit.
    virtual void setEnabled(Ctl control, bool enabled) = 0;
    // Slow-wheel marks.
    virtual void setVisible(Ctl control, bool visible) = 0;
    virtual void setBarMaximum(Ctl bar, double maximum) = 0;
    virtual void setBarValue(Ctl bar, double value) = 0;
};

}  // namespace telvane
