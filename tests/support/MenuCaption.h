// A menu item's caption as the menu shows it: the '&' that marks its access key left out,
// a doubled '&' shown once; and the rule that every item has an access key of its own.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvane::testing {

inline std::string ShownCaption(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        shown += text[i];
    }
    return shown.toStdString();
}

// Every item of the menu bar, and of each of its menus, has an access key, and no two
// items of the same bar or menu share one.
inline void ExpectAccessKeysOfTheirOwn(const QMenuBar& bar) {
    std::vector<QList<QAction*>> menus{bar.actions()};
    for (QAction* top : bar.actions()) {
        if (top->menu() != nullptr) menus.push_back(top->menu()->actions());
    }
    for (const QList<QAction*>& menu : menus) {
        QList<QKeySequence> keys;
        for (QAction* action : menu) {
            if (action->isSeparator()) continue;
            SCOPED_TRACE(action->text().toStdString());
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << "no access key";
            EXPECT_FALSE(keys.contains(key)) << "key taken twice";
            keys.append(key);
        }
    }
}

}  // namespace telvane::testing
