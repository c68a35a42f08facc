// Keeps a top-level window within the screens' room for windows (WindowPlacement.h):
// after its moves, resizes and showing, and whenever a screen comes, goes or changes its
// room. Window managers move a window that grows (openbox pushes the title bar above the
// screen's top when the window is enlarged to the full height), and a monitor that goes
// takes the window's place with it.
//
// The correction waits for the event loop, so a burst of moves and resizes is answered
// once, against the frame as it then stands. A window the window manager maximised, or a
// minimised one, is left to it.
#pragma once

#include <QObject>
#include <QTimer>

class QScreen;
class QWidget;

namespace telvane {

class OnScreenKeeper final : public QObject {
public:
    explicit OnScreenKeeper(QWidget& window);

    // The outer frame lies within the screens' room now.
    bool frameOnScreens() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QScreen* screen);
    void keep();

    QWidget& window_;
    QTimer pending_;
};

}  // namespace telvane
