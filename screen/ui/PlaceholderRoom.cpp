#include "screen/ui/PlaceholderRoom.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace telvane {
namespace {
// QLineEdit's own gap between its contents' edge and its text, each side.
constexpr int kLineEditTextGap = 2;
}  // namespace

// As QLineEdit lays out its placeholder: the style's contents rectangle, less the text
// margins, its own gap each side and the font's overhang to the left.
int PlaceholderRoom(const QLineEdit& box, int width) {
    QStyleOptionFrame panel;
    panel.initFrom(&box);
    panel.rect = QRect(0, 0, width, box.height());
    panel.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &box);
    const QMargins margins = box.textMargins();
    const int overhang = std::max(0, -box.fontMetrics().minLeftBearing());
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditTextGap - overhang;
}

void WidenForPlaceholder(QLineEdit& box) {
    const int usual = box.sizeHint().width();
    const int missing = box.fontMetrics().horizontalAdvance(box.placeholderText()) - PlaceholderRoom(box, usual);
    if (missing > 0) box.setMinimumWidth(usual + missing);
}

}  // namespace telvane
