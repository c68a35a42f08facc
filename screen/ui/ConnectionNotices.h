// What the window says about a relay connection that does not work, in the current
// language: which text a failure takes, and that text with its details filled in; and
// what to check while no simulator has been seen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/core/LanguageTexts.h"
#include "screen/core/SocketFailure.h"
#include "screen/core/FeedLoss.h"

namespace telvane {

// One of the texts of LanguageTexts; null for none.
using TextKey = std::string LanguageTexts::*;

// Below this port a listener needs privileges on most systems.
inline constexpr std::int32_t kFirstUnprivilegedPort = 1024;

// The text for a server socket that could not listen on `port`: the privileged port and
// the port in use have their own advice, anything else names the system's reason.
// Null when nothing failed.
TextKey ListenFailureKey(SocketFailure failure, std::int32_t port);

// The text for a client whose server's frames stopped coming; null while they come.
TextKey FeedLossKey(FeedLoss loss);

// Where the simulator may run under Wine or Proton beside this panel: Linux.
#ifdef __linux__
inline constexpr bool kSimulatorMayRunUnderWine = true;
#else
inline constexpr bool kSimulatorMayRunUnderWine = false;
#endif

// What to check while no simulator has been seen: the plugin in the simulator's Plugins
// folder and the simulator running, and with `underWine` the simulator under Wine too.
std::string NoSimulatorNotice(const LanguageTexts& texts, bool underWine);

// The text of `key` in `texts` with %1 and %2 replaced by `first` and `second`; empty
// for a null key.
std::string NoticeText(const LanguageTexts& texts, TextKey key, std::string_view first,
                       std::string_view second = {});

}  // namespace telvane
