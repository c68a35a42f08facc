// The small window that gives the dashboard's address when the user turns it on: a
// phone or tablet on the same network opens it in its browser. It never blocks the
// panel and closes with OK, Enter or Esc.
#pragma once

#include <QDialog>

#include <string>

#include "screen/core/LanguageTexts.h"

class QLabel;

namespace telvane {

class MainWindow;

class DashboardDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the window over mainWindow, or brings the open one to the front with this
    // address. Returns the window on screen.
    static DashboardDialog* ShowSingle(MainWindow& mainWindow, const LanguageTexts& texts, const std::string& url);

    DashboardDialog(MainWindow& mainWindow, const LanguageTexts& texts);
    void setUrl(const std::string& url);

private:
    QLabel* url_ = nullptr;
};

}  // namespace telvane
