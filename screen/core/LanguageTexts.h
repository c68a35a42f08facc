// The language-dependent texts of the current language, UTF-8. Every procedure that
// shows such a text reads it from here at the moment it shows it.
#pragma once

#include <string>

namespace telvane {

struct LanguageTexts {
    // main-window captions
    std::string TextScanning, LabelLapTimes, LabelLap, LabelFuelLastLap, LabelWater, LabelOil;
    std::string ButtonLimiter, ButtonPits, ButtonTc, ButtonAbs, ButtonIgnition, ButtonEngine;
    // menu captions
    std::string MenuFile, MenuExit, MenuOptions, MenuGraphics, MenuMetric, MenuImperial,
        MenuScanTime, MenuConnection, MenuConnectionNone, MenuServer, MenuClient,
        MenuShowServerData, MenuAbout;
    // texts written on each tick or reading
    std::string TextRunning, TextNotRunning, TextBest, TextLast, ButtonTcLow, ButtonTcHigh,
        ButtonAbsLow, ButtonAbsHigh, TextListening, TextConnecting, TextConnected, TextNone;
    // address dialogs; the two messages hold their lines joined by "\r\n"
    std::string TitleServerData, TitleClientData, LabelIpAddress, LabelPort, ButtonAccept,
        MsgIpInvalid, MsgPortInvalid;
    // About window
    std::string AboutTitle, AboutDescription, AboutCredit;
    // a relay connection that does not work: the client's status line, then the notice
    // that names the reason; %1 and %2 are filled in as each line says
    std::string TextConnectionLost;
    std::string MsgServerRefused, MsgServerClosed;  // %1 the server's address:port
    std::string MsgServerSilent;       // %1 the server's address:port, %2 seconds without a frame
    std::string MsgServerUnreachable;  // %1 the server's address:port, %2 the system's reason
    std::string MsgPortNeedsAdmin, MsgPortInUse;  // %1 the port the server would listen on
    std::string MsgCannotListen;                  // %1 the port, %2 the system's reason
    // the dashboard in the browser: the menu item (also the title of its window and of
    // its notice), how to open it, and what the page says once it has lost the panel
    std::string MenuWebDashboard, MsgDashboardOpen, TextDashboardOffline;
    // the address dialogs' second button, which closes them and changes nothing
    std::string ButtonCancel;
    // what to check while no simulator has been seen since start-up; the second only
    // where the simulator may run under Wine or Proton beside the panel
    std::string MsgNoSimulator, MsgNoSimulatorWine;
    // the history pages in the browser, and the panel's menu item that opens them; the
    // wheels as four short names joined by commas (front left, front right, rear left,
    // rear right)
    std::string HistoryMenu, HistorySessions, HistoryLaps, HistoryStint, HistoryCompare, HistoryLive,
        HistoryDate, HistoryTrack, HistoryVehicle, HistoryDriver, HistoryBestLap, HistoryLastLap,
        HistoryTime, HistoryDelta, HistoryFuelUsed, HistoryFuelLeft, HistoryInLap, HistoryOutLap,
        HistoryIncomplete, HistoryTyreTemps, HistoryPressures, HistoryWear, HistoryBrakeTemps,
        HistoryTopSpeed, HistorySpeed, HistoryThrottle, HistoryBrake, HistoryGear, HistoryRpm,
        HistorySteering, HistoryGap, HistoryDistance, HistoryGreenFuel, HistoryGreenTime, HistoryDownload,
        HistoryNewer, HistoryOlder, HistoryEmpty, HistoryWheels;
    // the session file that cannot be recorded into: %1 one of the reasons after it
    std::string MsgStoreStopped, MsgStoreInUse, MsgStoreLocked, MsgStoreReadOnly, MsgStoreCorrupt, MsgStoreNewer,
        MsgStoreDiskFull, MsgStoreUnavailable;
    // the strategy window (its title also the menu item's caption) and the dashboard's
    // block: the fuel strategy's three lines and the live delta
    std::string MenuStrategy, LabelFuelPerLap, LabelLapsOfFuel, LabelFuelToAdd, LabelDelta;
    // the team view: the title of its notice, then what keeps a link from the team's
    // broker; %1 the broker's address
    std::string TitleTeam, MsgTeamUnreachable, MsgTeamUnknownHost, MsgTeamBadCredentials, MsgTeamNotAllowed,
        MsgTeamBadCertificate, MsgTeamLost, MsgTeamFailed;
    // the strategy settings: the strategy window's button (also the title of its dialog),
    // each value's caption, the words of the two choices, and what a number out of its
    // range says: %1 the value's caption, %2 its range ("1–50")
    std::string ButtonStrategySettings, LabelAverageLaps, LabelMarginLaps, LabelTarget, TextTargetLaps,
        TextTargetMinutes, LabelTargetAmount, LabelDeltaReference, TextSessionBest, TextAllTimeBest,
        LabelSessionFileCap, MsgSettingOutOfRange;
    // the team settings window (its title also the menu item's caption; the team's name
    // is labelled TitleTeam, the port LabelPort), the hint in its empty password box, and
    // what it says of a value it does not take; %1 the label of the name refused
    std::string MenuTeam, LabelTeamPublish, LabelTeamWatch, LabelTeamCar, LabelTeamBroker, LabelTeamTls,
        LabelTeamCaFile, LabelTeamUser, LabelTeamPassword, TextTeamPasswordKept, LabelTeamLiveHz,
        LabelTeamStaleSeconds, MsgTeamNameInvalid, MsgTeamBrokerMissing, MsgTeamLiveHzInvalid,
        MsgTeamStaleInvalid, MsgTeamPasswordNotStored, MsgTeamUserNeedsTls;
    // the team view's link as the window and the team page name it (%1 the broker's
    // address); on the team page, a car's presence, how long since its last word (%1 the
    // seconds) and its place's caption, and what the page says while the panel watches no team
    std::string TextTeamOff, TextTeamConnecting, TextTeamConnected, TextTeamOnline, TextTeamStale,
        TextTeamOffline, TextTeamNow, TextTeamAgo, TextTeamPlace, TextTeamNotWatching;
};

}  // namespace telvane
