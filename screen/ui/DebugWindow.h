// The debug window Depuracio: diagnostic lines of the readings cycle and the last
// error line of the error reporter.
#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace telvane {

class DebugWindow : public QWidget {
    Q_OBJECT
public:
    explicit DebugWindow(QWidget* parent = nullptr);

    // Label1 .. Label9, Label20, Label21; nullptr for any other number.
    QLabel* label(int number) const;

private:
    std::array<QLabel*, 22> labels_{};
};

}  // namespace telvane
