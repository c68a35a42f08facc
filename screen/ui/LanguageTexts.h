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
};

}  // namespace telvane
