// Runs the event loop until a condition holds or a generous deadline passes, for
// tests on real sockets and windows. The deadline only keeps a broken test from
// hanging; no test measures time with it.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace telvane::testing {

template <class Condition>
bool WaitFor(Condition&& condition, int deadlineMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > deadlineMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets the events already queued run, e.g. to see that a signal does not come twice.
inline void DrainEvents() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace telvane::testing
