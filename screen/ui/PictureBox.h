// A picture control: stretches its picture to its own size and reports clicks.
// Without a picture it paints nothing, so whatever lies behind shows through.
#pragma once

#include <QImage>
#include <QWidget>

namespace telvane {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

signals:
    // Left button pressed and released inside the control.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage stretched_;  // picture_ at the control's size, made at the first paint after a change
    bool pressed_ = false;
};

}  // namespace telvane
