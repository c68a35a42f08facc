// The window's red notice box: a plain-text, word-wrapped, centred QLabel whose notices,
// however many show at once, are all read whole. A text that fits at the label's font
// (its design font, as the window scales it) is drawn by QLabel as ever; a longer one,
// two or three notices together, is drawn in the largest smaller size at which every
// wrapped line fits the box, found once per change of text, font or size.
#pragma once

#include <QLabel>

namespace telvane {

class NoticeLabel : public QLabel {
    Q_OBJECT
public:
    explicit NoticeLabel(QWidget* parent = nullptr);

    // The font the text is drawn in: font(), or a smaller size of it.
    QFont shownFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The flags the text is wrapped and aligned with inside textArea().
    int drawFlags() const;
    // The room for text: the contents less the margin, as QLabel draws.
    QRect textArea() const;
    bool fits(const QFont& font) const;
    void fitText();

    QFont shown_;
    bool fitted_ = false;
    QString fittedText_;
    QSize fittedSize_;
};

}  // namespace telvane
