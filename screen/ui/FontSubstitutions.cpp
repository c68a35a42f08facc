#include "screen/ui/FontSubstitutions.h"

#include <QFont>
#include <QStringList>

namespace telvane {

void InstallFontSubstitutions() {
    // First choice from Debian's font packages, then what a Windows machine has.
    QFont::insertSubstitutions("Bombardier", {"Roboto Condensed", "Arial Narrow", "DejaVu Sans Condensed"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"DejaVu Sans", "Microsoft Sans Serif"});
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue"});
}

}  // namespace telvane
