// The About window: design geometry, texts of the language current at opening, one
// window at a time, Enter and Esc close it, centred over the main window, and its
// picture opens the community site only.
#include "screen/ui/AboutWindow.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MainWindow.h"
#include "screen/ui/PictureBox.h"
#include "screen/ui/WebAddresses.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <string>
#include <vector>

namespace telvane {
namespace {

// main_ is the parent of every About window opened here, so the helpers find the windows among its
// children. opened_ collects the addresses the window asks to open.
class AboutWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        // findChildren() returns a list of its own, so deleting while looping is fine. Deleting
        // here also matters for lifetime: opened_ is destroyed before main_, and windows left to
        // main_ would outlive the list their callback writes to.
        for (AboutWindow* about : main_.findChildren<AboutWindow*>()) delete about;
    }

    // The language must be in the table, since the result of FindLanguage() is dereferenced
    // unchecked. The callback stands in for the browser: it notes the address and reports success.
    AboutWindow* open(const char* language) {
        return AboutWindow::ShowSingle(main_, *FindLanguage(language), [this](const QUrl& url) {
            opened_.push_back(url.toString().toStdString());
            return true;
        });
    }

    // A closed window remains a child of main_ until its deferred deletion runs, so children are
    // filtered by visibility.
    std::vector<AboutWindow*> visibleWindows() const {
        std::vector<AboutWindow*> visible;
        for (AboutWindow* about : main_.findChildren<AboutWindow*>()) {
            if (about->isVisible()) visible.push_back(about);
        }
        return visible;
    }

    static QString text(const AboutWindow& about, const char* label) {
        return about.findChild<QLabel*>(label)->text();
    }

    // Closing only posts the deletion, which normally waits for the event loop. No loop runs in
    // these tests, so the posted deletions of all objects are carried out here.
    static void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    MainWindow main_;
    std::vector<std::string> opened_;
};

TEST_F(AboutWindowTest, ControlsSitAtTheirDesignPlaces) {
    const AboutWindow* about = open("English");
    const TwipsScale twips = main_.twips();
    struct Placed {
        const char* name;
        int left, top, width, height;
    };
    // Places are in twips, 1440 to the inch. At 96 dpi 15 twips make a pixel, so the picture's
    // width of 1560 becomes 104.
    const Placed design[] = {
        {"Picture1", 120, 120, 1560, 765},   {"lblTitle", 2040, 360, 3645, 480},
        {"lblDescription", 330, 1080, 5445, 570}, {"cmdOK", 4320, 1920, 1500, 465},
        {"lblDisclaimer", 240, 2040, 3870, 225},
    };
    for (const Placed& control : design) {
        SCOPED_TRACE(control.name);
        const QWidget* widget = about->findChild<QWidget*>(control.name);
        // Must stop the test on null, because the next lines dereference the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), twips.toPixels(control.left, control.top, control.width, control.height));
        // Guards against controls cut off at the edge: cmdOK, for instance, ends at 4320 + 1500 =
        // 5820 of the 6150 twips available.
        EXPECT_TRUE(about->rect().contains(widget->geometry()));
    }
}

TEST_F(AboutWindowTest, IsAFixedNonBlockingDialogWithoutMinimiseOrMaximise) {
    const AboutWindow* about = open("English");
    const QSize size = main_.twips().toPixels(6150, 2595);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(about->minimumSize(), size);
    EXPECT_EQ(about->maximumSize(), size);
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->parentWidget(), &main_);  // owned by the main window: no task-bar entry
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about->windowIcon().isNull());
}

TEST_F(AboutWindowTest, FixedTextsStayAndTitleIsDrawnAsDesigned) {
    // Opened in German on purpose: the title and the button text must come out the same as in any
    // other language.
    const AboutWindow* about = open("Deutsch");
    const auto* title = about->findChild<QLabel*>("lblTitle");
    EXPECT_EQ(title->text(), "rFactor Telvane V1 Norva");
    EXPECT_EQ(title->font().family(), "Comic Sans MS");
    // 15.75 needs pointSizeF(), since pointSize() gives whole points only.
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 15.75);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0xC0, 0x40, 0x00));
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(about->findChild<QPushButton*>("cmdOK")->text(), "OK");
    EXPECT_TRUE(about->findChild<QPushButton*>("cmdOK")->isDefault());
    const auto* picture = about->findChild<PictureBox*>("Picture1");
    // The image's own pixels, independent of the box that shows it, which is about 104 by 51
    // pixels at 96 dpi.
    EXPECT_EQ(picture->picture().size(), QSize(280, 142));
    EXPECT_EQ(picture->cursor().shape(), Qt::WhatsThisCursor);
}

TEST_F(AboutWindowTest, ShowsTheTextsOfTheLanguageAtOpening) {
    for (const char* language : {"Español", "Francais", "Dutch"}) {
        SCOPED_TRACE(language);
        const LanguageTexts& texts = *FindLanguage(language);
        AboutWindow* about = open(language);
        EXPECT_EQ(about->windowTitle().toStdString(), texts.AboutTitle);
        EXPECT_EQ(text(*about, "lblDescription").toStdString(), texts.AboutDescription);
        EXPECT_EQ(text(*about, "lblDisclaimer").toStdString(), texts.AboutCredit);
        // The window must be gone before the next pass; otherwise open() would return it again,
        // still with the previous language's texts.
        about->close();
        deleteClosedWindows();
    }
}

TEST_F(AboutWindowTest, OpeningAgainRaisesTheOpenWindowWithItsOwnTexts) {
    AboutWindow* first = open("English");
    AboutWindow* second = open("Italiano");
    EXPECT_EQ(second, first);
    EXPECT_EQ(visibleWindows().size(), 1u);
    // The second call asked for Italian, but an open window keeps the language it was opened with.
    EXPECT_EQ(first->windowTitle(), "About rFactor Telvane");

    first->close();
    deleteClosedWindows();
    EXPECT_TRUE(main_.findChildren<AboutWindow*>().isEmpty());  // unloaded on close
    const AboutWindow* third = open("Italiano");
    EXPECT_EQ(third->windowTitle(), "Informazioni su rFactor Telvane");
    EXPECT_EQ(visibleWindows().size(), 1u);
}

TEST_F(AboutWindowTest, EnterEscAndOkCloseIt) {
    struct Case {
        const char* how;
        // A plain function pointer suffices, because none of the lambdas below captures anything.
        void (*close)(AboutWindow&);
    };
    const Case cases[] = {
        {"Enter", [](AboutWindow& about) {
             // The key goes to the dialog itself, not to a focused child, so its own handling of
             // Enter and Esc is tested. sendEvent() returns after delivery, so the result can be
             // checked at once.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(&about, &key);
         }},
        {"Esc", [](AboutWindow& about) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&about, &key);
         }},
        {"OK", [](AboutWindow& about) { about.findChild<QPushButton*>("cmdOK")->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AboutWindow* about = open("English");
        // Without this, a window that never appeared would pass the check after closing.
        ASSERT_TRUE(about->isVisible());
        c.close(*about);
        EXPECT_FALSE(about->isVisible());
        deleteClosedWindows();
        EXPECT_TRUE(main_.findChildren<AboutWindow*>().isEmpty());
    }
}

TEST_F(AboutWindowTest, IsCentredOverTheMainWindowsClientArea) {
    // Away from the origin, so a position that ignored the main window's place would not match.
    main_.move(130, 90);
    main_.show();
    const AboutWindow* about = open("English");
    const QWidget* client = main_.clientArea();
    // Half of an odd difference in width falls between two pixels; the tolerance of 1 accepts
    // rounding either way.
    EXPECT_NEAR(about->x(), main_.x() + client->width() / 2.0 - about->width() / 2.0, 1.0);
    EXPECT_NEAR(about->y(), main_.y() + client->height() / 2.0 - about->height() / 2.0, 1.0);
}

TEST_F(AboutWindowTest, PictureClickOpensTheCommunitySiteOnly) {
    AboutWindow* about = open("English");
    auto* picture = about->findChild<PictureBox*>("Picture1");
    const QPointF inside(10, 10);
    // In Qt the buttons argument is the state after the event: left is down for the press, none
    // for the release.
    QMouseEvent press(QEvent::MouseButtonPress, inside, picture->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, picture->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QApplication::sendEvent(picture, &release);
    // Comparing the whole list also shows that one click opens the address just once.
    EXPECT_EQ(opened_, std::vector<std::string>{std::string(kCommunityWebSite)});

    opened_.clear();
    about->findChild<QLabel*>("lblTitle")->setFocus();
    // sendEvent() delivers to the given receiver whatever position the event carries, so the
    // picture's events can be reused on the title.
    QApplication::sendEvent(about->findChild<QLabel*>("lblTitle"), &press);
    QApplication::sendEvent(about->findChild<QLabel*>("lblTitle"), &release);
    EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace telvane
