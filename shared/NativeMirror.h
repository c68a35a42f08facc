// The Windows plugin under Wine, seen from Linux: Wine's named mappings live inside
// wineserver, where no native program can open them. So, under Wine only, the plugin
// also publishes the record where the native display program looks for it: the POSIX
// shared memory object of the mapping's name (/dev/shm/<name>), opened through Wine's
// view of the Unix file system (\\?\unix\dev\shm\<name>) and mapped shared, so native
// readers see each publish as it happens. Its token is "<name>.writer" beside it, locked
// as a writer under Wine locks it (WriterLiveness.h states the protocol).
//
// Objects it makes are the user's alone by their ACL, which Wine turns into the user's
// and the user's group's mode bits under its umask: nothing for other users.
//
// Under Wine means that ntdll exports wine_get_version. On Windows itself, and in the
// native build (whose MappingWriter is the POSIX object already), Open does nothing.
// Nothing here throws; Open may retry for a few milliseconds while another opener holds
// a passing lock on the token.
#pragma once

#include "shared/SharedTelemetryRecord.h"

#include <cstdint>
#include <string>

namespace telvane {

enum class MirrorOpen {
    Open,          // View() is the copy to publish into
    NotUnderWine,  // nothing to do
    Yielded,       // another writer holds the native record: the Windows mapping only
    Failed,        // the system refused (no /dev/shm, no rights): the Windows mapping only
};

class NativeMirror {
public:
    NativeMirror() = default;
    ~NativeMirror() { Release(); }
    NativeMirror(const NativeMirror&) = delete;
    NativeMirror& operator=(const NativeMirror&) = delete;

    // Takes the token of `name`, then opens or makes the object, sizes it to the record
    // and maps it writeable; Open at once while open. Nothing is held unless Open.
    MirrorOpen Open(const std::string& name);
    // Unmaps and closes the object, then lets go of the token. The names stay, as a dead
    // writer's do: this side cannot see who else holds them (WriterLiveness.h, 5).
    void Release();

    // The writeable copy, or null while not open.
    SharedTelemetryRecord* View() const { return view_; }

private:
    // HANDLEs on Windows.
    std::intptr_t token_ = 0;
    std::intptr_t file_ = 0;
    std::intptr_t mapping_ = 0;
    SharedTelemetryRecord* view_ = nullptr;
};

}  // namespace telvane
