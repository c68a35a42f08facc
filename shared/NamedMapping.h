// Named shared memory that carries SharedTelemetryRecord from the plugin (writer) to
// the display program (reader). It behaves like a Windows named mapping everywhere: the
// mapping exists only while some process holds it, so a name left behind by processes
// that have all ended counts as absent.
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

    // Creates or joins the named mapping of sizeof(SharedTelemetryRecord) bytes.
    // False when it cannot; nothing is held then. True at once while already open.
    bool Create(const std::string& name);
    // Maps the whole mapping read-write. Needs Create; true at once while mapped.
    bool Map();
    // Unmaps the view and lets go of the handle.
    void Release();

    bool IsOpen() const { return handle_ != kNoMapping; }
    // The writeable view, or null while not mapped; never publish through null.
    SharedTelemetryRecord* View() const { return view_; }

private:
    MappingHandle handle_ = kNoMapping;
    SharedTelemetryRecord* view_ = nullptr;
    std::string name_;  // kept for letting go of the name where the system needs it
};

// The display program's side: opens an existing mapping for reading only and maps a
// read-only view. It never creates and never writes.
class MappingReader {
public:
    MappingReader() = default;
    ~MappingReader() { Release(); }
    MappingReader(const MappingReader&) = delete;
    MappingReader& operator=(const MappingReader&) = delete;

    // Opens the named mapping. False when it does not exist (no process holds it) or
    // cannot be opened; nothing is held then. True at once while already open.
    bool Open(const std::string& name);
    // Maps the whole mapping read-only. Needs Open; true at once while mapped.
    bool Map();
    // Copies the whole record out of the view; false, leaving `out` alone, while unmapped.
    bool CopyTo(SharedTelemetryRecord& out) const;
    // Unmaps the view and closes the handle.
    void Release();

    bool IsOpen() const { return handle_ != kNoMapping; }
    const SharedTelemetryRecord* View() const { return view_; }

private:
    MappingHandle handle_ = kNoMapping;
    const SharedTelemetryRecord* view_ = nullptr;
    std::string name_;
};

}  // namespace telvane
