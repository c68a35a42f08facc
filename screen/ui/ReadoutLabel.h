// A caption or value box of the main window: a plain-text QLabel whose one-line text is
// laid out once per change and drawn by ReadoutText; a text of several lines is left to
// QLabel.
#pragma once

#include <QLabel>

#include "screen/ui/ReadoutText.h"

namespace telvane {

class ReadoutLabel : public QLabel {
    Q_OBJECT
public:
    explicit ReadoutLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF textArea() const;

    ReadoutText shown_;
};

}  // namespace telvane
