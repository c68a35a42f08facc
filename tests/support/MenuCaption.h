// A menu item's caption as the menu shows it: the '&' that marks its access key left out,
// a doubled '&' shown once.
#pragma once

#include <QString>

#include <string>

namespace telvane::testing {

inline std::string ShownCaption(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        shown += text[i];
    }
    return shown.toStdString();
}

}  // namespace telvane::testing
