// A session file the panel cannot record into, made so before the panel starts, for the
// drills of the native panel and of the Windows one: damaged bytes, an earlier run's file
// that may not be written, or a file of a newer panel. The notice the panel then gives,
// and how a dashboard message carries it.
#pragma once

#include <filesystem>
#include <string>

#include "screen/core/LanguageTexts.h"

namespace telvane::testing {

enum class SessionFileFault { Damaged, ReadOnly, Newer };

struct SessionFileFaultCase {
    const char* name;
    SessionFileFault fault;
    // Only a panel that does not run as root is kept from writing it: the native drill
    // runs that one as "nobody"; Wine, whose prefix is root's, cannot.
    bool byAnotherUser;
};

inline constexpr SessionFileFaultCase kSessionFileFaults[] = {
    {"damaged bytes", SessionFileFault::Damaged, false},
    {"a file that may not be written", SessionFileFault::ReadOnly, true},
    {"a file of a newer panel", SessionFileFault::Newer, false},
};

// Damaged: 8 KiB of one byte. ReadOnly: a file of one session and one lap, as an earlier
// run would have left it, with no write permission for anyone (mode 0444). Newer: a
// schema version past this program's.
void MakeSessionFileFault(const std::filesystem::path& file, SessionFileFault fault);

// What the notice says of it, in `texts`' language.
std::string SessionFileFaultNotice(const LanguageTexts& texts, SessionFileFault fault);

// Whether the dashboard message's notice field holds `text`: `"notice":{"t":"…"}`.
bool NoticeIn(const std::string& message, const std::string& text);

// The line the panel writes on its error output when the file stops recording.
inline constexpr char kNotRecordedLine[] = "the session file is not recorded into";

}  // namespace telvane::testing
