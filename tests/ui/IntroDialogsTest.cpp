#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/ui/IntroIpDialog.h"
#include "screen/ui/IntroPortDialog.h"
#include "tests/support/RecordingReporter.h"
#include "tests/support/WaitFor.h"

#include <ostream>

// Readable failures for the Qt values compared below.
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace telvane {
namespace {

using testing::RecordingReporter;

LanguageTexts EnglishTexts() {
    LanguageTexts t;
    t.TitleServerData = "Server Data";
    t.TitleClientData = "Client data";
    t.LabelIpAddress = "IP Adress";
    t.LabelPort = "Port";
    t.ButtonAccept = "OK";
    t.MsgIpInvalid =
        "The IP adress is not valid\r\nshould be in the form XXX.XXX.XXX.XXX\r\n"
        "where XXX is a numeric value from 000 to 255";
    t.MsgPortInvalid = "Wrong port number\r\nShould be a number between 0 and 65535";
    return t;
}

const QString kIpMessage =
    "The IP adress is not valid\nshould be in the form XXX.XXX.XXX.XXX\n"
    "where XXX is a numeric value from 000 to 255";
const QString kPortMessage = "Wrong port number\nShould be a number between 0 and 65535";

// A dialog under test with everything it tells the application recorded.
struct Recorded {
    std::unique_ptr<IntroDialog> dialog;
    std::vector<QString> messages;  // "title|text"
    std::vector<QString> ports;
    std::vector<QString> addresses;

    template <class T>
    T& get(const char* name) {
        T* child = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    void PressOk() { get<QPushButton>("Command1").click(); }
};

class IntroDialogsTest : public ::testing::Test {
protected:
    IntroDialogsTest() {
        main.setMenuBar(new QMenuBar);
        main.menuBar()->addMenu("File");
        main.setCentralWidget(new QWidget);
        main.move(120, 90);
        main.resize(640, 480);
        main.show();
    }

    std::unique_ptr<Recorded> Watch(IntroDialog* dialog) {
        auto r = std::make_unique<Recorded>();
        r->dialog.reset(dialog);
        Recorded* raw = r.get();
        dialog->setMessageHook([raw](QWidget*, const QString& title, const QString& text) {
            raw->messages.push_back(title + "|" + text);
        });
        QObject::connect(dialog, &IntroDialog::portAccepted, [raw](const QString& p) { raw->ports.push_back(p); });
        if (auto* ip = qobject_cast<IntroIpDialog*>(dialog)) {
            QObject::connect(ip, &IntroIpDialog::addressEntered,
                             [raw](const QString& a) { raw->addresses.push_back(a); });
        }
        dialog->show();
        return r;
    }

    std::unique_ptr<Recorded> PortDialog(const std::string& port = "1001") {
        return Watch(new IntroPortDialog(texts, port, &main));
    }
    std::unique_ptr<Recorded> IpDialog(const std::string& address = "192.168.000.002",
                                       const std::string& port = "1001") {
        return Watch(new IntroIpDialog(texts, address, port, reporter, &main));
    }

    std::vector<std::unique_ptr<Recorded>> BothDialogs() {
        std::vector<std::unique_ptr<Recorded>> both;
        both.push_back(PortDialog());
        both.push_back(IpDialog());
        return both;
    }

    LanguageTexts texts = EnglishTexts();
    RecordingReporter reporter;
    QMainWindow main;
};

struct Control {
    const char* name;
    int left, top, width, height;  // twips
};

struct LayoutCase {
    const char* dialog;
    int width, height;  // client area, twips
    std::vector<Control> controls;
};

int Pixels(int twips, int dpi) { return qRound(twips * dpi / 1440.0); }

TEST_F(IntroDialogsTest, LaysOutItsControlsInTwips) {
    const LayoutCase cases[] = {
        {"Intro_Port", 3975, 1110,
         {{"Label2", 840, 240, 615, 255}, {"Text2", 840, 480, 615, 285}, {"Command1", 2280, 240, 1215, 615}}},
        {"Intro_IP", 4920, 1125,
         {{"Label1", 600, 240, 1095, 255},
          {"Text1", 300, 480, 1710, 285},
          {"Label2", 2040, 240, 615, 255},
          {"Text2", 2040, 480, 615, 285},
          {"Command1", 3240, 240, 1215, 615}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto r = std::string(c.dialog) == "Intro_Port" ? PortDialog() : IpDialog();
        IntroDialog& d = *r->dialog;
        EXPECT_EQ(d.objectName(), c.dialog);
        const int dx = d.logicalDpiX(), dy = d.logicalDpiY();
        EXPECT_EQ(d.size(), QSize(Pixels(c.width, dx), Pixels(c.height, dy)));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());  // fixed size
        for (const auto& control : c.controls) {
            SCOPED_TRACE(control.name);
            EXPECT_EQ(r->get<QWidget>(control.name).geometry(),
                      QRect(Pixels(control.left, dx), Pixels(control.top, dy), Pixels(control.width, dx),
                            Pixels(control.height, dy)));
        }
    }
}

TEST_F(IntroDialogsTest, IsASmallDialogThatDoesNotBlockTheMainWindow) {
    for (auto& r : BothDialogs()) {
        SCOPED_TRACE(r->dialog->objectName().toStdString());
        const IntroDialog& d = *r->dialog;
        EXPECT_EQ(d.windowType(), Qt::Dialog);
        EXPECT_EQ(d.parentWidget(), &main);  // kept off the task bar
        EXPECT_FALSE(d.isModal());
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
    }
}

TEST_F(IntroDialogsTest, CentresItselfOnTheMainWindowsClientArea) {
    const QWidget& client = *main.centralWidget();
    ASSERT_LT(client.height(), main.height());  // the menu bar is not client area
    for (auto& r : BothDialogs()) {
        SCOPED_TRACE(r->dialog->objectName().toStdString());
        const IntroDialog& d = *r->dialog;
        EXPECT_EQ(d.pos(), QPoint(main.x() + client.width() / 2 - d.width() / 2,
                                  main.y() + client.height() / 2 - d.height() / 2));
    }
}

TEST_F(IntroDialogsTest, StartsWithItsLanguageTextsAndTheCurrentSettings) {
    auto port = PortDialog("1001");
    EXPECT_EQ(port->dialog->windowTitle(), "Server Data");
    EXPECT_EQ(port->get<QLabel>("Label2").text(), "Port");
    EXPECT_EQ(port->get<QLineEdit>("Text2").text(), "1001");
    EXPECT_EQ(port->get<QLineEdit>("Text2").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(port->get<QPushButton>("Command1").text(), "OK");
    EXPECT_TRUE(port->get<QPushButton>("Command1").isDefault());

    auto ip = IpDialog("010.000.000.001", "2002");
    EXPECT_EQ(ip->dialog->windowTitle(), "Client data");
    EXPECT_EQ(ip->get<QLabel>("Label1").text(), "IP Adress");
    EXPECT_EQ(ip->get<QLineEdit>("Text1").text(), "010.000.000.001");
    EXPECT_EQ(ip->get<QLineEdit>("Text1").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(ip->get<QLabel>("Label2").text(), "Port");
    EXPECT_EQ(ip->get<QLineEdit>("Text2").text(), "2002");
    EXPECT_TRUE(ip->get<QPushButton>("Command1").isDefault());
}

TEST_F(IntroDialogsTest, KeepsTheLanguageItWasOpenedWith) {
    auto r = IpDialog("not an address!", "x");
    texts.MsgIpInvalid = "changed";
    texts.MsgPortInvalid = "changed";
    r->PressOk();
    r->get<QLineEdit>("Text1").setText("192.168.000.002");
    r->PressOk();
    EXPECT_EQ(r->messages, (std::vector<QString>{"rFactor Telvane|" + kIpMessage, "rFactor Telvane|" + kPortMessage}));
}

struct OkCase {
    const char* address;  // nullptr: the port dialog
    const char* port;
    std::optional<QString> message;
    std::optional<QString> addressEntered;
    std::optional<QString> portAccepted;
    bool reported;  // Valid_IP reported a group that is no number
};

TEST_F(IntroDialogsTest, OkChecksTheInputAndTellsTheApplication) {
    const OkCase cases[] = {
        {nullptr, "65535", {}, {}, "65535", false},
        {nullptr, " 0080", {}, {}, "80", false},
        {nullptr, "0", kPortMessage, {}, {}, false},  // the system's choice: no client could find it
        {nullptr, "1", {}, {}, "1", false},
        {nullptr, "65536", kPortMessage, {}, {}, false},
        {nullptr, "", kPortMessage, {}, {}, false},
        {nullptr, "80a", kPortMessage, {}, {}, false},
        {"192.168.001.002", "1001", {}, "192.168.001.002", "1001", false},
        {"192.168.  1.  2", " 0080", {}, "192.168.  1.  2", "80", false},
        {"192.168.1.2", "1001", {}, "192.168.001.002", "1001", false},  // typed the ordinary way
        {" 10.0.0.254 ", "1001", {}, "010.000.000.254", "1001", false},
        {"192.168.1.256", "1001", kIpMessage, {}, {}, false},
        {"192.168.1", "1001", kIpMessage, {}, {}, false},
        {"256.000.000.001", "1001", kIpMessage, {}, {}, false},
        {"abc.168.001.002", "1001", kIpMessage, {}, {}, true},
        {"192.168.001.002", "-1", kPortMessage, "192.168.001.002", {}, false},  // the address is taken anyway
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address ? c.address : "(port dialog)") + " / " + c.port);
        reporter.reports.clear();
        auto r = c.address ? IpDialog("000.000.000.000", "1") : PortDialog("1");
        if (c.address) r->get<QLineEdit>("Text1").setText(c.address);
        r->get<QLineEdit>("Text2").setText(c.port);
        r->PressOk();

        std::vector<QString> message, addresses, ports;
        if (c.message) message.push_back("rFactor Telvane|" + *c.message);
        if (c.addressEntered) addresses.push_back(*c.addressEntered);
        if (c.portAccepted) ports.push_back(*c.portAccepted);
        EXPECT_EQ(r->messages, message);
        EXPECT_EQ(r->addresses, addresses);
        EXPECT_EQ(r->ports, ports);
        EXPECT_EQ(r->dialog->isVisible(), !c.portAccepted.has_value());
        EXPECT_EQ(r->get<QLineEdit>("Text2").text(), c.port);  // a refused text stays as typed
        EXPECT_EQ(reporter.reports.size(), c.reported ? 1u : 0u);
    }
}

TEST_F(IntroDialogsTest, TheAddressFieldShowsAWholeAddress) {
    auto r = IpDialog("255.255.255.255", "1001");
    const QLineEdit& box = r->get<QLineEdit>("Text1");
    const int needed = box.fontMetrics().horizontalAdvance(box.text());
    QStyleOptionFrame option;
    option.initFrom(&box);
    const QRect inside = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    EXPECT_LE(needed, inside.width() - 2 * 2) << "the line edit keeps a 2-pixel margin each side";
}

TEST_F(IntroDialogsTest, EnterPressesOk) {
    auto r = PortDialog("2000");
    QLineEdit& box = r->get<QLineEdit>("Text2");
    box.setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_EQ(r->ports, std::vector<QString>{"2000"});
}

TEST_F(IntroDialogsTest, ClosingByTheCloseBoxChangesNothing) {
    for (auto& r : BothDialogs()) {
        SCOPED_TRACE(r->dialog->objectName().toStdString());
        r->dialog->close();
        testing::DrainEvents();
        EXPECT_FALSE(r->dialog->isVisible());
        EXPECT_TRUE(r->ports.empty());
        EXPECT_TRUE(r->addresses.empty());
        EXPECT_TRUE(r->messages.empty());
    }
}

}  // namespace
}  // namespace telvane
