// The strategy settings, opened from the strategy window: the laps the fuel average
// takes, the margin, the target and its amount, the lap the delta runs against and the
// session file's cap. OK with every number within its range closes it and emits
// settingsAccepted; a number out of range is told in a message box and the dialog stays,
// that box focused. Every caption and button has an access key of its own. It never
// blocks the panel; its texts are those of the language it was opened in.
#pragma once

#include <QDialog>

#include <array>

#include "screen/core/LanguageTexts.h"
#include "screen/core/SessionSettingsInput.h"
#include "screen/ui/InputMessage.h"

class QComboBox;
class QLineEdit;

namespace telvane {

class StrategySettingsDialog : public QDialog {
    Q_OBJECT
public:
    StrategySettingsDialog(const LanguageTexts& texts, const SessionSettingsInput& current, QWidget* parent);

    void setMessageHook(MessageHook hook);
    // The values as they stand in the dialog.
    SessionSettingsInput input() const;

    QLineEdit* numberBox(SessionNumber number) const { return numbers_.at(static_cast<std::size_t>(number)); }
    QComboBox* targetBox() const { return target_; }
    QComboBox* referenceBox() const { return reference_; }

    // What OK does.
    void Accept();

signals:
    void settingsAccepted(const telvane::SessionSettingsInput& input);

private:
    std::array<QLineEdit*, kSessionNumberCount> numbers_{};
    std::array<std::string, kSessionNumberCount> numberCaptions_;
    QComboBox* target_ = nullptr;
    QComboBox* reference_ = nullptr;
    LanguageTexts texts_;  // of the language it opened in
    MessageHook messageHook_ = ShowErrorBox;
};

}  // namespace telvane
