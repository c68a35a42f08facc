#include "tests/support/InProcessScreen.h"

#include <QHostAddress>
#include <QTimer>

#include <gtest/gtest.h>

namespace telvane::testing {

InProcessScreen::InProcessScreen(const std::filesystem::path& settingsFile) {
    AppOptions options;
    options.settingsPath = settingsFile;
    options.programFolder = TELVANE_BIN_DIR;
    app_ = std::make_unique<TelvaneApp>(std::move(options));
    app_->tcpServer().setListenAddress(QHostAddress::LocalHost);

    // Connected after the program's own handlers, so these run once each is done.
    QObject::connect(&app_->timer1(), &QTimer::timeout, &context_, [this] {
        ++ticks_;
        if (tickHook_) tickHook_();
    });
    QObject::connect(&app_->tcpClient(), &SocketComponent::DataArrival, &context_, [this] {
        ++arrivals_;
        if (arrivalHook_) arrivalHook_();
    });
    QObject::connect(&app_->tcpServer(), &SocketComponent::SendComplete, &context_, [this] { ++sendsDone_; });
    QObject::connect(&app_->tcpServer(), &SocketComponent::ConnectionRequest, &context_, [this] {
        if (requestHook_) requestHook_();
    });

    started_ = app_->Main();
    EXPECT_TRUE(started_) << app_->startupError();
}

InProcessScreen::~InProcessScreen() = default;

}  // namespace telvane::testing
