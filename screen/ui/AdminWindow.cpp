/*
 * Lays out a small fixed window whose option buttons write straight into the caller's adminMode.
 * The constructor does all the work: it builds the buttons, connects their group to the variable
 * and then selects the first option. The window keeps no copy of the mode, so a change made to the
 * variable elsewhere does not move the selection.
 */
#include "screen/ui/AdminWindow.h"

#include "screen/ui/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace telvane {
namespace {

QFont Font(const char* family, double pointSize, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace

AdminWindow::AdminWindow(std::int16_t& adminMode, QWidget* parent)
    // No system menu and no minimise, maximise or close button: only a title.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Admin"));
    setWindowTitle(QStringLiteral("Administrar Telvane"));
    const TwipsScale twips = TwipsScale::ForWidget(*this);
    setFixedSize(twips.toPixels(2745, 1365));
    // The captions' face: the TrueType successor of the classic dialog face, else Arial,
    // both narrow enough for "Monitor" beside its option circle.
    QFont face = Font("Microsoft Sans Serif", 8.25);
    face.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial")});
    setFont(face);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips.toPixels(120, 120, 1095, 1095));

    auto* options = new QButtonGroup(this);
    // The position in this array becomes the button's id in the group and the number stored in
    // adminMode, so reordering the captions changes what each one selects. The last caption needs
    // fromUtf8 for its "ç".
    const std::array<QString, 3> captions{QStringLiteral("Local"), QStringLiteral("Monitor"),
                                          QString::fromUtf8("Forçat")};
    for (int index = 0; index < static_cast<int>(captions.size()); ++index) {
        auto* option = new QRadioButton(captions[static_cast<std::size_t>(index)], frame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(index));
        // The tops fall at 240, 480 and 720 twips inside the frame; the last button ends at 975,
        // within the frame's 1095.
        option->setGeometry(twips.toPixels(120, 240 + 240 * index, 855, 255));
        options->addButton(option, index);
    }
    // A change of option reports twice, once for the button switched off and once for the one
    // switched on. Only the second may write: going from 0 to 1, the report for 0 would otherwise
    // store the option just left.
    connect(options, &QButtonGroup::idToggled, this, [&adminMode](int index, bool checked) {
        if (checked) adminMode = static_cast<std::int16_t>(index);
    });

    auto* text = new QLineEdit(QStringLiteral("0"), this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setGeometry(twips.toPixels(1560, 240, 855, 315));
    text->setAlignment(Qt::AlignCenter);
    text->setFont(Font("Arial", 12, true));

    auto* plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("Command1"));
    plus->setGeometry(twips.toPixels(1560, 720, 375, 375));
    plus->setFont(Font("MS Sans Serif", 12, true));
    auto* minus = new QPushButton(QStringLiteral("-"), this);
    minus->setObjectName(QStringLiteral("Command2"));
    minus->setGeometry(twips.toPixels(2040, 720, 375, 375));
    minus->setFont(Font("MS Sans Serif", 12, true));

    // Setting the variable here does not depend on the signal. Checking the button then fires the
    // handler connected above, which stores 0 again; from here on the exclusive group keeps one
    // option checked.
    adminMode = 0;
    options->button(0)->setChecked(true);
}

}  // namespace telvane
