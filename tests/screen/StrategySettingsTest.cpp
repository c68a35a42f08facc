// The strategy settings from the strategy window: what OK takes is stored in the settings
// file and shows at once in the strategy and the delta; a wrong number is told in plain
// words and nothing changes; every caption has an access key of its own in every language.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "screen/ui/LanguageTable.h"
#include "screen/ui/StrategySettingsDialog.h"
#include "screen/ui/StrategyWindow.h"
#include "tests/support/AppFixture.h"

namespace telvane::testing {
namespace {

class StrategySettings : public LapsFixture {
protected:
    // The strategy window open and its settings opened from its button.
    StrategySettingsDialog& OpenSettings() {
        Click(MenuItem::Estrategia);
        app->strategyWindow()->settingsButton()->click();
        StrategySettingsDialog* dialog = app->strategySettings();
        EXPECT_NE(dialog, nullptr);
        dialog->setMessageHook([this](QWidget*, const QString& title, const QString& text) {
            told.push_back((title + ": " + text).toStdString());
        });
        return *dialog;
    }

    static void Type(StrategySettingsDialog& dialog, SessionNumber number, const char* text) {
        QLineEdit* box = dialog.numberBox(number);
        box->clear();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    static void Ok(StrategySettingsDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }

    // Joined mid-lap, laps 5 (3 L) and 6 (2 L), then half of lap 7 down to 44.2 L.
    void DriveTwoLapsAndHalfAnother() {
        Drive(4, 50.3f);
        DriveLap(5, 50.0f, 3.0f);
        DriveLap(6, 47.0f, 2.0f);
        for (int i = 0; i < 5; ++i) Drive(7, 45.0f - 0.2f * static_cast<float>(i));
    }

    std::string Shown(int row) const { return app->strategyWindow()->value(row)->text().toStdString(); }
    double Delta() const { return app->StrategyNow().deltaSeconds.value_or(-99); }

    std::vector<std::string> told;
};

TEST_F(StrategySettings, WhatOkTakesIsStoredAndShownAtOnce) {
    ASSERT_TRUE(Start());
    StrategySettingsDialog& dialog = OpenSettings();
    EXPECT_EQ(dialog.windowTitle().toStdString(), app->texts().ButtonStrategySettings);
    EXPECT_EQ(dialog.numberBox(SessionNumber::AverageLaps)->text(), "5") << "the defaults";
    EXPECT_EQ(dialog.numberBox(SessionNumber::FileCapMB)->text(), "500");
    DriveTwoLapsAndHalfAnother();
    EXPECT_EQ(Shown(0), "2.50L");
    EXPECT_EQ(Shown(1), "16.7");
    EXPECT_EQ(Shown(2), "0.00L");

    // Lap 6 alone, three laps kept back, thirty laps to go.
    Type(dialog, SessionNumber::AverageLaps, "1");
    Type(dialog, SessionNumber::MarginLaps, "3");
    Type(dialog, SessionNumber::TargetAmount, "30");
    Type(dialog, SessionNumber::FileCapMB, "200");
    Ok(dialog);
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_EQ(app->strategySettings(), nullptr) << "OK closed it";

    EXPECT_EQ(Stored("Sessio", "VoltesMitjana"), "1");
    EXPECT_EQ(Stored("Sessio", "VoltesMarge"), "3");
    EXPECT_EQ(Stored("Sessio", "QuantitatObjectiu"), "30");
    EXPECT_EQ(Stored("Sessio", "MidaMaximaMB"), "200");
    EXPECT_EQ(Stored("Sessio", "Objectiu"), "Voltes");
    EXPECT_EQ(Stored("Sessio", "ReferenciaDelta"), "MillorSessio");
    // With no tick since: 44.2 L at 2 L a lap less three; 30 laps less the 200 m of lap 7
    // driven (of lap 6's 450 m) and three more, at 2 L, less the 44.2 L in the tank.
    EXPECT_EQ(Shown(0), "2.00L");
    EXPECT_EQ(Shown(1), "19.1");
    EXPECT_EQ(Shown(2), "20.91L");

    // An hour at lap 6's 125.5 s (as the host timed it) is 28.69 laps; three more, at 2 L,
    // less the 44.2 L in the tank.
    StrategySettingsDialog& minutes = OpenSettings();
    minutes.targetBox()->setCurrentIndex(1);
    Type(minutes, SessionNumber::TargetAmount, "60");
    Ok(minutes);
    EXPECT_EQ(Stored("Sessio", "Objectiu"), "Minuts");
    EXPECT_EQ(Stored("Sessio", "QuantitatObjectiu"), "60");
    EXPECT_EQ(Shown(2), "19.17L");

    // The next run starts with them.
    app.reset();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->settings().StrategyAverageLaps, 1);
    EXPECT_EQ(app->settings().StrategyTarget, "Minuts");
    EXPECT_EQ(OpenSettings().targetBox()->currentIndex(), 1);
}

TEST_F(StrategySettings, TheDeltaSwitchesBetweenTheSessionsBestAndTheAllTimeBest) {
    record.LastLapTime = 0;  // lap times from the panel's clock, so the faster run has the best lap
    tickMs = 50;
    ASSERT_TRUE(Start());
    DriveTwoLapsAndHalfAnother();
    app.reset();  // its laps are written as it ends

    tickMs = 100;
    ASSERT_TRUE(Start());
    StrategySettingsDialog& dialog = OpenSettings();
    DriveTwoLapsAndHalfAnother();
    EXPECT_NEAR(Delta(), 0.0, 0.05) << "lap 7 at lap 6's pace";

    // 200 m into the lap: 0.4 s here, 0.2 s on the first run's best lap.
    dialog.referenceBox()->setCurrentIndex(1);
    Ok(dialog);
    EXPECT_EQ(Stored("Sessio", "ReferenciaDelta"), "MillorHistoric");
    EXPECT_NEAR(Delta(), 0.2, 0.05);
    EXPECT_EQ(app->strategyWindow()->deltaAhead(), false);

    OpenSettings().referenceBox()->setCurrentIndex(0);
    Ok(*app->strategySettings());
    EXPECT_EQ(Stored("Sessio", "ReferenciaDelta"), "MillorSessio");
    EXPECT_NEAR(Delta(), 0.0, 0.05);
}

TEST_F(StrategySettings, AWrongNumberIsToldInPlainWordsAndNothingChanges) {
    const struct Case {
        SessionNumber number;
        const char* typed;
        const char* told;
    } cases[] = {
        {SessionNumber::AverageLaps, "0", "«Vueltas para la media» debe ser un número entero del intervalo 1–50"},
        {SessionNumber::AverageLaps, "", "«Vueltas para la media» debe ser un número entero del intervalo 1–50"},
        {SessionNumber::MarginLaps, "1.5", "«Vueltas de margen» debe ser un número entero del intervalo 0–20"},
        {SessionNumber::MarginLaps, "-1", "«Vueltas de margen» debe ser un número entero del intervalo 0–20"},
        {SessionNumber::TargetAmount, "diez",
         "«Vueltas o minutos por correr» debe ser un número entero del intervalo 1–999"},
        {SessionNumber::TargetAmount, "1000",
         "«Vueltas o minutos por correr» debe ser un número entero del intervalo 1–999"},
        {SessionNumber::FileCapMB, "5",
         "«Tamaño máximo del historial (MB)» debe ser un número entero del intervalo 10–100000"},
        {SessionNumber::FileCapMB, "1e3",
         "«Tamaño máximo del historial (MB)» debe ser un número entero del intervalo 10–100000"},
    };
    ASSERT_TRUE(Start());
    DriveTwoLapsAndHalfAnother();
    const std::string settingsBefore = StoredBytes(settingsPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        told.clear();
        StrategySettingsDialog& dialog = OpenSettings();
        Type(dialog, SessionNumber::MarginLaps, "4");  // a good change beside the wrong one
        Type(dialog, c.number, c.typed);
        Ok(dialog);
        EXPECT_EQ(told, std::vector<std::string>{std::string("rFactor Telvane: ") + c.told});
        EXPECT_EQ(app->strategySettings(), &dialog) << "it stays open";
        EXPECT_EQ(dialog.focusWidget(), dialog.numberBox(c.number)) << "the wrong number, to type again";
        EXPECT_EQ(StoredBytes(settingsPath), settingsBefore);
        EXPECT_EQ(app->settings().StrategyMarginLaps, 1);
        EXPECT_EQ(Shown(1), "16.7");
        dialog.close();
    }
}

TEST_F(StrategySettings, InEveryLanguageEachCaptionHasAnAccessKeyOfItsOwn) {
    ASSERT_TRUE(Start());
    for (const LanguageItem& language : LanguageItems()) {
        SCOPED_TRACE(language.storedValue);
        Click(language.item);
        StrategySettingsDialog& dialog = OpenSettings();
        const LanguageTexts& texts = *FindLanguage(language.storedValue);
        EXPECT_EQ(ShownCaption(app->strategyWindow()->settingsButton()->text()), texts.ButtonStrategySettings);
        EXPECT_FALSE(QKeySequence::mnemonic(app->strategyWindow()->settingsButton()->text()).isEmpty());

        QList<QKeySequence> keys;
        std::vector<std::string> captions;
        const auto keyOf = [&](const QString& text) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            EXPECT_FALSE(key.isEmpty()) << text.toStdString();
            EXPECT_FALSE(keys.contains(key)) << text.toStdString() << ": key taken twice";
            keys.append(key);
            captions.push_back(ShownCaption(text));
        };
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            keyOf(label->text());
            // Its key reaches its field.
            ASSERT_NE(label->buddy(), nullptr);
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, QKeySequence::mnemonic(label->text())[0].key(), Qt::AltModifier);
            EXPECT_TRUE(label->buddy()->hasFocus()) << label->text().toStdString();
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) keyOf(button->text());
        EXPECT_EQ(keys.size(), 8);
        const std::vector<std::string> expected{texts.LabelAverageLaps,    texts.LabelMarginLaps,
                                                texts.LabelTarget,         texts.LabelTargetAmount,
                                                texts.LabelDeltaReference, texts.LabelSessionFileCap,
                                                texts.ButtonAccept,        texts.ButtonCancel};
        EXPECT_EQ(captions, expected);
        EXPECT_EQ(dialog.targetBox()->itemText(1).toStdString(), texts.TextTargetMinutes);
        EXPECT_EQ(dialog.referenceBox()->itemText(1).toStdString(), texts.TextAllTimeBest);
        dialog.close();
    }
}

}  // namespace
}  // namespace telvane::testing
