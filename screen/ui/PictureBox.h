// A picture control: stretches its picture to its own size and reports clicks.
// Without a picture it paints nothing, so whatever lies behind shows through.
#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

#include "screen/ui/PictureLoader.h"

namespace telvane {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // A picture made in memory, held as it is.
    void setPicture(const QImage& picture);
    // A picture file, held as its content: its full-size pixels are there only until
    // they have been stretched, and again only while the control stretches them to a
    // new size.
    void setPicture(const PictureFile& file);
    QImage picture() const;

signals:
    // Left button pressed and released inside the control.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    std::optional<PictureFile> file_;  // instead of picture_
    QImage stretched_;  // the picture at the control's size, made at the first paint after a change
    bool pressed_ = false;
};

}  // namespace telvane
