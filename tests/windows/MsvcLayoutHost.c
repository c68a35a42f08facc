/* Plays the Windows simulator's part as its own compiler lays it out. It loads
 * TelvanePluginEasy.dll from beside itself and reaches it only through the four exports
 * and through the tables declared below: structs of function pointers in Microsoft's
 * order, one destructor slot at position 0, member functions thiscall on 32-bit x86.
 * It knows nothing of the plugin's C++ declarations; the host records and the expected
 * shared record are built here byte by byte at their documented offsets.
 *
 * While the plugin holds the record, it starts RecordReader.exe (beside it), which opens
 * the mapping read-only and checks the record byte by byte.
 *
 *   MsvcLayoutHost                         the product's mapping name
 *   MsvcLayoutHost --native-reader NAME    the mapping NAME; under Wine, where the plugin
 *       also publishes for native programs, it hands its expected record to a native
 *       reader twice (with the car captured, and after shutdown): a line
 *       "native-check <776 hex digits>" on its output, then it waits for a line on its
 *       input, the reader's go-ahead. */
#include "tests/windows/Checks.h"

#include <windows.h>

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#if defined(__i386__)
#define HOST_MEMBER __attribute__((thiscall))
/* thiscall on plain function pointers is the point here; pedantic C remarks on it. */
#pragma GCC diagnostic ignored "-Wattributes"
#else
#define HOST_MEMBER /* one calling convention on x64 */
#endif

/* An 8-bit true/false, returned in the low byte of the result register. */
typedef unsigned char HostBool;

typedef struct PluginObjectInfo PluginObjectInfo;
typedef struct PluginObject PluginObject;

typedef struct {
    void*(HOST_MEMBER* ScalarDeletingDtor)(PluginObjectInfo* self, unsigned flags); /* 0 */
    const char*(HOST_MEMBER* ObjectName)(PluginObjectInfo* self);                   /* 1 */
    const char*(HOST_MEMBER* FullName)(PluginObjectInfo* self);                     /* 2 */
    const char*(HOST_MEMBER* Description)(PluginObjectInfo* self);                  /* 3 */
    int32_t(HOST_MEMBER* ObjectKind)(PluginObjectInfo* self);                       /* 4 */
    const char*(HOST_MEMBER* SubtypeName)(PluginObjectInfo* self);                  /* 5 */
    int32_t(HOST_MEMBER* InterfaceVersion)(PluginObjectInfo* self);                 /* 6 */
    void*(HOST_MEMBER* CreateObject)(PluginObjectInfo* self);                       /* 7 */
} PluginObjectInfoTable;

struct PluginObjectInfo {
    const PluginObjectInfoTable* table;
};

typedef struct {
    void*(HOST_MEMBER* ScalarDeletingDtor)(PluginObject* self, unsigned flags);         /* 0 */
    void(HOST_MEMBER* Release)(PluginObject* self);                                     /* 1 */
    PluginObjectInfo*(HOST_MEMBER* InfoObject)(PluginObject* self);                     /* 2 */
    int32_t(HOST_MEMBER* OptionCount)(PluginObject* self);                              /* 3 */
    void*(HOST_MEMBER* OptionByKey)(PluginObject* self, uint32_t key);                  /* 4 */
    void*(HOST_MEMBER* OptionByIndex)(PluginObject* self, uint32_t index);              /* 5 */
    void(HOST_MEMBER* OnStartup)(PluginObject* self);                                   /* 6 */
    void(HOST_MEMBER* OnShutdown)(PluginObject* self);                                  /* 7 */
    void(HOST_MEMBER* RealtimeBegins)(PluginObject* self);                              /* 8 */
    void(HOST_MEMBER* RealtimeEnds)(PluginObject* self);                                /* 9 */
    HostBool(HOST_MEMBER* WantsTelemetry)(PluginObject* self);                          /* 10 */
    void(HOST_MEMBER* EarlyTelemetryUpdate)(PluginObject* self, const void* record);    /* 11 */
    HostBool(HOST_MEMBER* WantsViewUpdates)(PluginObject* self);                        /* 12 */
    void(HOST_MEMBER* ViewUpdate)(PluginObject* self, const void* record);              /* 13 */
    HostBool(HOST_MEMBER* WantsDeviceInput)(PluginObject* self);                        /* 14 */
    void(HOST_MEMBER* DeviceTick)(PluginObject* self, float seconds);                   /* 15 */
    void(HOST_MEMBER* DeviceInputOn)(PluginObject* self);                               /* 16 */
    void(HOST_MEMBER* DeviceInputOff)(PluginObject* self);                              /* 17 */
    HostBool(HOST_MEMBER* DeviceControl)(PluginObject* self, uint32_t a, uint32_t b);   /* 18 */
    HostBool(HOST_MEMBER* DeviceForce)(PluginObject* self, uint32_t a);                 /* 19 */
    HostBool(HOST_MEMBER* WantsScoring)(PluginObject* self);                            /* 20 */
    void(HOST_MEMBER* EarlyScoringUpdate)(PluginObject* self, const void* record);      /* 21 */
    void(HOST_MEMBER* SessionOpened)(PluginObject* self);                               /* 22 */
    void(HOST_MEMBER* SessionClosed)(PluginObject* self);                               /* 23 */
    void(HOST_MEMBER* TelemetryUpdate)(PluginObject* self, const void* telemetry);      /* 24 */
    void(HOST_MEMBER* ExtraUpdate)(PluginObject* self, const void* record);             /* 25 */
    void(HOST_MEMBER* ScoringUpdate)(PluginObject* self, const void* scoring);          /* 26 */
    HostBool(HOST_MEMBER* WantsExtra)(PluginObject* self, uint32_t a);                  /* 27 */
} PluginObjectTable;

_Static_assert(sizeof(PluginObjectInfoTable) == 8 * sizeof(void*), "eight info positions");
_Static_assert(sizeof(PluginObjectTable) == 28 * sizeof(void*), "28 plugin positions");

struct PluginObject {
    const PluginObjectTable* table;
};

typedef const char* (*GetPluginNameFunction)(void);
typedef int32_t (*GetPluginVersionFunction)(void);
typedef int32_t (*GetPluginObjectCountFunction)(void);
typedef PluginObjectInfo* (*GetPluginObjectInfoFunction)(uint32_t index);

/* The host records: only the documented offsets are filled; every other byte is junk
 * that must never reach the shared record. The scoring record ends with the pointer to
 * the vehicle array, 4 bytes on 32-bit Windows and 8 on 64-bit. */
enum {
    kTelemetrySize = 780,
    kWheelBlocks = 380,
    kWheelSize = 100,
    kVehicleSize = 428,
    kVehicleCount = 3,
    kVehiclesPointer = 488,
    kScoringSize = kVehiclesPointer + sizeof(void*),
    kRecordSize = 388,
};

static const char* gMappingName = "TelvaneMMF";
/* Whether a native reader checks the record beside this host (--native-reader). */
static int gNativeReader = 0;
/* A value no publish writes, put into the mapping's TrackTemp to see whether a
 * call published. */
static const float kMarker = -999.0f;
enum { kMarkerOffset = 384 };

static void PutBytes(unsigned char* base, size_t offset, const void* bytes, size_t size) {
    memcpy(base + offset, bytes, size);
}
static void PutFloat(unsigned char* base, size_t offset, float value) { PutBytes(base, offset, &value, 4); }
static void PutInt32(unsigned char* base, size_t offset, int32_t value) { PutBytes(base, offset, &value, 4); }
static void PutInt16(unsigned char* base, size_t offset, int16_t value) { PutBytes(base, offset, &value, 2); }

/* One float of the telemetry record: host offset, record offset. */
typedef struct {
    size_t Host;
    size_t Record;
} FloatField;

static const FloatField kEngineFields[] = {
    {240, 124}, {244, 128}, {248, 132}, {256, 136}, {260, 140},
    {264, 144}, {268, 148}, {276, 152}, {280, 156},
};

/* One float of a wheel block: offset in the block; the record field of wheel 0 and
 * the step from one wheel to the next. */
typedef struct {
    size_t Host;
    size_t Record;
    size_t Step;
} WheelField;

static const WheelField kWheelFields[] = {
    {0, 8, 4},    /* rotation */
    {24, 24, 4},  /* brake temperature */
    {28, 40, 4},  /* tyre pressure */
    {32, 56, 12}, /* tyre temperatures, wheel-major */
    {36, 60, 12},
    {40, 64, 12},
    {44, 104, 4}, /* wear */
};

/* Fills a telemetry record with values distinct per field and wheel (shifted by
 * `bias`), and writes what the plugin must make of them into `expected`. */
static void FillTelemetry(unsigned char* telemetry, unsigned char* expected, float bias, unsigned char overheating) {
    size_t i;
    int wheel;
    memset(telemetry, 0xC3, kTelemetrySize);
    PutInt32(telemetry, 236, (int32_t)(3 + bias));
    PutInt32(expected, 120, (int32_t)(3 + bias));
    for (i = 0; i < sizeof kEngineFields / sizeof kEngineFields[0]; ++i) {
        const float value = bias + 1000.25f * (float)(i + 1);
        PutFloat(telemetry, kEngineFields[i].Host, value);
        PutFloat(expected, kEngineFields[i].Record, value);
    }
    telemetry[285] = overheating;
    PutInt16(expected, 160, overheating != 0 ? 1 : 0);
    for (wheel = 0; wheel < 4; ++wheel) {
        for (i = 0; i < sizeof kWheelFields / sizeof kWheelFields[0]; ++i) {
            const float value = bias - 100.5f * (float)wheel - 3.0f * (float)i - 0.125f;
            PutFloat(telemetry, kWheelBlocks + kWheelSize * (size_t)wheel + kWheelFields[i].Host, value);
            PutFloat(expected, kWheelFields[i].Record + kWheelFields[i].Step * (size_t)wheel, value);
        }
    }
}

/* Three vehicles: 0 is not the player's, 1 and 2 are flagged, so 2 must win. */
static void FillScoring(unsigned char* scoring, unsigned char* vehicles, unsigned char* expected) {
    static const char kTrack[] = "Mills Metropark";
    static const char kDriver[] = "Abcdefghijklmnopqrstuvwxyz01234"; /* 31 characters */
    static const char kCar[] = "F\xF3rmula Telvane 2009";           /* Windows-1252 */
    const float velocity[3] = {3.0f, 4.0f, 0.0f};                      /* 18 km/h */
    const void* vehicleArray = vehicles;
    int v;
    memset(scoring, 0xA5, kScoringSize);
    memset(vehicles, 0x5C, (size_t)kVehicleSize * kVehicleCount);

    memcpy(scoring, kTrack, sizeof kTrack); /* the junk after the terminator goes along */
    PutBytes(expected, 300, scoring, 64);
    PutFloat(scoring, 80, 4321.5f);
    PutFloat(expected, 364, 4321.5f);
    PutInt32(scoring, 88, kVehicleCount);
    PutInt32(expected, 368, kVehicleCount);
    scoring[92] = 5;
    expected[372] = 5;
    scoring[93] = (unsigned char)-1;
    expected[373] = (unsigned char)-1;
    for (v = 0; v < 3; ++v) {
        scoring[94 + v] = (unsigned char)(11 + v);
        expected[374 + v] = (unsigned char)(11 + v);
    }
    PutFloat(scoring, 204, 21.5f);
    PutFloat(expected, 380, 21.5f);
    PutFloat(scoring, 208, 30.25f);
    PutFloat(expected, 384, 30.25f);
    PutBytes(scoring, kVehiclesPointer, &vehicleArray, sizeof vehicleArray);

    for (v = 0; v < kVehicleCount; ++v) {
        unsigned char* vehicle = vehicles + (size_t)kVehicleSize * (size_t)v;
        int axis;
        vehicle[0] = (unsigned char)('A' + v); /* other names stay junk */
        PutInt16(vehicle, 96, (int16_t)(10 + v));
        vehicle[98] = (unsigned char)v;
        PutFloat(vehicle, 120, 80.0f + (float)v);
        PutFloat(vehicle, 132, 90.0f + (float)v);
        vehicle[148] = (unsigned char)v; /* the player's flag: entries 1 and 2 */
        vehicle[150] = (unsigned char)(v == kVehicleCount - 1 ? 9 : 0);
        vehicle[151] = (unsigned char)(4 + v);
        PutFloat(vehicle, 200, 1234.5f + (float)v);
        for (axis = 0; axis < 3; ++axis) {
            PutFloat(vehicle, 204 + 4 * (size_t)axis, 100.0f * (float)v + (float)axis);
            PutFloat(vehicle, 216 + 4 * (size_t)axis, velocity[axis] * (float)v / 2.0f);
        }
    }
    {
        unsigned char* player = vehicles + (size_t)kVehicleSize * (kVehicleCount - 1);
        memcpy(player, kDriver, sizeof kDriver);
        memcpy(player + 32, kCar, sizeof kCar);
        PutBytes(expected, 162, player, 32);
        PutBytes(expected, 194, player + 32, 64);
        PutInt16(expected, 258, 12);
        expected[260] = 2;
        PutFloat(expected, 264, 82.0f);
        PutFloat(expected, 268, 92.0f);
        PutInt16(expected, 272, 1);
        PutInt16(expected, 274, 1);
        expected[276] = 6;
        PutFloat(expected, 280, 1236.5f);
        PutFloat(expected, 284, 200.0f);
        PutFloat(expected, 288, 201.0f);
        PutFloat(expected, 292, 202.0f);
        PutFloat(expected, 296, 18.0f);
    }
}

/* The host's own writeable view of the mapping, to watch what the plugin publishes. */
typedef struct {
    HANDLE Handle;
    unsigned char* View;
} HostView;

static int OpenHostView(HostView* view) {
    view->Handle = OpenFileMappingA(FILE_MAP_WRITE, FALSE, gMappingName);
    view->View = view->Handle != NULL
                     ? (unsigned char*)MapViewOfFile(view->Handle, FILE_MAP_WRITE, 0, 0, kRecordSize)
                     : NULL;
    return view->View != NULL;
}

static void CloseHostView(HostView* view) {
    if (view->View != NULL) {
        UnmapViewOfFile(view->View);
    }
    if (view->Handle != NULL) {
        CloseHandle(view->Handle);
    }
}

static int MappingExists(void) {
    HANDLE handle = OpenFileMappingA(FILE_MAP_READ, FALSE, gMappingName);
    if (handle == NULL) {
        return 0;
    }
    CloseHandle(handle);
    return 1;
}

/* Compares the published record with `expected`, naming the first bytes that differ. */
static int SameRecord(const unsigned char* published, const unsigned char* expected) {
    int offset;
    int shown = 0;
    for (offset = 0; offset < kRecordSize; ++offset) {
        if (published[offset] != expected[offset] && shown++ < 8) {
            printf("  byte %d: published 0x%02X, expected 0x%02X\n", offset, published[offset], expected[offset]);
        }
    }
    return shown == 0;
}

#define CHECK_RECORD(view, expected) CheckAt(SameRecord((view), (expected)), "record " #expected, __FILE__, __LINE__)

static void PutMarker(unsigned char* view) { PutFloat(view, kMarkerOffset, kMarker); }

static int MarkerThere(const unsigned char* view) { return memcmp(view + kMarkerOffset, &kMarker, 4) == 0; }

/* Whether `block` is an allocated block of one of the process's heaps: the C runtime's
 * allocator behind the plugin's operator new takes its blocks from one of them. */
static int HeapBlockInUse(const void* block) {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    DWORD i;
    for (i = 0; i < count && i < 64; ++i) {
        PROCESS_HEAP_ENTRY entry;
        int found = 0;
        entry.lpData = NULL;
        if (!HeapLock(heaps[i])) {
            continue;
        }
        while (!found && HeapWalk(heaps[i], &entry)) {
            found = entry.lpData == block && (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
        }
        HeapUnlock(heaps[i]);
        if (found) {
            return 1;
        }
    }
    return 0;
}

/* Runs RecordReader.exe beside this program with the expected record in hexadecimal;
 * its exit code, or -1 when it could not be run. */
static long RunReader(const char* directory, const unsigned char* expected) {
    char command[MAX_PATH + 2 * kRecordSize + 16];
    STARTUPINFOA startup;
    PROCESS_INFORMATION process;
    DWORD exitCode = (DWORD)-1;
    int length = snprintf(command, sizeof command, "\"%sRecordReader.exe\" ", directory);
    int i;
    for (i = 0; i < kRecordSize; ++i) {
        length += snprintf(command + length, sizeof command - (size_t)length, "%02X", expected[i]);
    }
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        return -1;
    }
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.hProcess, &exitCode)) {
        TerminateProcess(process.hProcess, 1);
        exitCode = (DWORD)-1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (long)exitCode;
}

/* Shows the native reader what it must find, and waits until it has looked. */
static void AwaitNativeReader(const unsigned char* expected) {
    char answer[16];
    int i;
    if (!gNativeReader) {
        return;
    }
    printf("native-check ");
    for (i = 0; i < kRecordSize; ++i) {
        printf("%02X", expected[i]);
    }
    printf("\n");
    fflush(stdout);
    CHECK(fgets(answer, sizeof answer, stdin) != NULL);
}

static void CheckInfoObject(PluginObjectInfo* info) {
    const PluginObjectInfoTable* t = info->table;
    CHECK(strcmp(t->ObjectName(info), "InternalsPlugin") == 0);
    CHECK(strcmp(t->FullName(info), "Telvane Easy Plugin - 2009 - InternalsPlugin") == 0);
    CHECK(strlen(t->FullName(info)) == 44);
    CHECK(strcmp(t->Description(info), "Telvane Plugin Easy") == 0);
    CHECK(t->ObjectKind(info) == 9);
    CHECK(strcmp(t->SubtypeName(info), "Internals") == 0);
    CHECK(t->InterfaceVersion(info) == 3);
}

/* Every position's answer before start-up: none of them touches the record. */
static void CheckQueries(PluginObject* object, PluginObjectInfo* info) {
    const PluginObjectTable* t = object->table;
    CHECK(t->InfoObject(object) == info);
    CHECK(t->OptionCount(object) == 0);
    CHECK(t->OptionByKey(object, 0) == NULL);
    CHECK(t->OptionByKey(object, 5) == NULL);
    CHECK(t->OptionByIndex(object, 0) == NULL);
    CHECK(t->WantsTelemetry(object) == 1);
    CHECK(t->WantsViewUpdates(object) == 0);
    CHECK(t->WantsDeviceInput(object) == 0);
    CHECK(t->DeviceControl(object, 1, 2) == 0);
    CHECK(t->DeviceForce(object, 3) == 0);
    CHECK(t->WantsScoring(object) == 1);
    CHECK(t->WantsExtra(object, 7) == 0);
    CHECK(!MappingExists());
}

/* The operations the plugin leaves alone neither publish nor change its record. */
static void CheckOperationsWithoutEffect(PluginObject* object, unsigned char* view, const unsigned char* expected) {
    const PluginObjectTable* t = object->table;
    unsigned char junk[1024];
    memset(junk, 0x5A, sizeof junk);
    PutMarker(view);
    t->EarlyTelemetryUpdate(object, junk);
    t->ViewUpdate(object, junk);
    t->EarlyScoringUpdate(object, junk);
    t->ExtraUpdate(object, junk);
    t->DeviceTick(object, 0.01f);
    t->DeviceInputOn(object);
    t->DeviceInputOff(object);
    t->SessionOpened(object);
    t->SessionClosed(object);
    CHECK(MarkerThere(view));
    t->OnStartup(object); /* republishes the record as it was */
    CHECK_RECORD(view, expected);
}

static int Run(const char* directory) {
    static unsigned char telemetry[kTelemetrySize];
    static unsigned char scoring[kScoringSize];
    static unsigned char vehicles[kVehicleSize * kVehicleCount];
    unsigned char started[kRecordSize] = {0};
    unsigned char captured[kRecordSize];
    unsigned char scored[kRecordSize];
    char path[MAX_PATH];
    HMODULE library;
    GetPluginNameFunction getName;
    GetPluginVersionFunction getVersion;
    GetPluginObjectCountFunction getCount;
    GetPluginObjectInfoFunction getInfo;
    PluginObjectInfo* info;
    PluginObject* object;
    PluginObject* second;
    const PluginObjectTable* t;
    HostView view;

    snprintf(path, sizeof path, "%sTelvanePluginEasy.dll", directory);
    library = LoadLibraryA(path);
    if (!CHECK(library != NULL)) {
        return 1;
    }
    getName = (GetPluginNameFunction)(void (*)(void))GetProcAddress(library, "GetPluginName");
    getVersion = (GetPluginVersionFunction)(void (*)(void))GetProcAddress(library, "GetPluginVersion");
    getCount = (GetPluginObjectCountFunction)(void (*)(void))GetProcAddress(library, "GetPluginObjectCount");
    getInfo = (GetPluginObjectInfoFunction)(void (*)(void))GetProcAddress(library, "GetPluginObjectInfo");
    if (!CHECK(getName != NULL && getVersion != NULL && getCount != NULL && getInfo != NULL)) {
        return 1;
    }
    CHECK(strcmp(getName(), "Telvane Easy Plugin - 2009") == 0);
    CHECK(getVersion() == 1);
    CHECK(getCount() == 1);
    info = getInfo(0);
    if (!CHECK(info != NULL)) {
        return 1;
    }
    CHECK(getInfo(0) == info);
    CHECK(getInfo(1) == NULL);
    CHECK(getInfo(0xFFFFFFFFu) == NULL);
    CheckInfoObject(info);

    object = (PluginObject*)info->table->CreateObject(info);
    second = (PluginObject*)info->table->CreateObject(info);
    if (!CHECK(object != NULL && second != NULL && object != second)) {
        return 1;
    }
    t = object->table;
    CheckQueries(object, info);

    /* Start-up creates the mapping and publishes an all-zero record, alive. */
    t->OnStartup(object);
    if (!CHECK(OpenHostView(&view))) {
        return 1;
    }
    PutInt32(started, 0, 1);
    CHECK_RECORD(view.View, started);
    CheckOperationsWithoutEffect(object, view.View, started);

    /* Realtime reaches the record with the next telemetry update, not before. */
    PutMarker(view.View);
    t->RealtimeBegins(object);
    CHECK(MarkerThere(view.View));
    memcpy(captured, started, kRecordSize);
    PutInt32(captured, 4, 1);
    FillTelemetry(telemetry, captured, 0.0f, 7);
    t->TelemetryUpdate(object, telemetry);
    CHECK_RECORD(view.View, captured);

    /* Scoring waits for the next telemetry update. */
    memcpy(scored, captured, kRecordSize);
    FillScoring(scoring, vehicles, scored);
    t->ScoringUpdate(object, scoring);
    CHECK_RECORD(view.View, captured);
    t->TelemetryUpdate(object, telemetry);
    CHECK_RECORD(view.View, scored);

    /* Another process reads the same bytes through a read-only view. */
    CHECK(RunReader(directory, scored) == 0);
    AwaitNativeReader(scored);

    t->RealtimeEnds(object);
    PutInt32(scored, 4, 0);
    FillTelemetry(telemetry, scored, 5000.0f, 0);
    t->TelemetryUpdate(object, telemetry);
    CHECK_RECORD(view.View, scored);

    /* Shutdown, then Release: two identical publishes, alive cleared. */
    t->OnShutdown(object);
    PutInt32(scored, 0, 0);
    CHECK_RECORD(view.View, scored);
    PutMarker(view.View);
    t->Release(object);
    CHECK_RECORD(view.View, scored);
    AwaitNativeReader(scored);

    /* Slot 0 destroys without publishing, and frees only when bit 0 of its flags is set. */
    PutMarker(view.View);
    CHECK(HeapBlockInUse(object));
    CHECK(t->ScalarDeletingDtor(object, 1) == object);
    CHECK(!HeapBlockInUse(object));
    CHECK(HeapBlockInUse(second));
    CHECK(second->table->ScalarDeletingDtor(second, 0) == second);
    CHECK(HeapBlockInUse(second)); /* destroyed, its storage left to the caller */
    CHECK(MarkerThere(view.View));

    CloseHostView(&view);
    CHECK(FreeLibrary(library));
    return 0;
}

int main(int argc, char** argv) {
    char directory[MAX_PATH];
    char setting[MAX_PATH + 32];
    const DWORD length = GetModuleFileNameA(NULL, directory, MAX_PATH);
    char* slash;
    if (length == 0 || length >= MAX_PATH || (slash = strrchr(directory, '\\')) == NULL) {
        printf("cannot find this program's folder\n");
        return 1;
    }
    slash[1] = '\0';
    if (argc == 3 && strcmp(argv[1], "--native-reader") == 0 && strlen(argv[2]) < MAX_PATH) {
        gMappingName = argv[2];
        gNativeReader = 1;
    } else if (argc != 1) {
        printf("usage: MsvcLayoutHost [--native-reader NAME]\n");
        return 2;
    }
    /* The plugin and the reader use this mapping name: the product's own unless named. */
    snprintf(setting, sizeof setting, "TELVANE_MAPPING_NAME=%s", gNativeReader ? gMappingName : "");
    _putenv(setting);
    SetEnvironmentVariableA("TELVANE_MAPPING_NAME", gNativeReader ? gMappingName : NULL);
    Run(directory);
    return CheckSummary("MsvcLayoutHost");
}
