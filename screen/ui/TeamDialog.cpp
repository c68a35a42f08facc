#include "screen/ui/TeamDialog.h"

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "screen/ui/PlaceholderRoom.h"
#include "screen/ui/SettingsForm.h"

namespace telvane {

TeamDialog::TeamDialog(const LanguageTexts& texts, const TeamEntry& current, Apply apply, QWidget* mainWindow)
    : IntroDialog(texts, texts.MenuTeam, 0, 0, mainWindow), texts_(texts), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("Equip"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);  // Esc hides without closing

    // Every value's caption, in the window's order, takes an access key of its own.
    SettingsForm form(*this);
    publish_ = form.AddCheckBox(texts.LabelTeamPublish, "chkPublica", current.publish);
    watch_ = form.AddCheckBox(texts.LabelTeamWatch, "chkMira", current.watch);
    team_ = form.AddTextBox(texts.TitleTeam, "txtEquip", current.team);
    car_ = form.AddTextBox(texts.LabelTeamCar, "txtCotxe", current.car);
    host_ = form.AddTextBox(texts.LabelTeamBroker, "txtServidor", current.host);
    port_ = form.AddTextBox(texts.LabelPort, "txtPort", current.port);
    tls_ = form.AddCheckBox(texts.LabelTeamTls, "chkTLS", current.tls);
    caFile_ = form.AddTextBox(texts.LabelTeamCaFile, "txtCA", current.caFile);
    user_ = form.AddTextBox(texts.LabelTeamUser, "txtUsuari", current.user);
    password_ = form.AddTextBox(texts.LabelTeamPassword, "txtContrasenya", {});
    password_->setEchoMode(QLineEdit::Password);
    password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    password_->setPlaceholderText(FromUtf8(texts.TextTeamPasswordKept));
    WidenForPlaceholder(*password_);  // the hint is all the box shows
    liveHz_ = form.AddTextBox(texts.LabelTeamLiveHz, "txtHz", current.liveHz);
    staleSeconds_ = form.AddTextBox(texts.LabelTeamStaleSeconds, "txtCaducitat", current.staleSeconds);

    // OK and Cancel answer Enter and Esc: fourteen captions would run short of letters.
    const SettingsForm::Buttons buttons =
        form.Finish(texts.ButtonAccept, texts.ButtonCancel, {.accessKeys = false, .desktopIcons = false});
    connect(buttons.ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::close);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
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
