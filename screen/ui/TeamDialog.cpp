#include "screen/ui/TeamDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>
#include <vector>

#include "screen/ui/AccessKeys.h"

namespace telvane {
namespace {

QLineEdit* TextBox(QWidget* parent, const char* name, const std::string& text) {
    auto* box = new QLineEdit(FromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, bool checked) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

}  // namespace

TeamDialog::TeamDialog(const LanguageTexts& texts, const TeamEntry& current, Apply apply, QWidget* mainWindow)
    : IntroDialog(texts, texts.MenuTeam, 0, 0, mainWindow), texts_(texts), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("Equip"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);  // Esc hides without closing

    publish_ = CheckBox(this, "chkPublica", current.publish);
    watch_ = CheckBox(this, "chkMira", current.watch);
    team_ = TextBox(this, "txtEquip", current.team);
    car_ = TextBox(this, "txtCotxe", current.car);
    host_ = TextBox(this, "txtServidor", current.host);
    port_ = TextBox(this, "txtPort", current.port);
    tls_ = CheckBox(this, "chkTLS", current.tls);
    caFile_ = TextBox(this, "txtCA", current.caFile);
    user_ = TextBox(this, "txtUsuari", current.user);
    password_ = TextBox(this, "txtContrasenya", {});
    password_->setEchoMode(QLineEdit::Password);
    password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    password_->setPlaceholderText(FromUtf8(texts.TextTeamPasswordKept));
    liveHz_ = TextBox(this, "txtHz", current.liveHz);
    staleSeconds_ = TextBox(this, "txtCaducitat", current.staleSeconds);

    auto* buttons = new QDialogButtonBox(this);
    // OK and Cancel answer Enter and Esc: fourteen captions would run short of letters.
    QPushButton* ok = buttons->addButton(FromUtf8(texts.ButtonAccept), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(FromUtf8(texts.ButtonCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    // Every value's caption, in the window's order, takes an access key of its own; a
    // label's key moves to its box.
    struct Row {
        const std::string& caption;
        QWidget* field;  // the box a label names, or the check box itself
    };
    const Row rows[] = {
        {texts.LabelTeamPublish, publish_},    {texts.LabelTeamWatch, watch_},
        {texts.TitleTeam, team_},              {texts.LabelTeamCar, car_},
        {texts.LabelTeamBroker, host_},        {texts.LabelPort, port_},
        {texts.LabelTeamTls, tls_},            {texts.LabelTeamCaFile, caFile_},
        {texts.LabelTeamUser, user_},          {texts.LabelTeamPassword, password_},
        {texts.LabelTeamLiveHz, liveHz_},      {texts.LabelTeamStaleSeconds, staleSeconds_},
    };
    std::vector<std::string> captions;
    for (const Row& row : rows) captions.push_back(row.caption);
    const std::vector<std::string> keyed = WithAccessKeys(captions);

    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const QString caption = FromUtf8(keyed[i]);
        if (auto* box = qobject_cast<QCheckBox*>(rows[i].field)) {
            box->setText(caption);
            form->addRow(box);
        } else {
            auto* label = new QLabel(caption, this);
            label->setBuddy(rows[i].field);
            form->addRow(label, rows[i].field);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreOnMainWindow();
}

TeamEntry TeamDialog::entry() const {
    TeamEntry e;
    e.publish = publish_->isChecked();
    e.watch = watch_->isChecked();
    e.team = team_->text().toStdString();
    e.car = car_->text().toStdString();
    e.host = host_->text().toStdString();
    e.port = port_->text().toStdString();
    e.tls = tls_->isChecked();
    e.caFile = caFile_->text().toStdString();
    e.user = user_->text().toStdString();
    e.liveHz = liveHz_->text().toStdString();
    e.staleSeconds = staleSeconds_->text().toStdString();
    return e;
}

void TeamDialog::OnOk() {
    const TeamEntry taken = entry();
    if (const TeamEntryFault fault = CheckTeamEntry(taken); fault != TeamEntryFault::None) {
        BoxOf(fault)->setFocus();
        return ShowMessage(FaultText(fault));
    }
    const std::string password = password_->text().toStdString();
    password_->clear();
    if (!apply_(taken, password)) return ShowMessage(FromUtf8(texts_.MsgTeamPasswordNotStored));
    close();
}

QLineEdit* TeamDialog::BoxOf(TeamEntryFault fault) const {
    switch (fault) {
    case TeamEntryFault::TeamName: return team_;
    case TeamEntryFault::CarName: return car_;
    case TeamEntryFault::Broker: return host_;
    case TeamEntryFault::Port: return port_;
    case TeamEntryFault::UserInTheClear: return user_;
    case TeamEntryFault::LiveHz: return liveHz_;
    case TeamEntryFault::StaleSeconds:
    case TeamEntryFault::None: break;
    }
    return staleSeconds_;
}

QString TeamDialog::FaultText(TeamEntryFault fault) const {
    switch (fault) {
    case TeamEntryFault::TeamName: return FromUtf8(texts_.MsgTeamNameInvalid).replace(QStringLiteral("%1"), FromUtf8(texts_.TitleTeam));
    case TeamEntryFault::CarName: return FromUtf8(texts_.MsgTeamNameInvalid).replace(QStringLiteral("%1"), FromUtf8(texts_.LabelTeamCar));
    case TeamEntryFault::Broker: return FromUtf8(texts_.MsgTeamBrokerMissing);
    case TeamEntryFault::Port: return MessageText(texts_.MsgPortInvalid);
    case TeamEntryFault::UserInTheClear: return FromUtf8(texts_.MsgTeamUserNeedsTls);
    case TeamEntryFault::LiveHz: return FromUtf8(texts_.MsgTeamLiveHzInvalid);
    case TeamEntryFault::StaleSeconds:
    case TeamEntryFault::None: break;
    }
    return FromUtf8(texts_.MsgTeamStaleInvalid);
}

}  // namespace telvane
