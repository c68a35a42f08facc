/*
 * Supplies the shared title and the default error box, whose exec() returns only once it is
 * dismissed.
 */
#include "screen/ui/InputMessage.h"

#include <QMessageBox>

namespace telvane {

QString InputMessageTitle() { return QStringLiteral("rFactor Telvane"); }

void ShowErrorBox(QWidget* dialog, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, dialog);
    box.exec();
}

}  // namespace telvane
