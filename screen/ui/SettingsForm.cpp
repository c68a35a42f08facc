#include "screen/ui/SettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screen/ui/AccessKeys.h"

namespace telvane {

SettingsForm::SettingsForm(QDialog& window) : window_(window) {}

void SettingsForm::AddRow(const std::string& caption, const char* name, QWidget* field) {
    field->setObjectName(QString::fromLatin1(name));
    rows_.push_back({caption, field});
}

QLineEdit* SettingsForm::AddTextBox(const std::string& caption, const char* name, const std::string& text) {
    auto* box = new QLineEdit(QString::fromStdString(text), &window_);
    AddRow(caption, name, box);
    return box;
}

QCheckBox* SettingsForm::AddCheckBox(const std::string& caption, const char* name, bool checked) {
    auto* box = new QCheckBox(&window_);
    box->setChecked(checked);
    AddRow(caption, name, box);
    return box;
}

QComboBox* SettingsForm::AddChoice(const std::string& caption, const char* name,
                                   std::initializer_list<std::string> items, int chosen) {
    auto* box = new QComboBox(&window_);
    for (const std::string& item : items) box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(chosen);
    AddRow(caption, name, box);
    return box;
}

SettingsForm::Buttons SettingsForm::Finish(const std::string& ok, const std::string& cancel, ButtonStyle style) {
    std::vector<std::string> captions;
    for (const Row& row : rows_) captions.push_back(row.caption);
    if (style.accessKeys) {
        captions.push_back(ok);
        captions.push_back(cancel);
    }
    const std::vector<std::string> keyed = WithAccessKeys(captions);

    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QString caption = QString::fromStdString(keyed[i]);
        if (auto* box = qobject_cast<QCheckBox*>(rows_[i].field)) {
            box->setText(caption);
            form->addRow(box);
        } else {
            auto* label = new QLabel(caption, &window_);
            label->setBuddy(rows_[i].field);
            form->addRow(label, rows_[i].field);
        }
    }

    auto* buttonBox = new QDialogButtonBox(&window_);
    const auto add = [&](QDialogButtonBox::StandardButton standard, QDialogButtonBox::ButtonRole role,
                         const std::string& text, const char* name) {
        // A standard button takes the desktop's picture; one of a role alone never has any.
        QPushButton* button =
            style.desktopIcons ? buttonBox->addButton(standard) : buttonBox->addButton(QString(), role);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromStdString(text));
        return button;
    };
    const std::size_t rows = rows_.size();
    const Buttons buttons{
        add(QDialogButtonBox::Ok, QDialogButtonBox::AcceptRole, style.accessKeys ? keyed[rows] : ok, "Command1"),
        add(QDialogButtonBox::Cancel, QDialogButtonBox::RejectRole, style.accessKeys ? keyed[rows + 1] : cancel,
            "Command2"),
    };
    buttons.ok->setDefault(true);

    auto* layout = new QVBoxLayout(&window_);
    layout->addLayout(form);
    layout->addWidget(buttonBox);
    return buttons;
}

}  // namespace telvane
