// A name that one holder on this PC has at a time, whichever user or process asks: an
// abstract Unix socket bound to it (PcWideLockPosix.cpp), a named mutex in the global
// namespace (PcWideLockWin32.cpp). The system lets it go when its holder ends, even
// killed, so no stale lock is ever left behind.
#pragma once

#include <cstdint>
#include <string>

namespace telvane {

class PcWideLock {
public:
    // Tries to take `name` (ASCII letters, digits and '-').
    explicit PcWideLock(const std::string& name);
    ~PcWideLock();
    PcWideLock(const PcWideLock&) = delete;
    PcWideLock& operator=(const PcWideLock&) = delete;

    // False when another holder, in this process or another, has the name. True too when
    // the system cannot say, as a lone holder would be.
    bool taken() const { return taken_; }

private:
    std::intptr_t handle_ = -1;  // the socket or the mutex; -1 for none
    bool taken_ = true;
};

}  // namespace telvane
