/*
 * Builds a window of plain-text labels placed in twips, scaled to pixels by one TwipsScale. Each
 * label is filed under its own number, and label() hands it out so that other code can write
 * diagnostics into it.
 */
#include "screen/ui/DebugWindow.h"

#include <QLabel>

#include "screen/ui/Twips.h"

namespace telvane {

namespace {
struct DebugLabelDesign {
    int number, left, top, width, height;
    const char* caption;
};

// These two start empty and sit below the nine short lines, whose last one has its top at 120 +
// 240 * 8 = 2040.
constexpr DebugLabelDesign kWrittenLines[] = {
    {20, 0, 6120, 3975, 735, ""},
    {21, 0, 7080, 3975, 855, ""},
};
}  // namespace

DebugWindow::DebugWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Depuracio");
    setWindowTitle("Depurar");
    const TwipsScale tw = TwipsScale::ForWidget(*this);
    resize(tw.toPixels(4065, 7905));
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    setFont(font);

    auto add = [&](const DebugLabelDesign& design) {
        auto* label = new QLabel(QString::fromUtf8(design.caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(design.number));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setGeometry(tw.toPixels(design.left, design.top, design.width, design.height));
        labels_[design.number] = label;
    };
    for (int n = 1; n <= 9; ++n) add({n, 120, 120 + 240 * (n - 1), 3735, 255, "."});
    for (const DebugLabelDesign& design : kWrittenLines) add(design);
}

// The sign is tested before the cast, which would turn -1 into a huge index. Unused slots such as
// 0 or 15 hold nullptr from the array's initialization.
QLabel* DebugWindow::label(int number) const {
    return number >= 0 && static_cast<std::size_t>(number) < labels_.size() ? labels_[number] : nullptr;
}

}  // namespace telvane
