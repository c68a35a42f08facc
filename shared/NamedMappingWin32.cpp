// Windows named mapping backed by the paging file, in the default local namespace.
// The system keeps the mapping while any process holds a handle or a view of it.
#include "shared/NamedMapping.h"

#include <windows.h>

namespace telvane {
namespace {

constexpr DWORD kRecordSize = sizeof(SharedTelemetryRecord);

HANDLE AsHandle(MappingHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// Keeps `mapping` as the held handle; false when the system gave none.
bool Keep(HANDLE mapping, MappingHandle& handle) {
    if (mapping == nullptr) {
        return false;
    }
    handle = reinterpret_cast<MappingHandle>(mapping);
    return true;
}

// Maps the whole mapping with `access`, or yields null.
void* MapView(MappingHandle handle, DWORD access) {
    return handle == kNoMapping ? nullptr : MapViewOfFile(AsHandle(handle), access, 0, 0, kRecordSize);
}

void LetGo(MappingHandle& handle, const void* view) {
    if (view != nullptr) {
        UnmapViewOfFile(view);
    }
    if (handle != kNoMapping) {
        CloseHandle(AsHandle(handle));
        handle = kNoMapping;
    }
}

}  // namespace

bool MappingWriter::CreateMapping(const std::string& name) {
    // Joins the existing mapping when one of this name is still held somewhere.
    return Keep(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kRecordSize, name.c_str()),
                handle_);
}

bool MappingWriter::Map() {
    if (view_ == nullptr) {
        view_ = static_cast<SharedTelemetryRecord*>(MapView(handle_, FILE_MAP_WRITE));
    }
    return view_ != nullptr;
}

void MappingWriter::ReleaseMapping() {
    LetGo(handle_, view_);
    view_ = nullptr;
}

bool MappingReader::OpenMapping(const std::string& name) {
    return Keep(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), handle_);
}

bool MappingReader::Map() {
    if (view_ == nullptr) {
        view_ = static_cast<const SharedTelemetryRecord*>(MapView(handle_, FILE_MAP_READ));
    }
    return view_ != nullptr;
}

void MappingReader::ReleaseMapping() {
    LetGo(handle_, view_);
    view_ = nullptr;
}

}  // namespace telvane
