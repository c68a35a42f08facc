// Windows named mapping backed by the paging file, in the default local namespace.
// The system keeps the mapping while any process holds a handle or a view of it.
#include "shared/NamedMapping.h"

#include <windows.h>

namespace telvane {
namespace {

constexpr DWORD kRecordSize = sizeof(SharedTelemetryRecord);

HANDLE AsHandle(MappingHandle handle) { return reinterpret_cast<HANDLE>(handle); }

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

bool MappingWriter::Create(const std::string& name) {
    if (IsOpen()) {
        return true;
    }
    // Joins the existing mapping when one of this name is still held somewhere.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        kRecordSize, name.c_str());
    if (mapping == nullptr) {
        return false;
    }
    handle_ = reinterpret_cast<MappingHandle>(mapping);
    name_ = name;
    return true;
}

bool MappingWriter::Map() {
    if (view_ == nullptr && IsOpen()) {
        view_ = static_cast<SharedTelemetryRecord*>(
            MapViewOfFile(AsHandle(handle_), FILE_MAP_WRITE, 0, 0, kRecordSize));
    }
    return view_ != nullptr;
}

void MappingWriter::Release() {
    LetGo(handle_, view_);
    view_ = nullptr;
}

bool MappingReader::Open(const std::string& name) {
    if (IsOpen()) {
        return true;
    }
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    if (mapping == nullptr) {
        return false;
    }
    handle_ = reinterpret_cast<MappingHandle>(mapping);
    name_ = name;
    return true;
}

bool MappingReader::Map() {
    if (view_ == nullptr && IsOpen()) {
        view_ = static_cast<const SharedTelemetryRecord*>(
            MapViewOfFile(AsHandle(handle_), FILE_MAP_READ, 0, 0, kRecordSize));
    }
    return view_ != nullptr;
}

void MappingReader::Release() {
    LetGo(handle_, view_);
    view_ = nullptr;
}

}  // namespace telvane
