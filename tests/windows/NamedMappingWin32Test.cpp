// The Win32 named mapping as both deliverables use it: created on the paging file by the
// writer, opened by name read-only by the reader, gone with its last holder.
#include "shared/NamedMapping.h"
#include "tests/windows/Checks.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using telvane::kMappingName;
using telvane::kMappingNameVariable;
using telvane::MappingReader;
using telvane::MappingWriter;
using telvane::RecordMappingName;
using telvane::SharedTelemetryRecord;

// A name of this test program's own, one per case.
std::string FreshName() {
    static int counter = 0;
    return "TelvaneWin32Test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

bool CreateAndMap(MappingWriter& writer, const std::string& name) { return writer.Create(name) && writer.Map(); }
bool OpenAndMap(MappingReader& reader, const std::string& name) { return reader.Open(name) && reader.Map(); }

DWORD Protection(const void* view) {
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(view, &region, sizeof region) == sizeof region ? region.Protect : 0;
}

void ReaderFindsNothingBeforeAWriter() {
    MappingReader reader;
    CHECK(!reader.Open(FreshName()));
    CHECK(!reader.IsOpen());
    CHECK(!reader.Map());
    SharedTelemetryRecord copy{};
    copy.Gear = 3;
    CHECK(!reader.CopyTo(copy));
    CHECK(copy.Gear == 3);
}

void WriterNeedsCreateBeforeMap() {
    MappingWriter writer;
    CHECK(!writer.Map());
    CHECK(writer.View() == nullptr);
}

void ReaderSeesWhatTheWriterPublishesThroughAReadOnlyView() {
    const std::string name = FreshName();
    MappingWriter writer;
    if (!CHECK(CreateAndMap(writer, name))) {
        return;
    }
    const SharedTelemetryRecord zero{};
    CHECK(std::memcmp(writer.View(), &zero, sizeof zero) == 0);
    CHECK(Protection(writer.View()) == PAGE_READWRITE);

    MappingReader reader;
    if (!CHECK(OpenAndMap(reader, name))) {
        return;
    }
    CHECK(Protection(reader.View()) == PAGE_READONLY);
    writer.View()->Gear = 6;
    std::memcpy(writer.View()->TrackName, "Estoril", 8);
    SharedTelemetryRecord copy{};
    CHECK(reader.CopyTo(copy));
    CHECK(std::memcmp(&copy, writer.View(), sizeof copy) == 0);
}

void RepeatedStepsKeepWhatIsHeld() {
    const std::string name = FreshName();
    MappingWriter writer;
    if (!CHECK(CreateAndMap(writer, name))) {
        return;
    }
    SharedTelemetryRecord* const view = writer.View();
    CHECK(writer.Create(name) && writer.Map());
    CHECK(writer.View() == view);
    MappingReader reader;
    if (CHECK(OpenAndMap(reader, name))) {
        const SharedTelemetryRecord* const readView = reader.View();
        CHECK(reader.Open(name) && reader.Map());
        CHECK(reader.View() == readView);
    }
}

void ASecondWriterJoinsAndKeepsTheBytes() {
    const std::string name = FreshName();
    MappingWriter first;
    MappingWriter second;
    if (!CHECK(CreateAndMap(first, name))) {
        return;
    }
    first.View()->Fuel = 42.5f;
    if (!CHECK(CreateAndMap(second, name))) {
        return;
    }
    CHECK(second.View()->Fuel == 42.5f);
    second.View()->Gear = 2;
    CHECK(first.View()->Gear == 2);
}

void EndsWithItsLastHolder() {
    const std::string name = FreshName();
    MappingWriter writer;
    MappingReader reader;
    if (!CHECK(CreateAndMap(writer, name)) || !CHECK(OpenAndMap(reader, name))) {
        return;
    }
    writer.View()->Gear = 5;

    // The writer goes; the reader's hold keeps the mapping and its bytes.
    writer.Release();
    CHECK(!writer.IsOpen() && writer.View() == nullptr);
    MappingReader another;
    CHECK(OpenAndMap(another, name) && another.View()->Gear == 5);
    another.Release();

    reader.Release();
    CHECK(!reader.IsOpen() && reader.View() == nullptr);
    CHECK(!MappingReader().Open(name));
}

void NameOfAnotherKindOfObjectIsRefused() {
    const std::string name = FreshName();
    const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    if (!CHECK(event != nullptr)) {
        return;
    }
    MappingWriter writer;
    CHECK(!writer.Create(name) && !writer.IsOpen());
    MappingReader reader;
    CHECK(!reader.Open(name) && !reader.IsOpen());
    CloseHandle(event);
}

void NameComesFromTheEnvironmentWhenSet() {
    SetEnvironmentVariableA(kMappingNameVariable, nullptr);
    _putenv((std::string(kMappingNameVariable) + "=").c_str());
    CHECK(RecordMappingName() == kMappingName);
    _putenv((std::string(kMappingNameVariable) + "=TelvaneOther").c_str());
    CHECK(RecordMappingName() == "TelvaneOther");
    _putenv((std::string(kMappingNameVariable) + "=").c_str());
}

}  // namespace

int main() {
    ReaderFindsNothingBeforeAWriter();
    WriterNeedsCreateBeforeMap();
    ReaderSeesWhatTheWriterPublishesThroughAReadOnlyView();
    RepeatedStepsKeepWhatIsHeld();
    ASecondWriterJoinsAndKeepsTheBytes();
    EndsWithItsLastHolder();
    NameOfAnotherKindOfObjectIsRefused();
    NameComesFromTheEnvironmentWhenSet();
    return CheckSummary("NamedMappingWin32Test");
}
