// Whether the process that publishes the record is still alive.
//
// The record's own PluginAlive flag is cleared by a writer that ends normally; a writer
// that crashes never clears it, and the mapping outlives it while any reader holds it.
// So beside the mapping every writer holds a liveness token, which the system releases
// when the writer's process dies, and which a reader tests without waiting. The record
// and the mapping stay exactly as they are.
//
// The protocol, for every writer and reader. The writers are the plugin's MappingWriter
// and, when the Windows plugin runs under Wine, its NativeMirror (shared/NativeMirror.h),
// which publishes the same record where native Linux programs look for it.
// 1. The token is named "<mapping name>.writer".
//      POSIX:   a shared memory object, mode 0600 (one that a writer under Wine makes
//               is the user's and the user's group's: NativeMirror.h), whose byte 0 the
//               writers lock.
//               - A native writer takes an open-file-description read lock (fcntl
//                 F_OFD_SETLK, F_RDLCK). Several native writers may hold it at once,
//                 and share the mapping. A writer checks, once locked, that the name
//                 still leads to its object. The writer that lets go last (it can then
//                 take a write lock on byte 0) removes the name.
//               - A writer under Wine takes an exclusive Windows file lock on byte 0
//                 (LockFileEx), which wineserver holds as a classic fcntl write lock of
//                 its own process, until the writer's process ends or dies. It checks,
//                 once locked, that the name still leads to its file, and shares the
//                 mapping with no other writer.
//               The first writer keeps the mapping. A native writer that meets a
//               classic write lock yields: it publishes nothing. A writer under Wine
//               that cannot have its lock yields: it keeps its Windows mapping only.
//               Either tells it once (InternalsPlugins/PluginNotice.h). Native code
//               takes open-file-description locks only, which F_OFD_GETLK shows with
//               the holder -1; a classic lock shows its holder's process: that tells a
//               writer under Wine from an opener's passing write lock (5 below).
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
//               (fcntl F_OFD_GETLK, which sees a writer under Wine's classic lock too).
//      Windows: a wait of no time on the mutex; timed out means owned, so alive. A
//               reader that gets the mutex (free, or abandoned by a dead owner) releases
//               it at once: nobody owns it, so no writer is alive.
// 4. A reader that found no token when it attached reads the record's flags alone, as
//    before: a writer that predates the protocol is never taken for a dead one.
// 5. POSIX keeps a dead writer's objects under their names; a writer under Wine leaves
//    them when it ends normally too, since it cannot see who else holds the mapping.
//    Every native holder of the mapping keeps a shared flock on it (NamedMapping.h); a
//    writer under Wine cannot flock, and holds the mapping through its token alone. So
//    the mapping's name is removed only under the token's write lock, by a holder that
//    can also flock the mapping exclusively (no native process holds it):
//      - the last native writer as it lets go, when it can turn its read lock into the
//        write lock (no other writer holds the token); it removes the token's name last;
//      - an opener, or a reader letting go, that can take the write lock (TokenRemoval
//        below; it makes the token when there is none, so that no writer under Wine can
//        take one in between): nobody holds the token, it removes both names. A writer
//        that meets its write lock starts over on a new object.
//    Where a writer holds the token, the mapping stays: an opener holds it like any
//    other when that writer is under Wine, and otherwise finds it absent for now (a
//    native writer is about to create or join it, or lets go of it). A reader that
//    finds native writers holding the token takes no exclusive lock on the mapping at
//    all, so that probing readers never keep a starting writer from its own: it holds
//    the mapping once it is a record long, and finds it absent for now before. A
//    native writer that can flock the mapping exclusively starts it over from zero: it
//    holds the token, so no writer under Wine does.
//
// Nothing here throws or waits, but for the Windows writer's take of a mutex that
// exists already, which waits a bounded moment for a reader's test to end, and for a
// few milliseconds of retries while another opener holds a passing lock.
#pragma once

#include <cstdint>
#include <string>

namespace telvane {

// The token's name for a mapping name.
std::string WriterTokenName(const std::string& mappingName);

// A descriptor on POSIX, a HANDLE on Windows; kNoToken while nothing is held.
using TokenHandle = std::intptr_t;
inline constexpr TokenHandle kNoToken = -1;

// What a reader knows of the writer.
enum class WriterState {
    Unknown,  // no token was found at attach: the record's flags alone tell
    Alive,    // a writer holds the token
    Gone,     // the token is there and nobody holds it: the writer ended or died
};

// How a writer's take of its token ended.
enum class TokenTake {
    Held,
    // None to be had (the system refused the object, another writer owns the Windows
    // mutex): the writer publishes without one, as a writer from before the token.
    Missing,
    // POSIX: a writer under Wine holds it, and shares its mapping with nobody: the
    // native writer yields (see 1 above).
    Refused,
};

// The writer's side.
class LivenessToken {
public:
    LivenessToken() = default;
    ~LivenessToken() { Release(); }
    LivenessToken(const LivenessToken&) = delete;
    LivenessToken& operator=(const LivenessToken&) = delete;

    // Takes the token of `mappingName`; Held at once while held.
    TokenTake Take(const std::string& mappingName);
#if !defined(_WIN32)
    // Turns the read lock into the write lock when no other writer holds the token, so
    // that the last writer may remove the names (see 5 above); false, the read lock
    // kept, otherwise.
    bool HoldAlone();
#endif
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

#if !defined(_WIN32)
// Who holds the token of a mapping that no native holder keeps.
enum class TokenHolders {
    Nobody,         // the write lock is had: the writers are gone
    NativeWriters,  // read locks, or another opener's passing write lock
    WineWriter,     // a classic write lock: a writer under Wine holds the mapping
};

// Whether native writers hold the token of `mappingName` (read locks: see 1 above),
// asked without taking a lock or making a token.
bool NativeWritersHoldToken(const std::string& mappingName);

// An opener's write lock on the token, when it can have it, while it removes a mapping
// that no native holder keeps (POSIX; see 5 above). The token is made when there is
// none.
class TokenRemoval {
public:
    explicit TokenRemoval(const std::string& mappingName);
    // Removes the token's name when nobody held it, then lets go.
    ~TokenRemoval();
    TokenRemoval(const TokenRemoval&) = delete;
    TokenRemoval& operator=(const TokenRemoval&) = delete;

    TokenHolders Holders() const { return holders_; }

private:
    int fd_ = -1;
    std::string objectName_;
    TokenHolders holders_ = TokenHolders::NativeWriters;
};
#endif

}  // namespace telvane
