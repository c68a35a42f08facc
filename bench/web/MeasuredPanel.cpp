/*
 * Runs the program from one timer: each timeout publishes a record, runs the program's own tick
 * and notes when it began, under the dashboard message number it produced.
 */
#include "bench/web/MeasuredPanel.h"

namespace telvane::bench {

MeasuredPanel::MeasuredPanel(const QTemporaryDir& folder, const std::string& name, std::function<void()> afterTick)
    : afterTick_(std::move(afterTick)) {
    app_ = StartProgram(folder, name, {.ScanTime = kPanelTickMs, .Dashboard = true});
    // Without a program the ticker never starts, so Tick can use app_ unchecked.
    if (!app_) return;
    HoldTimer(*app_);
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(kPanelTickMs);
    QObject::connect(&ticker_, &QTimer::timeout, [this] { Tick(); });
    ticker_.start();
}

void MeasuredPanel::Tick() {
    ++ticks_;
    publisher_.PublishNext();
    // Wall clock, since the latency figures subtract this from times stamped in the browser's
    // process.
    const double start =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::uint64_t before = app_->dashboard().seq;
    app_->Timer1_Tick();
    // An unchanged number means no new message, so the tick leaves no entry.
    if (app_->dashboard().seq != before) starts_[app_->dashboard().seq] = start;
    if (afterTick_) afterTick_();
}

}  // namespace telvane::bench
