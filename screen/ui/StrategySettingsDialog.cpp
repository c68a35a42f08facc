#include "screen/ui/StrategySettingsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/SettingsForm.h"

namespace telvane {
namespace {

// The rows in window order; a number's row names its SessionNumber. The object names are
// the settings' keys.
enum class Row { AverageLaps, MarginLaps, Target, TargetAmount, Reference, FileCap };
constexpr struct {
    Row row;
    const char* name;
    std::string LanguageTexts::*caption;
} kRows[] = {
    {Row::AverageLaps, "VoltesMitjana", &LanguageTexts::LabelAverageLaps},
    {Row::MarginLaps, "VoltesMarge", &LanguageTexts::LabelMarginLaps},
    {Row::Target, "Objectiu", &LanguageTexts::LabelTarget},
    {Row::TargetAmount, "QuantitatObjectiu", &LanguageTexts::LabelTargetAmount},
    {Row::Reference, "ReferenciaDelta", &LanguageTexts::LabelDeltaReference},
    {Row::FileCap, "MidaMaximaMB", &LanguageTexts::LabelSessionFileCap},
};

std::optional<SessionNumber> NumberOf(Row row) {
    switch (row) {
        case Row::AverageLaps: return SessionNumber::AverageLaps;
        case Row::MarginLaps: return SessionNumber::MarginLaps;
        case Row::TargetAmount: return SessionNumber::TargetAmount;
        case Row::FileCap: return SessionNumber::FileCapMB;
        case Row::Target:
        case Row::Reference: break;
    }
    return std::nullopt;
}

}  // namespace

StrategySettingsDialog::StrategySettingsDialog(const LanguageTexts& texts, const SessionSettingsInput& current,
                                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      texts_(texts) {
    setObjectName(QStringLiteral("EstrategiaOpcions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QString::fromStdString(texts.ButtonStrategySettings));

    SettingsForm form(*this);
    for (const auto& row : kRows) {
        const std::string& caption = texts.*row.caption;
        if (const std::optional<SessionNumber> number = NumberOf(row.row)) {
            const auto at = static_cast<std::size_t>(*number);
            numbers_[at] = form.AddTextBox(caption, row.name, current.numbers[at]);
            numbers_[at]->setAlignment(Qt::AlignRight);
            numberCaptions_[at] = caption;
        } else if (row.row == Row::Target) {
            target_ = form.AddChoice(caption, row.name, {texts.TextTargetLaps, texts.TextTargetMinutes},
                                     current.targetMinutes ? 1 : 0);
        } else {
            reference_ = form.AddChoice(caption, row.name, {texts.TextSessionBest, texts.TextAllTimeBest},
                                        current.allTimeBest ? 1 : 0);
        }
    }
    // The captions and the two buttons share the dialog's access keys.
    const SettingsForm::Buttons buttons =
        form.Finish(texts.ButtonAccept, texts.ButtonCancel, {.accessKeys = true, .desktopIcons = true});
    // OK stays open on a wrong number, so it does not go through QDialog::accept.
    connect(buttons.ok, &QPushButton::clicked, this, &StrategySettingsDialog::Accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
}

void StrategySettingsDialog::setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

SessionSettingsInput StrategySettingsDialog::input() const {
    SessionSettingsInput input;
    for (std::size_t i = 0; i < kSessionNumberCount; ++i) input.numbers[i] = numbers_[i]->text().toStdString();
    input.targetMinutes = target_->currentIndex() == 1;
    input.allTimeBest = reference_->currentIndex() == 1;
    return input;
}

void StrategySettingsDialog::Accept() {
    const SessionSettingsInput typed = input();
    if (const std::optional<SessionNumber> wrong = FirstInvalid(typed)) {
        const auto at = static_cast<std::size_t>(*wrong);
        const std::string told =
            NoticeText(texts_, &LanguageTexts::MsgSettingOutOfRange, numberCaptions_[at], RangeText(*wrong));
        messageHook_(this, InputMessageTitle(), QString::fromStdString(told));
        numbers_[at]->setFocus();
        numbers_[at]->selectAll();
        return;
    }
    emit settingsAccepted(typed);
    accept();
}

}  // namespace telvane
