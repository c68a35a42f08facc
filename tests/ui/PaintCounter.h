// Counts the paint events a widget receives, to tell a write that repaints from one
// that leaves the widget alone.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace telvane::test {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintCounter() override { widget_->removeEventFilter(this); }

    // Delivers pending updates, then returns the paints seen since the last call.
    int take() {
        QApplication::processEvents();
        QApplication::processEvents();
        const int seen = count_;
        count_ = 0;
        return seen;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    QWidget* widget_;
    int count_ = 0;
};

}  // namespace telvane::test
