// The strategy window, opened from the Options menu: the fuel strategy's three lines and
// the live delta with a bar, green while ahead of the reference lap and red behind. It
// shows the lines it is given and computes nothing; the main window stays as designed.
// Its button opens the strategy settings (StrategySettingsDialog). While the readouts are
// not current its figures and bar are greyed out as the main window's are. It opens
// beside the main window the first time and stays where the user puts it after that.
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
    void setStale(bool stale);
    bool stale() const { return stale_; }

    // Shows the window and brings it forward; the first time, beside `owner`'s frame.
    void openBeside(const QWidget& owner);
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
    void moveBeside(const QWidget& owner);

    std::array<QLabel*, 4> captions_{};
    std::array<QLabel*, 4> values_{};
    QPushButton* settingsButton_ = nullptr;
    std::string settingsCaption_;
    double deltaFill_ = 0;
    bool deltaAhead_ = false;
    bool stale_ = false;
    bool placed_ = false;
    StrategyLines shown_;
};

}  // namespace telvane
