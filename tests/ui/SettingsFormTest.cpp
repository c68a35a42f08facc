// A settings window's form: each caption stands on its own field's row and its key
// reaches that field, the keys are unique with OK and Cancel among them or left out,
// Tab follows the rows and then the buttons, OK answers Enter, and only the desktop's
// own OK and Cancel carry its pictures.
#include "screen/ui/SettingsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/MenuCaption.h"

namespace telvane {
namespace {

using testing::ShownCaption;

constexpr SettingsForm::ButtonStyle kKeyedButtons{.accessKeys = true, .desktopIcons = true};
constexpr SettingsForm::ButtonStyle kEnterAndEsc{.accessKeys = false, .desktopIcons = false};

// Captions that contend for the same letters, as a window's do, and rows of all three kinds.
class SettingsFormTest : public ::testing::Test {
protected:
    void Open(SettingsForm::ButtonStyle style) {
        dialog = std::make_unique<QDialog>();
        SettingsForm form(*dialog);
        fields = {
            form.AddCheckBox("Publish", "publish", false),
            form.AddTextBox("Port", "port", "1883"),
            form.AddChoice("Pace", "pace", {"Laps", "Minutes"}, 1),
            form.AddTextBox("Okay name", "name", ""),
            form.AddCheckBox("Can watch", "watch", true),
        };
        buttons = form.Finish("OK", "Cancel", style);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    QFormLayout& Form() const { return *dialog->findChild<QFormLayout*>(); }
    // What names row `row`: its label, or the check box that is the row.
    QWidget* CaptionOf(int row) const {
        if (QLayoutItem* label = Form().itemAt(row, QFormLayout::LabelRole)) return label->widget();
        return Form().itemAt(row, QFormLayout::SpanningRole)->widget();
    }
    static QString TextOf(QWidget* caption) {
        if (auto* box = qobject_cast<QCheckBox*>(caption)) return box->text();
        return qobject_cast<QLabel*>(caption)->text();
    }

    std::unique_ptr<QDialog> dialog;
    std::vector<QWidget*> fields;
    SettingsForm::Buttons buttons{};
};

TEST_F(SettingsFormTest, EachCaptionStandsOnItsFieldsRowAndItsKeyReachesThatField) {
    const std::vector<std::string> captions{"Publish", "Port", "Pace", "Okay name", "Can watch"};
    for (const SettingsForm::ButtonStyle style : {kKeyedButtons, kEnterAndEsc}) {
        SCOPED_TRACE(style.accessKeys ? "buttons keyed" : "buttons on Enter and Esc");
        Open(style);
        ASSERT_EQ(Form().rowCount(), static_cast<int>(fields.size()));
        QList<QKeySequence> keys;
        for (int row = 0; row < Form().rowCount(); ++row) {
            SCOPED_TRACE(captions[row]);
            QWidget* field = fields[row];
            QWidget* caption = CaptionOf(row);
            if (qobject_cast<QCheckBox*>(field)) {
                EXPECT_EQ(caption, field) << "a check box is its own caption";
            } else {
                EXPECT_EQ(Form().itemAt(row, QFormLayout::FieldRole)->widget(), field);
                EXPECT_EQ(qobject_cast<QLabel*>(caption)->buddy(), field);
            }
            EXPECT_EQ(ShownCaption(TextOf(caption)), captions[row]);

            const QKeySequence key = QKeySequence::mnemonic(TextOf(caption));
            ASSERT_FALSE(key.isEmpty());
            EXPECT_FALSE(keys.contains(key)) << "key taken twice";
            keys.append(key);
            QTest::keyClick(dialog.get(), key[0].key(), Qt::AltModifier);
            EXPECT_TRUE(field->hasFocus());
        }
        for (QPushButton* button : {buttons.ok, buttons.cancel}) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            EXPECT_EQ(key.isEmpty(), !style.accessKeys) << button->text().toStdString();
            if (!key.isEmpty()) {
                EXPECT_FALSE(keys.contains(key)) << button->text().toStdString() << ": key taken twice";
                keys.append(key);
            }
        }
        EXPECT_EQ(ShownCaption(buttons.ok->text()), "OK");
        EXPECT_EQ(ShownCaption(buttons.cancel->text()), "Cancel");
    }
}

TEST_F(SettingsFormTest, TabGoesDownTheRowsThenToTheButtonsAndEnterIsOk) {
    Open(kEnterAndEsc);
    fields.front()->setFocus();
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (std::size_t i = 1; i < fields.size() + 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    std::vector<QWidget*> expected = fields;
    // The buttons as the desktop orders them, left to right.
    const bool okFirst = buttons.ok->x() < buttons.cancel->x();
    expected.push_back(okFirst ? buttons.ok : buttons.cancel);
    expected.push_back(okFirst ? buttons.cancel : buttons.ok);
    EXPECT_EQ(visited, expected);

    int oks = 0;
    QObject::connect(buttons.ok, &QPushButton::clicked, [&oks] { ++oks; });
    fields[1]->setFocus();
    QTest::keyClick(fields[1], Qt::Key_Return);
    EXPECT_EQ(oks, 1) << "Enter in a text box is OK";
}

// A desktop that shows pictures on its dialogs' buttons, as some Linux desktops do.
class PicturesOnButtons : public QProxyStyle {
public:
    PicturesOnButtons() : QProxyStyle(QStringLiteral("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST_F(SettingsFormTest, OnlyTheDesktopsOwnButtonsCarryItsPictures) {
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new PicturesOnButtons);
    for (const SettingsForm::ButtonStyle buttonStyle : {kKeyedButtons, kEnterAndEsc}) {
        SCOPED_TRACE(buttonStyle.desktopIcons ? "the desktop's buttons" : "plain buttons");
        Open(buttonStyle);
        EXPECT_EQ(buttons.ok->icon().isNull(), !buttonStyle.desktopIcons);
        EXPECT_EQ(buttons.cancel->icon().isNull(), !buttonStyle.desktopIcons);
    }
    dialog.reset();
    QApplication::setStyle(style);
}

}  // namespace
}  // namespace telvane
