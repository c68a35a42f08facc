#include "tests/support/SessionFileFaults.h"

#include <gtest/gtest.h>

#include "screen/history/SessionStore.h"
#include "screen/history/SqliteConnection.h"
#include "screen/ui/ConnectionNotices.h"
#include "tests/support/FileBytes.h"

namespace telvane::testing {
namespace {

void WriteEarlierRun(const std::filesystem::path& file) {
    SessionStoreOptions options;
    options.path = file;
    SessionStore store(options);
    store.BeginSession({1, "Monza", "Formula Renault", "Ann", 5});
    LapRecord lap;
    lap.Number = 1;
    lap.LapTime = 90;
    store.AddLap(lap);
    store.Close();
    ASSERT_EQ(store.failure(), StoreFailure::None);
}

}  // namespace

void MakeSessionFileFault(const std::filesystem::path& file, SessionFileFault fault) {
    namespace fs = std::filesystem;
    switch (fault) {
        case SessionFileFault::Damaged:
            StoreBytes(file, std::string(8192, '\x5A'));
            return;
        case SessionFileFault::ReadOnly:
            WriteEarlierRun(file);
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            return;
        case SessionFileFault::Newer: {
            SqliteConnection newer(file, SqliteConnection::Mode::ReadWriteCreate);
            newer.Execute("CREATE TABLE future (x); PRAGMA user_version = 99");
            return;
        }
    }
}

std::string SessionFileFaultNotice(const LanguageTexts& texts, SessionFileFault fault) {
    const std::string LanguageTexts::*reason = fault == SessionFileFault::Damaged    ? &LanguageTexts::MsgStoreCorrupt
                                               : fault == SessionFileFault::ReadOnly ? &LanguageTexts::MsgStoreReadOnly
                                                                                     : &LanguageTexts::MsgStoreNewer;
    return NoticeText(texts, &LanguageTexts::MsgStoreStopped, texts.*reason);
}

bool NoticeIn(const std::string& message, const std::string& text) {
    return message.find("\"notice\":{\"t\":\"" + text + "\"}") != std::string::npos;
}

}  // namespace telvane::testing
