// The strategy window, opened from the Options menu: the fuel strategy's three lines and
// the live delta with a bar, green while ahead of the reference lap and red behind. It
// shows the lines it is given and computes nothing; the main window stays as designed.
// Its button opens the strategy settings (StrategySettingsDialog).
#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "screen/core/StrategyLines.h"

class QLabel;
class QPushButton;

namespace telvane {

class StrategyWindow : public QWidget {
    Q_OBJECT
public:
    // The delta bar is full at this many seconds either way.
    static constexpr double kDeltaBarSeconds = 2.0;

    explicit StrategyWindow(QWidget* parent = nullptr);

    void setLines(const StrategyLines& lines);
    // The settings button's caption, given its access key.
    void setSettingsCaption(const std::string& caption);

    QPushButton* settingsButton() const { return settingsButton_; }

    QLabel* caption(int row) const { return captions_.at(row); }
    QLabel* value(int row) const { return values_.at(row); }
    // Share of the bar filled, 0 to 1, and whether it shows the car ahead.
    double deltaFill() const { return deltaFill_; }
    bool deltaAhead() const { return deltaAhead_; }

signals:
    void settingsClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect deltaBarRect() const;

    std::array<QLabel*, 4> captions_{};
    std::array<QLabel*, 4> values_{};
    QPushButton* settingsButton_ = nullptr;
    std::string settingsCaption_;
    double deltaFill_ = 0;
    bool deltaAhead_ = false;
    StrategyLines shown_;
};

}  // namespace telvane
