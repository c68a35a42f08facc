// The About window About_rFactor_Telvane: a small fixed dialog over the main window that
// never blocks it. Its texts come from the language current when it opens; closing it
// (OK, Enter, Esc or the close button) deletes it, so the next opening reads them again.
#pragma once

#include "screen/core/LanguageTexts.h"
#include "screen/ui/Twips.h"
#include "screen/ui/WebPage.h"

#include <QDialog>

namespace telvane {

class MainWindow;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the About window centred over mainWindow, or, when one is already open, only
    // brings that one to the front (it keeps the texts it was opened with). The picture
    // opens the community web site through shell. Returns the window on screen.
    static AboutWindow* ShowSingle(MainWindow& mainWindow, const LanguageTexts& texts,
                                   WebPageShell shell = OpenInDesktopBrowser);

    AboutWindow(MainWindow& mainWindow, const LanguageTexts& texts, WebPageShell shell);

    // Adds one line under the design, the window growing by it, or replaces the line
    // added before: where the dashboard in the browser is.
    void setDashboardLine(const std::string& line);

protected:
    // The etched divider: a grey line with a white one under it.
    void paintEvent(QPaintEvent* event) override;

private:
    void AddLabel(const char* name, const std::string& text, QRect where);

    TwipsScale twips_;
    WebPageShell shell_;
};

}  // namespace telvane
