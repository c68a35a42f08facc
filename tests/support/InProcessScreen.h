// One display program inside the test process: a TelvaneApp with its own settings file
// and the pictures of the build, started through Main. Its server listens on 127.0.0.1
// only. Ticks, arrivals and completed sends are counted after the program has handled
// each, so a test can say "within two ticks" without measuring time.
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "screen/app/TelvaneApp.h"

namespace telvane::testing {

class InProcessScreen {
public:
    explicit InProcessScreen(const std::filesystem::path& settingsFile);
    ~InProcessScreen();
    InProcessScreen(const InProcessScreen&) = delete;
    InProcessScreen& operator=(const InProcessScreen&) = delete;

    bool started() const { return started_; }
    TelvaneApp& app() { return *app_; }
    std::string text(Ctl control) { return app_->surface().text(control); }

    int ticks() const { return ticks_; }
    int arrivals() const { return arrivals_; }     // DataArrival on the client socket
    int sendsDone() const { return sendsDone_; }  // SendComplete on the server socket

    // Runs after every tick of this program, once the tick is done.
    void afterEachTick(std::function<void()> hook) { tickHook_ = std::move(hook); }
    // Runs after the program has handled each arrival on its client socket.
    void afterEachArrival(std::function<void()> hook) { arrivalHook_ = std::move(hook); }
    // Runs after the program has handled a connection request.
    void afterConnectionRequest(std::function<void()> hook) { requestHook_ = std::move(hook); }

private:
    std::unique_ptr<TelvaneApp> app_;
    QObject context_;  // ends the counting connections before the app goes
    bool started_ = false;
    int ticks_ = 0;
    int arrivals_ = 0;
    int sendsDone_ = 0;
    std::function<void()> tickHook_;
    std::function<void()> arrivalHook_;
    std::function<void()> requestHook_;
};

}  // namespace telvane::testing
