/*
 * Shows the dashboard's address in a non-modal dialog where it can be selected and copied.
 * ShowSingle reuses a visible dialog or builds a new one, then hands it the address in both cases,
 * so a reused dialog shows the latest one. The constructor leaves the address label empty, and the
 * hint, title and button texts stay as they were when the dialog was built.
 */
#include "screen/ui/DashboardDialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screen/ui/MainWindow.h"

namespace telvane {

DashboardDialog* DashboardDialog::ShowSingle(MainWindow& mainWindow, const LanguageTexts& texts,
                                             const std::string& url) {
    DashboardDialog* dialog = nullptr;
    for (DashboardDialog* open : mainWindow.findChildren<DashboardDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A closed dialog may still be among the children until Qt deletes it; being hidden, it is
        // passed over.
        if (open->isVisible()) dialog = open;
    }
    if (dialog == nullptr) {
        dialog = new DashboardDialog(mainWindow, texts);
        // Before the first show the layout has not yet sized the dialog, so it is centred by its
        // size hint. A reused dialog stays where the user moved it.
        dialog->move(mainWindow.centredTopLeft(dialog->sizeHint()));
    }
    dialog->setUrl(url);
    // Changes nothing for a dialog already visible; the two calls after it bring that one to the
    // front.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

DashboardDialog::DashboardDialog(MainWindow& mainWindow, const LanguageTexts& texts)
    : QDialog(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PanellWeb"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowIcon(QIcon(QStringLiteral(":/telvane/Icon.png")));
    setWindowTitle(QString::fromStdString(texts.MenuWebDashboard));

    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QString::fromStdString(texts.MsgDashboardOpen), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    url_ = new QLabel(this);
    url_->setObjectName(QStringLiteral("lblUrl"));
    url_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // to copy it
    url_->setAlignment(Qt::AlignCenter);
    QFont big = url_->font();
    // Scales the font the label already has, so 10 points become 16 and the desktop's own font
    // size still counts.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    url_->setFont(big);
    layout->addWidget(url_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Only the text is replaced; the button keeps its accept role, so the accepted signal below
    // still fires.
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(texts.ButtonAccept));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setLayout(layout);
    setMinimumWidth(380);
}

void DashboardDialog::setUrl(const std::string& url) { url_->setText(QString::fromStdString(url)); }

}  // namespace telvane
