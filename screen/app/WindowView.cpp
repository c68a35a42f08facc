#include "screen/app/WindowView.h"

#include <QWidget>

#include "screen/ui/BarWidget.h"

namespace telvane {

void ReadWindowView(const WindowSurface& surface, DashboardView& view) {
    for (std::size_t i = 0; i < kDashboardFieldCount; ++i) {
        const DashboardField& field = kDashboardFields[i];
        FieldState& state = view.fields[i];
        const QWidget* widget = surface.widget(field.control);
        if (widget == nullptr) throw std::invalid_argument("no such control");
        if (field.kind != FieldKind::Mark) state.text = surface.text(field.control);
        switch (field.kind) {
            case FieldKind::Text:
                break;
            case FieldKind::Box: {
                const QColor colour = widget->palette().color(QPalette::Window);
                state.colour = {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                                static_cast<std::uint8_t>(colour.blue())};
                break;
            }
            case FieldKind::Bar: {
                const auto& bar = dynamic_cast<const BarWidget&>(*widget);
                state.fill = BarFillFraction(bar.value(), bar.minimum(), bar.maximum());
                break;
            }
            case FieldKind::Light:
                state.on = widget->isEnabled();
                break;
            case FieldKind::Mark:
                state.on = !widget->isHidden();  // the window itself may be hidden
                break;
        }
    }
}

}  // namespace telvane
