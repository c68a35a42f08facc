// The display program's main window rFactor_Telvane_Form: its controls at their design
// places, the menu bar, the layout table and the resize rule. It holds no program
// logic; the application fills the controls and answers the menu actions.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/ui/LayoutTable.h"
#include "screen/ui/MenuItems.h"
#include "screen/ui/NoticeLabel.h"
#include "screen/ui/StartPosition.h"
#include "screen/ui/Twips.h"

class QAction;
class QLabel;
class QPushButton;

namespace telvane {

class BarWidget;
class OnScreenKeeper;
class PictureBox;
class ClientArea;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Controls by their window numbers; nullptr for a number the window does not have.
    QLabel* label(int number) const;            // Label1 .. Label46 (no Label21)
    QPushButton* command1(int index) const;     // Command1(1) .. Command1(7)
    BarWidget* progressBar(int number) const;   // ProgressBar1 .. ProgressBar4
    QWidget* shape(int number) const;           // Shape1 .. Shape4
    NoticeLabel* connectionNotice() const { return connectionNotice_; }
    PictureBox* image1() const { return image1_; }
    PictureBox* image2() const { return image2_; }
    PictureBox* picture1() const { return picture1_; }
    QWidget* clientArea() const;

    // The item's action; a top-level menu's action carries its caption.
    QAction* menuAction(MenuItem item) const;
    // Sets the item's caption (UTF-8, read as typed: an '&' is shown as such). Every item
    // of the same menu then takes its access key afresh, so the keys stay unique within
    // the menu in any language; the action's text carries the key's '&' mark.
    void setMenuCaption(MenuItem item, std::string_view caption);

    // Greys out every readout, leaving the status line, the connection label and the
    // notice as they are; only a change repaints.
    void setReadoutsStale(bool stale);
    bool readoutsStale() const { return readoutsStale_; }

    TwipsScale twips() const { return TwipsScale::ForWidget(*this); }

    // Window background, and background and text background of the four bars;
    // the colour as 0x00BBGGRR.
    void setBackgroundColor(std::int32_t bgr);

    // The saved position checked against the screens' room for windows (StartPosition.h).
    TwipsPosition checkedStartPosition(TwipsPosition saved) const;
    // In its normal state with its whole frame on the screens: a place worth saving. A
    // maximised window's place is the window manager's, and one off the screens is about
    // to be brought back.
    bool standsOnScreens() const;

    // Records the layout table from the window as it stands; from then on every
    // resize rescales the controls, and the window keeps its proportions between a
    // share of its design size and the room its screen offers. Call once, before the
    // window is shown.
    // The proportion rule measures the window with its menu bar but without the
    // window manager's frame: that frame is known only once the window is on screen
    // and differs between desktops, and counting it would bend the proportions at the
    // first show.
    void recordLayout();
    const LayoutTable& layoutTable() const { return layout_; }

    // Outer frame position in twips.
    void moveToTwips(TwipsPosition position);
    std::int32_t leftTwips() const;
    std::int32_t topTwips() const;

    // Top-left corner, in pixels, that centres a window whose client area has the
    // given size over this window's client area (the address dialogs' rule).
    QPoint centredTopLeft(QSize ownClientSize) const;

signals:
    // The window is closing; the program ends with it.
    void closeRequested();
    void picture1Clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void markAccessKeys(const std::vector<MenuItem>& menu);
    void resizeClientTo(QSize clientSize);
    void applyResizeRule();
    OuterBounds outerBounds() const;
    void rescaleControls();

    ClientArea* client_ = nullptr;
    PictureBox* image1_ = nullptr;
    PictureBox* image2_ = nullptr;
    PictureBox* picture1_ = nullptr;
    NoticeLabel* connectionNotice_ = nullptr;
    std::vector<QWidget*> dimmedWhenStale_;  // greyed out while the readouts are stale
    bool readoutsStale_ = false;
    std::array<QLabel*, 47> labels_{};
    std::array<QPushButton*, 8> buttons_{};
    std::array<BarWidget*, 5> bars_{};
    std::array<QWidget*, 5> shapes_{};
    std::array<QAction*, static_cast<std::size_t>(MenuItem::Count)> actions_{};
    // Captions as shown, without access-key marks; and the items of the menu bar, then
    // of each sub-menu, in menu order.
    std::array<std::string, static_cast<std::size_t>(MenuItem::Count)> captions_{};
    std::vector<std::vector<MenuItem>> menus_;

    // The window's collection of controls, in the order of the layout table.
    struct Member {
        QWidget* widget;
        bool hasFont;  // labels, buttons and bars
    };
    std::vector<Member> collection_;
    LayoutTable layout_;
    int resizeDepth_ = 0;
    OnScreenKeeper* onScreenKeeper_ = nullptr;  // a child
};

}  // namespace telvane
