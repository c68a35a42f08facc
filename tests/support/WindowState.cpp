#include "tests/support/WindowState.h"

#include <QWidget>

#include <algorithm>

#include "screen/app/TelvaneApp.h"
#include "screen/ui/BarWidget.h"

namespace telvane::testing {

WindowState MainWindowState(TelvaneApp& app, std::initializer_list<Ctl> except) {
    auto& surface = dynamic_cast<WindowSurface&>(app.surface());
    WindowState state;
    for (int i = 0; i < static_cast<int>(Ctl::DebugLabel1); ++i) {
        const auto control = static_cast<Ctl>(i);
        if (std::find(except.begin(), except.end(), control) != except.end()) continue;
        const QWidget* widget = surface.widget(control);
        if (widget == nullptr) continue;
        std::string shown;
        try {
            shown = surface.text(control);
        } catch (const std::invalid_argument&) {
            // a shape has no text
        }
        shown += widget->isEnabled() ? "|enabled" : "|disabled";
        shown += widget->isHidden() ? "|hidden" : "|shown";
        shown += "|" + widget->palette().color(QPalette::Window).name().toStdString();
        if (const auto* bar = dynamic_cast<const BarWidget*>(widget)) {
            shown += "|" + std::to_string(bar->value()) + "/" + std::to_string(bar->maximum()) + "|" +
                     bar->barColor().name().toStdString() + "|" + bar->backgroundColor().name().toStdString();
        }
        state[i] = shown;
    }
    return state;
}

}  // namespace telvane::testing
