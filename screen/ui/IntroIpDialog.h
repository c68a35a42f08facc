// Intro_IP: asks the server's address and port for client mode. OK checks the address
// with Valid_IP and emits addressEntered at once, then checks the port; a valid port
// closes it and emits portAccepted, and the application applies client mode.
#pragma once

#include <string>

#include "screen/core/ErrorReporter.h"
#include "screen/ui/IntroDialog.h"

namespace telvane {

class IntroIpDialog : public IntroDialog {
    Q_OBJECT

public:
    // `reporter` receives Valid_IP's report and must outlive the dialog.
    IntroIpDialog(const LanguageTexts& texts, const std::string& serverAddress,
                  const std::string& connectionPort, ErrorReporter& reporter, QWidget* mainWindow);

signals:
    // The address passed Valid_IP; it becomes the server address even when the port
    // is then refused.
    void addressEntered(const QString& address);

private:
    void OnOk() override;

    ErrorReporter& reporter_;
    QString addressMessage_;
    QLineEdit* addressBox_;
    QLineEdit* portBox_;
};

}  // namespace telvane
