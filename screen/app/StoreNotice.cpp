// A session file that stopped recording is told once a run: the notice stands over the
// vehicle and track lines for a while and goes, and the panel runs on without recording;
// one line on the error output keeps SQLite's own words. The tick clock is read only
// while the notice stands, so a cycle reads it no more often than before. A file in use
// by another copy of the panel is the one that can mend itself: once this copy's store
// has taken it over, the notice goes and a later failure is told in its turn.
#include "screen/app/TelvaneApp.h"

#include <iostream>

#include "screen/ui/ConnectionNotices.h"

namespace telvane {
namespace {

constexpr std::uint32_t kStoreNoticeMs = 10000;

TextKey StoreFailureKey(StoreFailure failure) {
    switch (failure) {
        case StoreFailure::None: return nullptr;
        case StoreFailure::InUse: return &LanguageTexts::MsgStoreInUse;
        case StoreFailure::Locked: return &LanguageTexts::MsgStoreLocked;
        case StoreFailure::ReadOnly: return &LanguageTexts::MsgStoreReadOnly;
        case StoreFailure::Corrupt: return &LanguageTexts::MsgStoreCorrupt;
        case StoreFailure::NewerSchema: return &LanguageTexts::MsgStoreNewer;
        case StoreFailure::DiskFull: return &LanguageTexts::MsgStoreDiskFull;
        case StoreFailure::Unavailable: return &LanguageTexts::MsgStoreUnavailable;
    }
    return &LanguageTexts::MsgStoreUnavailable;
}

}  // namespace

void TelvaneApp::NoteStoreFailure() {
    if (storeNoticeUntil_ && static_cast<std::int32_t>(clock_.TickCount() - *storeNoticeUntil_) >= 0) {
        storeNoticeUntil_.reset();
    }
    if (storeFailure_ == StoreFailure::InUse) {
        const StoreFailure now = session_.storeFailure().kind;
        if (now == StoreFailure::InUse) return;
        storeFailure_ = StoreFailure::None;
        storeNoticeUntil_.reset();
        if (now == StoreFailure::None && session_.recording())
            std::cerr << "TelvaneScreen: the session file is recorded into again\n";
    }
    if (storeFailure_ != StoreFailure::None) return;
    const StoreFailureReport failure = session_.storeFailure();
    if (failure.kind == StoreFailure::None) return;
    storeFailure_ = failure.kind;
    storeNoticeUntil_ = clock_.TickCount() + kStoreNoticeMs;
    std::cerr << "TelvaneScreen: the session file is not recorded into (" << StoreFailureName(failure.kind)
              << "): " << failure.detail << "\n";
}

std::string TelvaneApp::StoreNotice() const {
    if (!storeNoticeUntil_) return {};
    return NoticeText(texts_, &LanguageTexts::MsgStoreStopped, texts_.*StoreFailureKey(storeFailure_));
}

}  // namespace telvane
