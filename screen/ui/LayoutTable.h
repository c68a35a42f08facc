// The main window's layout table and its resize rule, free of any toolkit: every
// control's geometry and font size as recorded at load, and the outer size that the
// proportion rule last accepted. All lengths are in one unit chosen by the caller
// (the window uses pixels, the toolkit's own granularity).
#pragma once

#include <optional>
#include <vector>

namespace telvane {

struct LayoutRect {
    double left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// One control: geometry, and font size in points for controls that carry text.
struct LayoutEntry {
    LayoutRect geometry;
    std::optional<double> fontSize;
};

struct OuterSize {
    double width = 0, height = 0;
};

struct LayoutTable {
    // Indexed like the window's collection of controls.
    std::vector<LayoutEntry> controls;
    double designScaleWidth = 0;   // client area at load
    double designScaleHeight = 0;
    double aspectRatio = 0;  // outer width / outer height at load
    double keptWidth = 0;    // outer size last accepted by the proportion rule
    double keptHeight = 0;

    // Starts the table from the window as it stands at load.
    static LayoutTable Record(double clientWidth, double clientHeight, OuterSize outer);

    bool recorded() const { return designScaleWidth > 0 && designScaleHeight > 0 && aspectRatio > 0; }
};

// Geometry and font of a recorded control for a client area of the given size: every
// value comes afresh from the recorded one, so no rounding accumulates; fonts follow
// the height only.
LayoutEntry ScaleEntry(const LayoutTable& table, const LayoutEntry& design, double clientWidth,
                       double clientHeight);

// The outer sizes the proportion rule keeps the window between: the smallest it scales
// down to, and the room the screen offers (none when no screen is known).
struct OuterBounds {
    OuterSize smallest;
    std::optional<OuterSize> largest;
};

// Proportion rule of the normal window state. Returns the outer size the window must
// take, width winning over height, brought within the bounds with its proportions kept
// (the smallest wins over the largest, should they cross), and updates
// keptWidth/keptHeight. Sizes are compared in whole units, the toolkit's granularity, so
// a size the toolkit rounded is not taken for a new drag.
OuterSize KeepProportions(LayoutTable& table, OuterSize current, const OuterBounds& bounds);

}  // namespace telvane
