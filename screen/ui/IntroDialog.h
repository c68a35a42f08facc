// What the two address dialogs share: a small fixed dialog laid out in twips, centred
// on the main window, that never blocks it, with the port box and the OK button. Texts
// are read from the language at construction, so an open dialog keeps its language.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

#include "screen/core/LanguageTexts.h"
#include "screen/ui/InputMessage.h"

class QLabel;
class QLineEdit;

namespace telvane {

class IntroDialog : public QDialog {
    Q_OBJECT

public:
    // Shows one input message (InputMessage.h).
    using MessageHook = telvane::MessageHook;
    void setMessageHook(MessageHook hook);

signals:
    // OK accepted the port; the text is the port written back as decimal ("80").
    void portAccepted(const QString& port);

protected:
    struct Twips {
        int left, top, width, height;
    };

    // The main window (may be null) becomes the parent, so the dialog stays off the
    // task bar and above it.
    IntroDialog(const LanguageTexts& texts, const std::string& title, int clientWidthTwips,
                int clientHeightTwips, QWidget* mainWindow);

    void AddLabel(const char* name, const std::string& text, Twips where);
    QLineEdit* AddTextBox(const char* name, const std::string& text, Twips where, Qt::Alignment alignment);
    void AddOkButton(Twips where);
    void CentreOnMainWindow();

    // The port check on `portBox`: on success the dialog closes and portAccepted
    // follows; otherwise the port message shows and the dialog stays as it is.
    void AcceptPort(const QLineEdit& portBox);
    void ShowMessage(const QString& text);
    // A language message as a message box shows it: its "\r\n" line ends become "\n".
    static QString MessageText(const std::string& text);

private:
    virtual void OnOk() = 0;
    QRect ToPixels(Twips where) const;

    QString buttonText_;
    QString portMessage_;
    MessageHook messageHook_;
};

// UTF-8 settings and language text to Qt.
QString FromUtf8(const std::string& text);

}  // namespace telvane
