#include "screen/ui/StrategySettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <vector>

#include "screen/ui/AccessKeys.h"
#include "screen/ui/ConnectionNotices.h"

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

QComboBox* ChoiceBox(const std::string& first, const std::string& second, bool secondChosen, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(QString::fromStdString(first));
    box->addItem(QString::fromStdString(second));
    box->setCurrentIndex(secondChosen ? 1 : 0);
    return box;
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

    // The captions and the two buttons share the dialog's access keys.
    std::vector<std::string> captions;
    for (const auto& row : kRows) captions.push_back(texts.*row.caption);
    captions.push_back(texts.ButtonAccept);
    captions.push_back(texts.ButtonCancel);
    const std::vector<std::string> keyed = WithAccessKeys(captions);

    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        QWidget* field = nullptr;
        if (const std::optional<SessionNumber> number = NumberOf(kRows[i].row)) {
            const auto at = static_cast<std::size_t>(*number);
            auto* box = new QLineEdit(QString::fromStdString(current.numbers[at]), this);
            box->setAlignment(Qt::AlignRight);
            numbers_[at] = box;
            numberCaptions_[at] = captions[i];
            field = box;
        } else if (kRows[i].row == Row::Target) {
            field = target_ = ChoiceBox(texts.TextTargetLaps, texts.TextTargetMinutes, current.targetMinutes, this);
        } else {
            field = reference_ = ChoiceBox(texts.TextSessionBest, texts.TextAllTimeBest, current.allTimeBest, this);
        }
        field->setObjectName(QString::fromLatin1(kRows[i].name));
        auto* label = new QLabel(QString::fromStdString(keyed[i]), this);
        label->setBuddy(field);
        form->addRow(label, field);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setText(QString::fromStdString(keyed[std::size(kRows)]));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setText(QString::fromStdString(keyed[std::size(kRows) + 1]));
    // OK stays open on a wrong number, so it does not go through QDialog::accept.
    connect(ok, &QPushButton::clicked, this, &StrategySettingsDialog::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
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
