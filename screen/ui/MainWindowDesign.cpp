/*
 * Holds the main window's design as constant tables, which MainWindow::buildControls() reads once
 * to create the labels, buttons, bars and shapes. Positions are in twips and become pixels only
 * there. Rows for labels, buttons and bars carry their own number, which is also the index in the
 * window's arrays, while a shape is known by its position alone. Box() and Readout() fill in the
 * fields that labels of the same kind share.
 */
#include "screen/ui/MainWindowDesign.h"

#include <array>

namespace telvane {

namespace {
constexpr FontDesign kBombardier{"Bombardier", 15.75, false};
constexpr Rgb kGrey{0x80, 0x80, 0x80};
constexpr Rgb kLightGrey{0xE0, 0xE0, 0xE0};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kPeach{0xFF, 0xE0, 0xC0};
constexpr bool kCentred = true, kLeft = false;

// A value box gives no text colour, so the window uses the system's. Neighbours are placed 15
// twips short of the full width: Label2 ends at 3480 + 615 = 4095 and Label3 starts at 4080. At 96
// dpi that is one pixel, so the two borders fall on the same line.
constexpr LabelDesign Box(int number, int left, int top, int width) {
    return {number, {left, top, width, 375}, true, std::nullopt, kBombardier, kCentred};
}

constexpr LabelDesign Readout(int number, TwipsBox box, Rgb text, bool centred, FontDesign font = kBombardier) {
    return {number, box, false, text, font, centred};
}

// A new number must also fit the window's labels_ array, which ends at 46. There is no row 21, so
// that slot stays empty.
constexpr std::array<LabelDesign, 45> kLabels{{
    Readout(1, {4560, 120, 3615, 375}, kGrey, kCentred, {"Tahoma", 14.25, true}),
    Box(2, 3480, 1920, 615),
    Box(3, 4080, 1920, 615),
    Box(4, 4680, 1920, 615),
    Box(5, 7560, 1920, 615),
    Box(6, 8160, 1920, 615),
    Box(7, 8760, 1920, 615),
    Box(8, 3360, 4560, 615),
    Box(9, 3960, 4560, 615),
    Box(10, 4560, 4560, 615),
    Box(11, 7680, 4560, 615),
    Box(12, 8280, 4560, 615),
    Box(13, 8880, 4560, 615),
    Readout(14, {6120, 3840, 675, 540}, kWhite, kCentred, {"Bombardier", 24, false}),
    Readout(15, {240, 960, 2415, 375}, kLightGrey, kCentred),
    Readout(16, {5890, 5520, 1095, 375}, kWhite, kCentred),
    Box(17, 4320, 3600, 615),
    Box(18, 7920, 3600, 615),
    Readout(19, {4200, 3240, 855, 375}, kGrey, kCentred),
    Readout(20, {7800, 3240, 855, 375}, kGrey, kCentred),
    Readout(22, {120, 6360, 3855, 375}, kWhite, kLeft),
    Readout(23, {120, 6720, 3855, 375}, kWhite, kLeft),
    Box(24, 3840, 2280, 1095),
    Box(25, 7920, 2280, 1095),
    Box(26, 3720, 4920, 1095),
    Box(27, 8040, 4920, 1095),
    Readout(28, {4560, 600, 3615, 375}, kWhite, kCentred),
    Readout(29, {120, 4920, 975, 375}, kGrey, kLeft),
    Readout(30, {3120, 960, 6495, 375}, kLightGrey, kCentred),
    Readout(31, {120, 6000, 2055, 375}, kGrey, kLeft),
    Readout(32, {1080, 4920, 735, 375}, kLightGrey, kLeft),
    Readout(33, {120, 5280, 2655, 375}, kGrey, kLeft),
    Readout(34, {2760, 5280, 855, 375}, kLightGrey, kLeft),
    Readout(35, {1440, 1560, 615, 375}, kWhite, kCentred),
    Readout(36, {840, 1560, 615, 375}, kWhite, kCentred),
    Readout(37, {3960, 1560, 855, 375}, kPeach, kCentred),
    Readout(38, {8040, 1560, 855, 375}, kPeach, kCentred),
    Readout(39, {3840, 4200, 855, 375}, kPeach, kCentred),
    Readout(40, {8160, 4200, 855, 375}, kPeach, kCentred),
    Readout(41, {8160, 600, 1455, 375}, kPeach, kCentred),
    Readout(42, {3120, 600, 1455, 375}, kPeach, kCentred),
    Box(43, 3840, 2640, 1095),
    Box(44, 7920, 2640, 1095),
    Box(45, 3720, 5280, 1095),
    Box(46, 8040, 5280, 1095),
}};

// The row fills the bottom of the client area: 7560 + 375 gives its full height of 7935. The
// buttons overlap by 15 twips, as the value boxes do.
constexpr std::array<ButtonDesign, 7> kButtons{{
    {1, {0, 7560, 1335, 375}},
    {2, {1320, 7560, 975, 375}},
    {3, {2280, 7560, 2775, 375}},
    {4, {5040, 7560, 1215, 375}},
    {5, {6240, 7560, 1215, 375}},
    {6, {7440, 7560, 1335, 375}},
    {7, {8760, 7560, 975, 375}},
}};

constexpr FontDesign kSmallBarFont{"MS Sans Serif", 8.25, false};
// An empty optional and Rgb{} differ: bars 1 and 2 leave the text background to the system's
// button face, while bars 3 and 4 set a colour of their own. The maximum is the bar's full-scale
// value, 100 or 10000.
constexpr std::array<BarDesign, 4> kBars{{
    {1, {1560, 2040, 375, 2535}, true, 100, std::nullopt, std::nullopt, kSmallBarFont},
    {2, {960, 2040, 375, 2535}, true, 100, Rgb{0xFF, 0x80, 0x00}, std::nullopt, kSmallBarFont},
    {3, {4680, 6840, 3495, 735}, false, 10000, Rgb{0xC0, 0x00, 0x00}, Rgb{}, kBombardier},
    {4, {4680, 6120, 3495, 735}, false, 10000, Rgb{0x00, 0x80, 0x80}, Rgb{}, kBombardier},
}};

// The order gives the numbers, so the first row becomes Shape1.
constexpr std::array<TwipsBox, 4> kShapes{{
    {5400, 1920, 375, 735},
    {7080, 1920, 375, 735},
    {5280, 4560, 375, 735},
    {7200, 4560, 375, 735},
}};
}  // namespace

// The spans point into constants that live as long as the program, so callers may keep them.
std::span<const LabelDesign> MainLabels() { return kLabels; }
std::span<const ButtonDesign> MainButtons() { return kButtons; }
std::span<const BarDesign> MainBars() { return kBars; }
std::span<const TwipsBox> MainShapes() { return kShapes; }

}  // namespace telvane
