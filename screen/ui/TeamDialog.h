// The team view's settings window (Conexión menu): where the team's broker is, who this
// panel is on it, and whether it publishes its car, watches the team, or both. OK checks
// every value (TeamEntry.h) and names the first one it does not take, in plain words, as
// the address dialogs do; a taken entry goes to the application, which stores it and
// reconnects at once. The password box's text goes only to the application's callback,
// for the secret store; an empty box keeps the stored password.
#pragma once

#include <functional>
#include <string>

#include "screen/core/TeamEntry.h"
#include "screen/ui/IntroDialog.h"

class QCheckBox;
class QLineEdit;

namespace telvane {

class TeamDialog : public IntroDialog {
    Q_OBJECT

public:
    // Puts a checked entry into effect; `password` is empty when the box was left
    // empty. False when the password could not be stored: the window says so and stays.
    using Apply = std::function<bool(const TeamEntry& entry, const std::string& password)>;

    TeamDialog(const LanguageTexts& texts, const TeamEntry& current, Apply apply, QWidget* mainWindow);

    TeamEntry entry() const;

private:
    void OnOk() override;
    QLineEdit* BoxOf(TeamEntryFault fault) const;
    QString FaultText(TeamEntryFault fault) const;

    const LanguageTexts texts_;
    Apply apply_;
    QCheckBox* publish_;
    QCheckBox* watch_;
    QLineEdit* team_;
    QLineEdit* car_;
    QLineEdit* host_;
    QLineEdit* port_;
    QCheckBox* tls_;
    QLineEdit* caFile_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLineEdit* liveHz_;
    QLineEdit* staleSeconds_;
};

}  // namespace telvane
