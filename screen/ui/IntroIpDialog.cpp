/*
 * Asks for a server address and a port, prefilled with the values passed in. OK checks them in
 * order and stops at the first refusal, so one click shows at most one message. The address is
 * announced before the port is looked at.
 */
#include "screen/ui/IntroIpDialog.h"

#include <QLineEdit>

#include "screen/core/AddressRules.h"

namespace telvane {

IntroIpDialog::IntroIpDialog(const LanguageTexts& texts, const std::string& serverAddress,
                             const std::string& connectionPort, ErrorReporter& reporter, QWidget* mainWindow)
    : IntroDialog(texts, texts.TitleClientData, 4920, 1125, mainWindow),
      reporter_(reporter),
      addressMessage_(MessageText(texts.MsgIpInvalid)) {
    setObjectName(QStringLiteral("Intro_IP"));
    AddLabel("Label1", texts.LabelIpAddress, {600, 240, 1095, 255});
    // Wide enough for "255.255.255.255" in the dialog's font.
    addressBox_ = AddTextBox("Text1", serverAddress, {300, 480, 1710, 285}, Qt::AlignLeft | Qt::AlignVCenter);
    AddLabel("Label2", texts.LabelPort, {2040, 240, 615, 255});
    portBox_ = AddTextBox("Text2", connectionPort, {2040, 480, 615, 285}, Qt::AlignCenter);
    AddOkButton({3240, 240, 1215, 615});
    CentreOnMainWindow();
}

// An address typed the ordinary way is stored in the padded form, like every other.
void IntroIpDialog::OnOk() {
    std::string address = addressBox_->text().toStdString();
    // When no padded form comes back the typed text stays as it is, and Valid_IP decides on it.
    if (const auto padded = PaddedAddress(address)) address = *padded;
    if (!Valid_IP(address, reporter_)) return ShowMessage(addressMessage_);
    // After a refused port the dialog stays open, so the next OK emits the address again;
    // receivers must accept repeats.
    emit addressEntered(QString::fromStdString(address));
    AcceptPort(*portBox_);
}

}  // namespace telvane
