// Whether the process that publishes the record is still alive.
//
// The record's own PluginAlive flag is cleared by a writer that ends normally; a writer
// that crashes never clears it, and the mapping outlives it while any reader holds it.
// So beside the mapping every writer holds a liveness token, which the system releases
// when the writer's process dies, and which a reader tests without waiting. The record
// and the mapping stay exactly as they are.
//
// The protocol, for every writer (the plugin, through MappingWriter) and reader:
// 1. The token is named "<mapping name>.writer".
//      POSIX:   a shared memory object, mode 0600, on which each writer holds an
//               open-file-description read lock (fcntl F_OFD_SETLK, F_RDLCK) on byte 0.
//               Several writers may hold it at once. A writer checks, once locked, that
//               the name still leads to its object. The writer that lets go last (it can
//               then take a write lock on byte 0) removes the name.
//      Windows: a named mutex the writer owns (one writer at a time; a second one that
//               finds it owned publishes without a token). The system abandons it when
//               the owner dies.
// 2. A writer takes its token before it creates or joins the mapping, and lets go of it
//    only after it has let go of the mapping, so a reader that finds the mapping of a
//    writer that follows this protocol also finds its token.
// 3. A reader opens the token when it attaches to the mapping and keeps it open until it
//    lets go of the mapping, so the token outlives a dead writer for as long as the
//    reader may still read its record.
//      POSIX:   any lock on byte 0 that a write lock would conflict with means alive
//               (fcntl F_OFD_GETLK, which also sees the classic fcntl record locks that
//               Windows file locks become under Wine).
//      Windows: a wait of no time on the mutex; timed out means owned, so alive. A
//               reader that gets the mutex (free, or abandoned by a dead owner) releases
//               it at once: nobody owns it, so no writer is alive.
// 4. A reader that found no token when it attached reads the record's flags alone, as
//    before: a writer that predates the protocol is never taken for a dead one.
// 5. POSIX keeps a dead writer's token object under its name. An opener that finds the
//    mapping abandoned removes the token too when nobody holds it, under a write lock
//    as a last writer does; a writer that meets that lock starts over on a new object.
//
// Nothing here throws or waits, but for the Windows writer's take of a mutex that
// exists already, which waits a bounded moment for a reader's test to end.
#pragma once

#include <cstdint>
#include <string>

namespace telvane {

// The token's name for a mapping name.
std::string WriterTokenName(const std::string& mappingName);

// Removes the token of `mappingName` when nobody holds it (see 5 above); nothing to do
// on Windows, where a token goes with its last handle.
void RemoveAbandonedToken(const std::string& mappingName);

// A descriptor on POSIX, a HANDLE on Windows; kNoToken while nothing is held.
using TokenHandle = std::intptr_t;
inline constexpr TokenHandle kNoToken = -1;

// What a reader knows of the writer.
enum class WriterState {
    Unknown,  // no token was found at attach: the record's flags alone tell
    Alive,    // a writer holds the token
    Gone,     // the token is there and nobody holds it: the writer ended or died
};

// The writer's side. Taking the token can fail (another writer owns the Windows mutex,
// the system refuses the object); the writer then publishes without one.
class LivenessToken {
public:
    LivenessToken() = default;
    ~LivenessToken() { Release(); }
    LivenessToken(const LivenessToken&) = delete;
    LivenessToken& operator=(const LivenessToken&) = delete;

    // Takes the token of `mappingName`; true at once while held.
    bool Take(const std::string& mappingName);
    // Lets go; the last writer removes the name where the system keeps it.
    void Release();
    bool IsHeld() const { return handle_ != kNoToken; }

private:
    TokenHandle handle_ = kNoToken;
    std::string name_;  // the system's name, for letting go where the system needs it
};

// The reader's side.
class LivenessProbe {
public:
    LivenessProbe() = default;
    ~LivenessProbe() { Release(); }
    LivenessProbe(const LivenessProbe&) = delete;
    LivenessProbe& operator=(const LivenessProbe&) = delete;

    // Opens the token of `mappingName` when there is one; true at once while open.
    bool Open(const std::string& mappingName);
    // Tests the token without waiting; Unknown while none is open.
    WriterState State() const;
    void Release();
    bool IsOpen() const { return handle_ != kNoToken; }

private:
    TokenHandle handle_ = kNoToken;
};

}  // namespace telvane
