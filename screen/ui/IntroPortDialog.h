// Intro_Port: asks the port a server listens on. OK with a valid port closes it and
// emits portAccepted; the application then stores the port and applies server mode.
#pragma once

#include <string>

#include "screen/ui/IntroDialog.h"

namespace telvane {

class IntroPortDialog : public IntroDialog {
    Q_OBJECT

public:
    IntroPortDialog(const LanguageTexts& texts, const std::string& connectionPort, QWidget* mainWindow);

private:
    void OnOk() override;

    QLineEdit* portBox_;
};

}  // namespace telvane
