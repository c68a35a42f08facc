#include "screen/ui/OnScreenKeeper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "screen/ui/ScreenAreas.h"

namespace telvane {

OnScreenKeeper::OnScreenKeeper(QWidget& window) : QObject(&window), window_(window) {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &OnScreenKeeper::keep);
    window_.installEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        pending_.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, &pending_, qOverload<>(&QTimer::start));
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &pending_, qOverload<>(&QTimer::start));
}

void OnScreenKeeper::watch(QScreen* screen) {
    connect(screen, &QScreen::availableGeometryChanged, &pending_, qOverload<>(&QTimer::start));
}

bool OnScreenKeeper::frameOnScreens() const {
    return WithinAreas(ToScreenRect(window_.frameGeometry()), AvailableAreas());
}

bool OnScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowStateChange:
        pending_.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void OnScreenKeeper::keep() {
    const Qt::WindowStates managed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!window_.isVisible() || (window_.windowState() & managed)) return;
    const std::vector<ScreenRect> areas = AvailableAreas();
    const QRect frame = window_.frameGeometry();
    ScreenRect fitted = FitWithinAreas(ToScreenRect(frame), areas);
    if (fitted.width < frame.width() || fitted.height < frame.height()) {
        // Size is the window's own, without the frame; its resize rule keeps the
        // proportions, so the frame may come out smaller still.
        const QSize frameMargins = frame.size() - window_.size();
        window_.resize(QSize(int(fitted.width), int(fitted.height)) - frameMargins);
        fitted = FitWithinAreas(ToScreenRect(window_.frameGeometry()), areas);
    }
    // The position of a top-level window is its frame's.
    const QPoint topLeft(int(fitted.left), int(fitted.top));
    if (topLeft != window_.frameGeometry().topLeft()) window_.move(topLeft);
}

}  // namespace telvane
