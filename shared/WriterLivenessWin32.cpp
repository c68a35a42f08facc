// The liveness token as a named mutex the writer owns: the system abandons it when the
// owner dies, and a wait of no time tells a reader whether anybody owns it.
#include "shared/WriterLiveness.h"

#include <windows.h>

namespace telvane {
namespace {

// A reader owns the mutex only for the instant of its test; this outlasts it.
constexpr DWORD kTakeWaitMs = 200;

HANDLE AsHandle(TokenHandle handle) { return reinterpret_cast<HANDLE>(handle); }

bool Owned(DWORD waitResult) { return waitResult == WAIT_OBJECT_0 || waitResult == WAIT_ABANDONED; }

}  // namespace

TokenTake LivenessToken::Take(const std::string& mappingName) {
    if (IsHeld()) {
        return TokenTake::Held;
    }
    const std::string name = WriterTokenName(mappingName);
    HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
    if (mutex == nullptr) {
        return TokenTake::Missing;
    }
    // A mutex that exists already (a reader keeps it, or an earlier writer died) is not
    // given to its creator: take it, unless another writer owns it.
    if (GetLastError() == ERROR_ALREADY_EXISTS && !Owned(WaitForSingleObject(mutex, kTakeWaitMs))) {
        CloseHandle(mutex);
        return TokenTake::Missing;
    }
    handle_ = reinterpret_cast<TokenHandle>(mutex);
    return TokenTake::Held;
}

void LivenessToken::Release() {
    if (!IsHeld()) {
        return;
    }
    ReleaseMutex(AsHandle(handle_));
    CloseHandle(AsHandle(handle_));
    handle_ = kNoToken;
}

bool LivenessProbe::Open(const std::string& mappingName) {
    if (IsOpen()) {
        return true;
    }
    HANDLE mutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, WriterTokenName(mappingName).c_str());
    if (mutex == nullptr) {
        return false;
    }
    handle_ = reinterpret_cast<TokenHandle>(mutex);
    return true;
}

WriterState LivenessProbe::State() const {
    if (!IsOpen()) {
        return WriterState::Unknown;
    }
    const DWORD result = WaitForSingleObject(AsHandle(handle_), 0);
    if (result == WAIT_TIMEOUT) {
        return WriterState::Alive;
    }
    if (Owned(result)) {
        ReleaseMutex(AsHandle(handle_));
        return WriterState::Gone;
    }
    return WriterState::Unknown;
}

void LivenessProbe::Release() {
    if (IsOpen()) {
        CloseHandle(AsHandle(handle_));
        handle_ = kNoToken;
    }
}

}  // namespace telvane
