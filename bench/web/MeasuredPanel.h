// The panel that the browser benchmarks measure: a display program in this process with
// the dashboard on 127.0.0.1, its own timer held and ticked here every 10 ms just after
// the next record is published, so every tick changes every readout.
#pragma once

#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bench/core/BenchRig.h"

namespace telvane::bench {

inline constexpr int kPanelTickMs = 10;

class MeasuredPanel {
public:
    // The program's settings file is `name`.ini in `folder`; `afterTick` runs at the end
    // of every tick.
    MeasuredPanel(const QTemporaryDir& folder, const std::string& name, std::function<void()> afterTick = {});

    bool ok() const { return app_ && publisher_.ok() && app_->dashboard().server.running(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(app_->dashboard().server.port()) + "/"; }
    void SetDashboard(bool on) {
        if (app_->settings().WebDashboard != on) app_->ToggleDashboard();
    }
    std::size_t ticks() const { return ticks_; }
    // Tick starts by message number, as milliseconds of the system clock.
    const std::map<std::uint64_t, double>& starts() const { return starts_; }
    void ForgetStarts() { starts_.clear(); }

private:
    void Tick();

    RecordPublisher publisher_;
    std::unique_ptr<TelvaneApp> app_;
    QTimer ticker_;
    std::function<void()> afterTick_;
    std::map<std::uint64_t, double> starts_;
    std::size_t ticks_ = 0;
};

}  // namespace telvane::bench
