// An indicator light of the main window's bottom row: a push button that shows its state
// through its enabled state and takes neither focus nor clicks. Its caption is drawn in
// the button's font, or, where the caption would be wider than the button's face at
// that size, in the largest smaller size that fits, found once per change of caption,
// font or size.
#pragma once

#include <QPushButton>

namespace telvane {

class IndicatorButton : public QPushButton {
    Q_OBJECT
public:
    explicit IndicatorButton(QWidget* parent = nullptr);

    // The font the caption is drawn in: font(), or a smaller size of it.
    QFont shownFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont shownFont_;
    // shownFont_ fits fittedText_ in the button's font as it is, at fittedSize_.
    QString fittedText_;
    QSize fittedSize_;
    bool fitted_ = false;
};

}  // namespace telvane
