// A caption or value box of the main window: a plain-text QLabel whose one-line text is
// laid out once per change and drawn by ReadoutText; a text of several lines is left to
// QLabel. The label's font is its design font (as the window scales it); a one-line
// text wider than the label's room at that size is drawn in the largest smaller size
// that fits with a blank to spare, found once per change of text, font or size, so a
// text written again unchanged costs nothing more.
#pragma once

#include <QLabel>

#include "screen/ui/ReadoutText.h"

namespace telvane {

class ReadoutLabel : public QLabel {
    Q_OBJECT
public:
    explicit ReadoutLabel(QWidget* parent = nullptr);

    // The font the text is drawn in: font(), or a smaller size of it.
    QFont shownFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF textArea(const QFont& font) const;
    // Brings shown_ up to the current text, and to the font that fits after any change.
    void fitText();

    ReadoutText shown_;
    // shown_'s font fits its text in the label's font as it is, at this size.
    bool fitted_ = false;
    QSize fittedSize_;
};

}  // namespace telvane
