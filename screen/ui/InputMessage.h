// How a dialog tells that what was typed cannot be taken: a message box with the error
// icon and one OK button, titled with the program's name, over the dialog. Tests put a
// recorder in its place.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace telvane {

using MessageHook = std::function<void(QWidget* dialog, const QString& title, const QString& text)>;

// The title every such message has.
QString InputMessageTitle();

// The default hook.
void ShowErrorBox(QWidget* dialog, const QString& title, const QString& text);

}  // namespace telvane
