// The main window's controls as drawn: geometry in twips from the client area's
// top-left corner, colours, fonts and alignment.
#pragma once

#include <optional>
#include <span>

#include "screen/core/ControlSurface.h"

namespace telvane {

inline constexpr int kDesignClientWidth = 9720;   // twips
inline constexpr int kDesignClientHeight = 7935;  // twips
// The smallest the window scales down to, as a share of its design size: the indicator
// captions, the smallest texts, still get some six points there.
inline constexpr double kSmallestScale = 0.6;

struct TwipsBox {
    int left, top, width, height;
};

struct FontDesign {
    const char* family;
    double pointSize;
    bool bold;
};

struct LabelDesign {
    int number;
    TwipsBox box;
    bool valueBox;              // bordered, filled, text in the system window-text colour
    std::optional<Rgb> text;    // readouts' text colour
    FontDesign font;
    bool centred;               // otherwise left-aligned
};

struct ButtonDesign {
    int index;  // Command1(index)
    TwipsBox box;
};

struct BarDesign {
    int number;
    TwipsBox box;
    bool vertical;
    double maximum;
    std::optional<Rgb> bar;             // none: system highlight
    std::optional<Rgb> textBackground;  // none: system button face
    FontDesign font;
};

inline constexpr FontDesign kButtonFont{"Arial", 9.75, true};
inline constexpr FontDesign kDefaultFont{"Arial", 14.25, false};
inline constexpr Rgb kShapeFill{0xC0, 0x00, 0x00};
inline constexpr TwipsBox kImage1Box{5040, 1320, 2775, 4755};
inline constexpr TwipsBox kImage2Box{0, 0, 9720, 7560};
inline constexpr TwipsBox kPicture1Box{360, 120, 945, 885};

// The notice of a relay connection that does not work: white on red over the track and
// vehicle lines, which it covers while it shows, with room for three lines of text.
inline constexpr TwipsBox kConnectionNoticeBox{3120, 600, 6495, 735};
inline constexpr FontDesign kConnectionNoticeFont{"Arial", 9.75, true};
inline constexpr Rgb kConnectionNoticeFill{0xA0, 0x00, 0x00};

// Labels in number order.
std::span<const LabelDesign> MainLabels();
// Command1(1) .. Command1(7).
std::span<const ButtonDesign> MainButtons();
// ProgressBar1 .. ProgressBar4.
std::span<const BarDesign> MainBars();
// Shape1 .. Shape4.
std::span<const TwipsBox> MainShapes();

}  // namespace telvane
