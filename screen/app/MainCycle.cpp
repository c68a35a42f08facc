// The tick: the car picture when the vehicle changed, then Temps — the window's settled
// position, the relay's upkeep (RelayLink.h), the record attach and the readings.
#include "screen/app/TelvaneApp.h"

#include "screen/ui/CarPictureCatalog.h"
#include "screen/ui/PictureBox.h"
#include "screen/ui/PictureLoader.h"

namespace telvane {

void TelvaneApp::Timer1_Tick() {
    if (cycle_->shownVehicleName() != pictureVehicleName_) RefreshCarPicture();
    Temps();
    ShowReadoutsFreshness();
    ShowStrategy();
    Envia_Panell_Web();
#ifdef TELVANE_TEAM_VIEW
    FollowTeam();
#endif
}

// Looks the vehicle up once per change of name; a vehicle without a usable entry keeps
// the picture of the one before.
void TelvaneApp::RefreshCarPicture() {
    StopTimer();
    try {
        const CarPictureCatalog catalogue(options_.programFolder);
        if (const auto path = catalogue.PictureFor(cycle_->shownVehicleName())) {
            if (const auto picture = PictureFile::Read(QString::fromStdU16String(path->u16string()))) {
                mainWindow_.image1()->setPicture(*picture);
            }
        }
    } catch (...) {
        // a picture that cannot be had is no error worth a report
    }
    pictureVehicleName_ = cycle_->shownVehicleName();
    RestartTimer();
}

void TelvaneApp::Temps() {
    Guarded(reporter(), "Temps", [this] {
        // A place off the screens is being brought back, and is never saved.
        if (mainWindow_.standsOnScreens()) {
            if (const auto settled = positionSaver_.Observe(StoredPosition(), WindowAt(), clock_)) {
                SavePosition(*settled);
            }
        }

        relay_.FollowSockets();
        UpdateConnectionLabel();  // as the sockets stood before the upkeep
        relay_.Upkeep();
        NoteStoreFailure();
        ShowConnectionNotice();
        if (settings_.ConnectionMode == ConnectionMode::Client) return;  // a client shows what arrives

        hostRunning_ = rFactor_Actiu();
        NoteSimulatorSeen();
        if (hostRunning_) {
            // The cycle's start is its lap sample's time; debug mode times it from the same reading.
            session_.SampleAt(settings_.DebugMode ? cycle_->StartTiming() : clock_.TickCount());
            ShowReadings();
        } else {
            repeatedCycle_.Forget();
            cycle_->SendNotRunningFrame();
        }
    });
}

// A panel without connection leaves out a cycle that would show what it shows already.
// A server's cycle runs on every tick, since its client takes a silent server for a lost
// one, and so does every cycle the debug lines time.
void TelvaneApp::ShowReadings() {
    const bool mayRepeat = settings_.ConnectionMode == ConnectionMode::None && !settings_.DebugMode;
    if (mayRepeat && mapping_.CopyTo(recordCopy_) && repeatedCycle_.Repeats(recordCopy_, settings_, adminMode_)) {
        return;
    }
    if (cycle_->Lectures() && mayRepeat) {
        repeatedCycle_.Shown(recordCopy_, settings_, adminMode_);
    } else {
        repeatedCycle_.Forget();
    }
}

bool TelvaneApp::rFactor_Actiu() {
    bool running = false;
    Guarded(reporter(), "rFactor_Actiu", [this, &running] {
        if (!mapping_.IsOpen() && mapping_.Open(RecordMappingName())) {
            // A mapping whose view cannot be had counts as not running.
            if (mapping_.Map()) mapping_.CopyTo(recordCopy_);
        }
        // A writer whose token was released died without clearing its flag: its last
        // record is no live car.
        if (recordCopy_.PluginAlive == 1 && mapping_.View() != nullptr && mapping_.Writer() != WriterState::Gone) {
            running = true;
            surface_.setText(Ctl::Label1, texts_.TextRunning);
        } else {
            surface_.setText(Ctl::Label1, texts_.TextNotRunning);
            mapping_.Release();
        }
    });
    return running;
}

const SharedTelemetryRecord& TelvaneApp::RefreshRecordCopy() {
    if (!mapping_.CopyTo(recordCopy_)) throw std::runtime_error("the record is not mapped");
    return recordCopy_;
}

// A client's readings come between ticks: they go to the dashboard as they come.
void TelvaneApp::Lectures() {
    session_.SampleAt(clock_.TickCount());
    cycle_->Lectures();
    if (settings_.ConnectionMode != ConnectionMode::Client) return;
    ShowReadoutsFreshness();
    ShowStrategy();
    Envia_Panell_Web();
}

void TelvaneApp::StopTimer() { timer1_.stop(); }

// Starting the timer makes the next tick come one full interval later. An interval of
// 0 keeps it stopped: a Qt timer with interval 0 would fire without pause.
void TelvaneApp::RestartTimer() {
    if (started_ && settings_.ScanInterval != 0) timer1_.start();
}

}  // namespace telvane
