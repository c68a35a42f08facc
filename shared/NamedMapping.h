// Named shared memory that carries SharedTelemetryRecord from the plugin (writer) to
// the display program (reader). It behaves like a Windows named mapping everywhere: the
// mapping exists only while some process holds it, so a name left behind by processes
// that have all ended counts as absent.
//
// Each writer holds the liveness token beside its mapping, and each reader tests it
// (shared/WriterLiveness.h, which states the whole protocol, with the Windows plugin
// under Wine as a writer of the POSIX mapping): a writer that died is told from one that
// is alive even though the mapping it wrote is still there.
//
// Nothing here throws; every step reports failure through its result. Opening and
// mapping are separate steps, as on Windows, so a caller can hold the handle without a
// view. Publishing and reading are plain memory copies through View().
//
// The mapping name is RecordMappingName(): "TelvaneMMF", unless the environment
// variable TELVANE_MAPPING_NAME is set and not empty. Both sides read it, so tests and
// benchmarks running side by side each get their own mapping.
#pragma once

#include "shared/SharedTelemetryRecord.h"
#include "shared/WriterLiveness.h"

#include <cstdint>
#include <string>

namespace telvane {

inline constexpr char kMappingNameVariable[] = "TELVANE_MAPPING_NAME";

// kMappingName, or the value of TELVANE_MAPPING_NAME when that is set and not empty.
std::string RecordMappingName();

// A descriptor on POSIX, a HANDLE on Windows; kNoMapping while nothing is held.
using MappingHandle = std::intptr_t;
inline constexpr MappingHandle kNoMapping = -1;

// The plugin's side: creates the mapping, or joins the one that already exists, and
// maps it writeable. A mapping it creates (or finds abandoned) starts all zero; an
// existing one keeps its bytes until the first publish.
class MappingWriter {
public:
    MappingWriter() = default;
    ~MappingWriter() { Release(); }
    MappingWriter(const MappingWriter&) = delete;
    MappingWriter& operator=(const MappingWriter&) = delete;

    // Takes the liveness token, then creates or joins the named mapping of
    // sizeof(SharedTelemetryRecord) bytes. False when the mapping cannot be had, or is a
    // writer under Wine's (Yielded); nothing is held then. True at once while already
    // open. A token that cannot be had leaves the writer without one, as a writer from
    // before the token.
    bool Create(const std::string& name);
    // Maps the whole mapping read-write. Needs Create; true at once while mapped.
    bool Map();
    // Unmaps the view, lets go of the handle, then of the token.
    void Release();

    bool IsOpen() const { return handle_ != kNoMapping; }
    bool HoldsToken() const { return token_.IsHeld(); }
    // Whether the last Create left the mapping to a writer that shares it with nobody
    // (POSIX: the Windows plugin under Wine, WriterLiveness.h 1).
    bool Yielded() const { return yielded_; }
    // The writeable view, or null while not mapped; never publish through null.
    SharedTelemetryRecord* View() const { return view_; }

private:
    bool CreateMapping(const std::string& name);
    void ReleaseMapping();

    LivenessToken token_;
    bool yielded_ = false;
    MappingHandle handle_ = kNoMapping;
    SharedTelemetryRecord* view_ = nullptr;
    std::string name_;  // kept for letting go of the name where the system needs it
};

// The display program's side: opens an existing mapping for reading only and maps a
// read-only view. It never creates and never writes the mapping (on POSIX it makes the
// token for a moment to remove a mapping that nobody holds: WriterLiveness.h, 5).
class MappingReader {
public:
    MappingReader() = default;
    ~MappingReader() { Release(); }
    MappingReader(const MappingReader&) = delete;
    MappingReader& operator=(const MappingReader&) = delete;

    // Opens the named mapping, then its writer's liveness token when there is one.
    // False when the mapping does not exist (no process holds it) or cannot be opened;
    // nothing is held then. True at once while already open.
    bool Open(const std::string& name);
    // Maps the whole mapping read-only. Needs Open; true at once while mapped.
    bool Map();
    // Copies the whole record out of the view; false, leaving `out` alone, while unmapped.
    bool CopyTo(SharedTelemetryRecord& out) const;
    // Unmaps the view and closes the handle and the token.
    void Release();
    // Whether the writer is alive, by its token, tested now; Unknown while the mapping
    // is not open or its writer has no token.
    WriterState Writer() const { return probe_.State(); }

    bool IsOpen() const { return handle_ != kNoMapping; }
    const SharedTelemetryRecord* View() const { return view_; }

private:
    bool OpenMapping(const std::string& name);
    void ReleaseMapping();

    LivenessProbe probe_;
    MappingHandle handle_ = kNoMapping;
    const SharedTelemetryRecord* view_ = nullptr;
    std::string name_;
};

}  // namespace telvane
