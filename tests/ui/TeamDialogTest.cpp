// The team settings window: its captions in every language, each value's with an access
// key of its own (OK and Cancel answer Enter and Esc); the values it refuses, named in plain words, with nothing applied; a taken
// entry and the typed password handed over once, and a password box that hides its text
// and shows its hint whole in every language.
#include "screen/ui/TeamDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "screen/ui/LanguageTable.h"
#include "screen/ui/PlaceholderRoom.h"
#include "tests/support/MenuCaption.h"

namespace telvane {
namespace {

using testing::ShownCaption;

TeamEntry Watching() {
    TeamEntry e;
    e.watch = true;
    e.team = "Blue";
    e.host = "127.0.0.1";
    e.port = "1883";
    e.liveHz = "5";
    e.staleSeconds = "5";
    return e;
}

class TeamDialogTest : public ::testing::Test {
protected:
    TeamDialog& Open(const LanguageTexts& texts, bool storeWorks = true) {
        dialog = new TeamDialog(texts, Watching(), [this, storeWorks](const TeamEntry& entry, const std::string& password) {
            applied.push_back({entry, password});
            return storeWorks;
        }, nullptr);
        dialog->setMessageHook([this](QWidget*, const QString&, const QString& text) { messages.push_back(text.toStdString()); });
        dialog->show();
        return *dialog;
    }
    QLineEdit* Box(const char* name) const { return dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void Ok() const { dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }

    void TearDown() override { delete dialog.data(); }

    struct Applied {
        TeamEntry entry;
        std::string password;
    };
    QPointer<TeamDialog> dialog;
    std::vector<Applied> applied;
    std::vector<std::string> messages;
};

TEST_F(TeamDialogTest, EveryLanguageCaptionsTheWindowWithAKeyOfItsOwnForEachValue) {
    for (const LanguageItem& language : LanguageItems()) {
        SCOPED_TRACE(language.storedValue);
        const LanguageTexts& t = *FindLanguage(language.storedValue);
        TeamDialog& window = Open(t);
        EXPECT_EQ(window.windowTitle().toStdString(), t.MenuTeam);

        std::vector<std::string> shown;
        QList<QKeySequence> keys;
        const auto take = [&](const QString& text) {
            shown.push_back(ShownCaption(text));
            const QKeySequence key = QKeySequence::mnemonic(text);
            EXPECT_FALSE(key.isEmpty()) << text.toStdString() << ": no access key";
            EXPECT_FALSE(keys.contains(key)) << text.toStdString() << ": key taken twice";
            keys.append(key);
        };
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) take(box->text());
        for (QLabel* label : window.findChildren<QLabel*>()) {
            take(label->text());
            EXPECT_NE(label->buddy(), nullptr) << "the key moves to the label's box";
        }
        for (QPushButton* button : window.findChildren<QPushButton*>()) shown.push_back(button->text().toStdString());
        for (const std::string* caption :
             {&t.LabelTeamPublish, &t.LabelTeamWatch, &t.TitleTeam, &t.LabelTeamCar, &t.LabelTeamBroker, &t.LabelPort,
              &t.LabelTeamTls, &t.LabelTeamCaFile, &t.LabelTeamUser, &t.LabelTeamPassword, &t.LabelTeamLiveHz,
              &t.LabelTeamStaleSeconds, &t.ButtonAccept, &t.ButtonCancel}) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), *caption), shown.end()) << *caption;
        }
        EXPECT_EQ(shown.size(), 14u);
        delete dialog.data();
    }
}

TEST_F(TeamDialogTest, RefusedValuesAreNamedAndNothingIsApplied) {
    const LanguageTexts& en = *FindLanguage("English");
    const struct {
        const char* box;
        const char* value;
        std::string message;
    } cases[] = {
        {"txtEquip", "Blue/Red", "Team: 1 to 32 characters, no / + # and no space at either end"},
        {"txtServidor", "", en.MsgTeamBrokerMissing},
        {"txtPort", "70000", "Wrong port number\nShould be a number between 1 and 65535"},
        {"txtHz", "25", en.MsgTeamLiveHzInvalid},
        {"txtCaducitat", "0", en.MsgTeamStaleInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Open(en);
        Box(c.box)->setText(QString::fromUtf8(c.value));
        Box("txtContrasenya")->setText(QStringLiteral("secret"));
        messages.clear();
        Ok();
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(applied.empty());
        ASSERT_TRUE(dialog) << "the window stays";
        EXPECT_EQ(Box("txtContrasenya")->text(), QStringLiteral("secret")) << "kept for the next try";
        delete dialog.data();
    }
    Open(en);
    dialog->findChild<QCheckBox*>(QStringLiteral("chkPublica"))->setChecked(true);
    Ok();
    EXPECT_EQ(messages.back(), "Car: 1 to 32 characters, no / + # and no space at either end") << "a publisher names its car";
}

TEST_F(TeamDialogTest, ATakenEntryGoesOnceWithThePasswordAndTheWindowCloses) {
    Open(*FindLanguage("English"));
    QLineEdit* password = Box("txtContrasenya");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password->text().isEmpty()) << "the stored password is never shown";
    Box("txtHz")->setText(QStringLiteral("12"));
    password->setText(QStringLiteral("pa ss"));
    Ok();
    ASSERT_EQ(applied.size(), 1u);
    TeamEntry expected = Watching();
    expected.liveHz = "12";
    EXPECT_EQ(applied[0].entry, expected);
    EXPECT_EQ(applied[0].password, "pa ss");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(TeamDialogTest, APasswordThatCannotBeStoredIsSaidAndTheWindowStays) {
    const LanguageTexts& ca = *FindLanguage("Català");
    Open(ca, false);
    Box("txtContrasenya")->setText(QStringLiteral("x"));
    Ok();
    EXPECT_EQ(messages, std::vector<std::string>{ca.MsgTeamPasswordNotStored});
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Box("txtContrasenya")->text().isEmpty()) << "typed again, not kept";
}

TEST_F(TeamDialogTest, EveryLanguageShowsThePasswordHintWholeAndWidensTheBoxOnlyWhereItMust) {
    for (const LanguageItem& language : LanguageItems()) {
        SCOPED_TRACE(language.storedValue);
        Open(*FindLanguage(language.storedValue));
        QApplication::processEvents();
        const QLineEdit& password = *Box("txtContrasenya");
        const int needed = password.fontMetrics().horizontalAdvance(password.placeholderText());
        EXPECT_LE(needed, PlaceholderRoom(password, password.width())) << password.placeholderText().toStdString();
        if (needed <= PlaceholderRoom(password, password.sizeHint().width())) {
            EXPECT_EQ(password.minimumWidth(), 0) << "a hint that fits leaves the window as it was";
        }
        delete dialog.data();
    }
}

}  // namespace
}  // namespace telvane
