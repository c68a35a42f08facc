// The Win32 named mapping as both deliverables use it: created on the paging file by the
// writer, opened by name read-only by the reader, gone with its last holder; and the
// writer's liveness token beside it, held by writers in processes of their own:
//   NamedMappingWin32Test --hold NAME        a writer that holds until it is killed
//   NamedMappingWin32Test --hold-until NAME  one that lets go when told, then waits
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
using telvane::WriterState;

// A name of this test program's own, one per case.
std::string FreshName() {
    // The process id keeps two runs at once apart and the counter keeps the cases of one run
    // apart: the third call in process 1234 gives "TelvaneWin32Test-1234-3".
    static int counter = 0;
    return "TelvaneWin32Test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

// Map is tried only once Create has succeeded, so true means there is a view to use.
bool CreateAndMap(MappingWriter& writer, const std::string& name) { return writer.Create(name) && writer.Map(); }
bool OpenAndMap(MappingReader& reader, const std::string& name) { return reader.Open(name) && reader.Map(); }

// Zero is none of the PAGE_ constants, so a failed query fails whichever comparison the caller
// makes.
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
    // A value other than zero, so that a refused CopyTo that cleared or filled the record would
    // show.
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
    // CHECK yields its condition, which lets a case stop here before the lines below go through a
    // null view.
    if (!CHECK(CreateAndMap(writer, name))) {
        return;
    }
    // Pages backed by the paging file start as zeros, so a new record must equal a zeroed one in
    // every byte.
    const SharedTelemetryRecord zero{};
    CHECK(std::memcmp(writer.View(), &zero, sizeof zero) == 0);
    CHECK(Protection(writer.View()) == PAGE_READWRITE);

    MappingReader reader;
    if (!CHECK(OpenAndMap(reader, name))) {
        return;
    }
    CHECK(Protection(reader.View()) == PAGE_READONLY);
    // Written after the reader has mapped, so the bytes can reach it only through shared memory
    // and not through a copy taken at opening.
    writer.View()->Gear = 6;
    // Eight bytes are the seven letters and the terminating null.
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
    // The address is kept because a repeated Create and Map must leave pointers already handed out
    // valid.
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
    // Set before the second writer arrives, so a Create or Map that cleared an existing record
    // would be caught. 42.5 is exact in a float, so == is sound.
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
    // Opening by name again shows that the name too lives on through the remaining reader, not
    // just its view.
    MappingReader another;
    CHECK(OpenAndMap(another, name) && another.View()->Gear == 5);
    // This hold must go as well, or the name would still be found in the last check.
    another.Release();

    reader.Release();
    CHECK(!reader.IsOpen() && reader.View() == nullptr);
    CHECK(!MappingReader().Open(name));
}

void NameOfAnotherKindOfObjectIsRefused() {
    const std::string name = FreshName();
    // Events and file mappings share one namespace in Windows, so while this event lives its name
    // can be neither created nor opened as a mapping.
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

// Creates the event or opens the existing one, so parent and child may come in either order. It is
// manual-reset: once set it stays set, and a signal sent before the other side waits is not lost.
HANDLE NamedEvent(const std::string& name) { return CreateEventA(nullptr, TRUE, FALSE, name.c_str()); }

// A writer's side in this process, on the parent's signals.
int HoldAsWriter(const std::string& name, bool untilTold) {
    MappingWriter writer;
    if (!writer.Create(name) || !writer.Map() || !writer.HoldsToken()) {
        return 3;
    }
    writer.View()->PluginAlive = 1;
    // Signalled only after the token is held and the flag written, so a parent that wakes can
    // check both at once.
    SetEvent(NamedEvent(name + "-held"));
    if (untilTold) {
        WaitForSingleObject(NamedEvent(name + "-let-go"), INFINITE);
        writer.Release();
        SetEvent(NamedEvent(name + "-let-go-done"));
    }
    // The process stays alive even after letting go, so the parent can tell a released token from
    // one lost by the process ending.
    Sleep(INFINITE);
    return 0;
}

// This program again, as a writer of `name`; waits until it holds.
class WriterProcess {
public:
    WriterProcess(const std::string& name, const char* mode) {
        const HANDLE held = NamedEvent(name + "-held");
        // A signal left by an earlier writer of the same name would end the wait below before this
        // one holds anything.
        ResetEvent(held);
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        // The quotes keep a program path with spaces as one argument, so the mode and the name
        // arrive as argv[1] and argv[2].
        std::string command = std::string("\"") + self + "\" " + mode + " " + name;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &process_)) {
            CloseHandle(process_.hThread);
            // A child that fails early never signals, so the wait runs out after 30 seconds and
            // started() stays false.
            started_ = WaitForSingleObject(held, 30000) == WAIT_OBJECT_0;
        }
        CloseHandle(held);
    }
    // The child sleeps forever, so it would outlive the test if a case returned early without
    // this.
    ~WriterProcess() { Kill(); }
    bool started() const { return started_; }
    // The hard way, as a crash ends it.
    void Kill() {
        // The handle is cleared below, so the destructor may follow an explicit Kill without harm.
        if (process_.hProcess != nullptr) {
            TerminateProcess(process_.hProcess, 9);
            // TerminateProcess returns before the process has ended. Only after this wait can a
            // caller expect the token to be abandoned.
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hProcess);
            process_.hProcess = nullptr;
        }
    }

private:
    // Zeroed so that Kill does nothing when no process could be started.
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

void AReaderHoldingTheRecordSeesItsWriterDie() {
    const std::string name = FreshName();
    MappingReader reader;
    {
        WriterProcess writer(name, "--hold");
        if (!CHECK(writer.started()) || !CHECK(OpenAndMap(reader, name))) {
            return;
        }
        CHECK(reader.Writer() == WriterState::Alive);
        writer.Kill();
        CHECK(reader.View()->PluginAlive == 1);  // the reader's hold keeps the dead writer's record
        CHECK(reader.Writer() == WriterState::Gone);
        CHECK(reader.Writer() == WriterState::Gone);  // the test took nothing for good
    }
    // A simulator started again takes the token over and is alive.
    WriterProcess again(name, "--hold");
    // The same reader is asked without reopening, so its answer must follow the new holder of the
    // token.
    if (CHECK(again.started())) {
        CHECK(reader.Writer() == WriterState::Alive);
        again.Kill();
        CHECK(reader.Writer() == WriterState::Gone);
    }
}

void AWriterThatLetsGoIsGone() {
    const std::string name = FreshName();
    WriterProcess writer(name, "--hold-until");
    MappingReader reader;
    // Only opened, never mapped: the writer's state can be asked without a view.
    if (!CHECK(writer.started()) || !CHECK(reader.Open(name))) {
        return;
    }
    CHECK(reader.Writer() == WriterState::Alive);
    const HANDLE done = NamedEvent(name + "-let-go-done");
    // The handle is left open on purpose of the order: the child may not have opened this event
    // yet, and an event without handles vanishes along with its signal.
    SetEvent(NamedEvent(name + "-let-go"));
    CHECK(WaitForSingleObject(done, 30000) == WAIT_OBJECT_0);
    CHECK(reader.Writer() == WriterState::Gone);
    reader.Release();
    CHECK(reader.Writer() == WriterState::Unknown);
}

void AWriterWithoutATokenIsReadByItsFlagsAlone() {
    // What a writer from before the token does: the mapping alone.
    const std::string name = FreshName();
    // INVALID_HANDLE_VALUE asks for paging-file memory. No token is created beside it, so the
    // reader has nothing to judge by and answers Unknown.
    const HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedTelemetryRecord), name.c_str());
    MappingReader reader;
    if (CHECK(mapping != nullptr) && CHECK(reader.Open(name))) {
        CHECK(reader.Writer() == WriterState::Unknown);
    }
    reader.Release();
    CloseHandle(mapping);
}

void NameComesFromTheEnvironmentWhenSet() {
    // The process environment and the C runtime's own copy are both cleared, so the default is
    // expected whichever one the lookup reads.
    SetEnvironmentVariableA(kMappingNameVariable, nullptr);
    _putenv((std::string(kMappingNameVariable) + "=").c_str());
    CHECK(RecordMappingName() == kMappingName);
    _putenv((std::string(kMappingNameVariable) + "=TelvaneOther").c_str());
    CHECK(RecordMappingName() == "TelvaneOther");
    // Removed again so that later cases, and the child processes that inherit this environment, do
    // not see the name.
    _putenv((std::string(kMappingNameVariable) + "=").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the cases: a child that ran them would start children of its own.
    if (argc == 3 && (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--hold-until") == 0)) {
        return HoldAsWriter(argv[2], std::strcmp(argv[1], "--hold-until") == 0);
    }
    ReaderFindsNothingBeforeAWriter();
    WriterNeedsCreateBeforeMap();
    ReaderSeesWhatTheWriterPublishesThroughAReadOnlyView();
    RepeatedStepsKeepWhatIsHeld();
    ASecondWriterJoinsAndKeepsTheBytes();
    EndsWithItsLastHolder();
    NameOfAnotherKindOfObjectIsRefused();
    NameComesFromTheEnvironmentWhenSet();
    AReaderHoldingTheRecordSeesItsWriterDie();
    AWriterThatLetsGoIsGone();
    AWriterWithoutATokenIsReadByItsFlagsAlone();
    return CheckSummary("NamedMappingWin32Test");
}
