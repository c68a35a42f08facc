/*
 * Builds the common frame of the address dialogs from measurements in twips and handles their OK
 * button. A derived constructor adds its controls through the Add functions and then centres the
 * dialog. A click on OK runs the derived OnOk, which can finish with AcceptPort to check the port,
 * close and announce it. Refusals go through ShowMessage to a replaceable hook, so the checks
 * don't depend on a real message box.
 */
#include "screen/ui/IntroDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include "screen/core/AddressRules.h"

namespace telvane {
namespace {

constexpr int kTwipsPerInch = 1440;

int TwipsToPixels(int twips, int dotsPerInch) {
    // Floating point keeps the fraction for rounding: 4920 twips at 96 dots per inch give 328
    // pixels, 1125 give 75.
    return qRound(static_cast<double>(twips) * dotsPerInch / kTwipsPerInch);
}

}  // namespace

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

IntroDialog::IntroDialog(const LanguageTexts& texts, const std::string& title, int clientWidthTwips,
                         int clientHeightTwips, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      buttonText_(FromUtf8(texts.ButtonAccept)),
      portMessage_(MessageText(texts.MsgPortInvalid)),
      messageHook_(ShowErrorBox) {
    setModal(false);
    setWindowTitle(FromUtf8(title));
    // Only the size matters here, so the position passed is zero. CentreOnMainWindow relies on
    // this size being set already.
    setFixedSize(ToPixels({0, 0, clientWidthTwips, clientHeightTwips}).size());
}

void IntroDialog::setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

QRect IntroDialog::ToPixels(Twips where) const {
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    return QRect(TwipsToPixels(where.left, dpiX), TwipsToPixels(where.top, dpiY),
                 TwipsToPixels(where.width, dpiX), TwipsToPixels(where.height, dpiY));
}

void IntroDialog::AddLabel(const char* name, const std::string& text, Twips where) {
    auto* label = new QLabel(FromUtf8(text), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ToPixels(where));
}

QLineEdit* IntroDialog::AddTextBox(const char* name, const std::string& text, Twips where,
                                   Qt::Alignment alignment) {
    auto* box = new QLineEdit(FromUtf8(text), this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(alignment);
    box->setGeometry(ToPixels(where));
    return box;
}

void IntroDialog::AddOkButton(Twips where) {
    auto* button = new QPushButton(buttonText_, this);
    button->setObjectName(QStringLiteral("Command1"));
    button->setDefault(true);
    button->setGeometry(ToPixels(where));
    // The lambda calls the virtual OnOk at click time, when the derived object is complete.
    connect(button, &QPushButton::clicked, this, [this] { OnOk(); });
}

// Left edge := main window's left + its client width / 2 - own client width / 2;
// the top likewise.
void IntroDialog::CentreOnMainWindow() {
    QWidget* main = parentWidget();
    if (!main) return;
    const auto* mainWindow = qobject_cast<const QMainWindow*>(main);
    const QWidget* client = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : main;
    // With the main window at x 100, a client width of 800 and an own width of 328, the left edge
    // is 100 + 400 - 164 = 336.
    move(main->x() + client->width() / 2 - width() / 2, main->y() + client->height() / 2 - height() / 2);
}

void IntroDialog::AcceptPort(const QLineEdit& portBox) {
    const auto port = CheckPort(portBox.text().toStdString());
    if (!port) return ShowMessage(portMessage_);
    // Closing comes first, so slots called directly by portAccepted find the dialog already
    // closed.
    close();
    emit portAccepted(QString::fromStdString(*port));
}

QString IntroDialog::MessageText(const std::string& text) {
    return FromUtf8(text).remove(QLatin1Char('\r'));
}

void IntroDialog::ShowMessage(const QString& text) {
    messageHook_(this, InputMessageTitle(), text);
}

}  // namespace telvane
