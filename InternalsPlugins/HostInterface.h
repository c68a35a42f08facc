// The host's internals-plugin interface, version 3, as this plugin relies on it: the
// info-object chain and the plugin-object chain. The host calls these operations
// through their tables by position, so the order of the virtual functions below is
// the interface itself: never reorder, insert or remove one.
#pragma once

#include "InternalsPlugins/HostRecords.h"

#include <cstddef>
#include <cstdint>

namespace telvane {

// The destructor is each table's position 0. The two toolchains lay it out
// differently: the Itanium C++ ABI (GCC, Clang) gives it two slots, Microsoft's one
// (the scalar deleting destructor). Every position after it shifts accordingly.
#if defined(_MSC_VER)
inline constexpr std::size_t kDestructorSlots = 1;
#else
inline constexpr std::size_t kDestructorSlots = 2;
#endif

// Index into the compiled virtual table of the operation at `position` of the host's
// table, where position 0 is the destructor.
constexpr std::size_t VtableSlot(std::size_t position) {
    return position == 0 ? 0 : position - 1 + kDestructorSlots;
}

// The four exports the host looks up by name, with C linkage and undecorated names.
inline constexpr char kGetPluginNameExport[] = "GetPluginName";
inline constexpr char kGetPluginVersionExport[] = "GetPluginVersion";
inline constexpr char kGetPluginObjectCountExport[] = "GetPluginObjectCount";
inline constexpr char kGetPluginObjectInfoExport[] = "GetPluginObjectInfo";

class PluginObjectInfo;

using GetPluginNameFunction = const char* (*)();
using GetPluginVersionFunction = std::int32_t (*)();
using GetPluginObjectCountFunction = std::int32_t (*)();
using GetPluginObjectInfoFunction = PluginObjectInfo* (*)(std::uint32_t index);

// The one destructor declaration of each chain; see kDestructorSlots.
#define TELVANE_HOST_DESTRUCTOR(Class) virtual ~Class() = default

class PluginObjectInfo {
public:
    TELVANE_HOST_DESTRUCTOR(PluginObjectInfo);                    // 0
    virtual const char* ObjectName() const = 0;                   // 1
    virtual const char* FullName() const = 0;                     // 2
    virtual const char* Description() const = 0;                  // 3
    virtual std::int32_t ObjectKind() const = 0;                  // 4
    virtual const char* SubtypeName() const = 0;                  // 5
    virtual std::int32_t InterfaceVersion() const = 0;            // 6
    virtual void* CreateObject() const = 0;                       // 7
};

class PluginObject {
public:
    PluginObject() = default;
    PluginObject(const PluginObject&) = delete;
    PluginObject& operator=(const PluginObject&) = delete;

    TELVANE_HOST_DESTRUCTOR(PluginObject);                        // 0
    virtual void Release() = 0;                                   // 1
    virtual PluginObjectInfo* InfoObject() = 0;                   // 2
    virtual std::int32_t OptionCount() = 0;                       // 3
    virtual void* OptionByKey(std::uint32_t key) = 0;             // 4
    virtual void* OptionByIndex(std::uint32_t index) = 0;         // 5
};

class InternalsPlugin : public PluginObject {
public:
    virtual void OnStartup() {}                                   // 6
    virtual void OnShutdown() {}                                  // 7
    virtual void RealtimeBegins() {}                              // 8
    virtual void RealtimeEnds() {}                                // 9
    virtual bool WantsTelemetry() { return false; }               // 10
    virtual void EarlyTelemetryUpdate(const void*) {}             // 11
    virtual bool WantsViewUpdates() { return false; }             // 12
    virtual void ViewUpdate(const void*) {}                       // 13
    virtual bool WantsDeviceInput() { return false; }             // 14
    virtual void DeviceTick(float) {}                             // 15
    virtual void DeviceInputOn() {}                               // 16
    virtual void DeviceInputOff() {}                              // 17
    virtual bool DeviceControl(std::uint32_t, std::uint32_t) { return false; }  // 18
    virtual bool DeviceForce(std::uint32_t) { return false; }     // 19
};

class InternalsPluginV2 : public InternalsPlugin {
public:
    virtual bool WantsScoring() { return false; }                 // 20
    virtual void EarlyScoringUpdate(const void*) {}               // 21
};

class InternalsPluginV3 : public InternalsPluginV2 {
public:
    virtual void SessionOpened() {}                               // 22
    virtual void SessionClosed() {}                               // 23
    virtual void TelemetryUpdate(const HostTelemetry&) {}         // 24
    virtual void ExtraUpdate(const void*) {}                      // 25
    virtual void ScoringUpdate(const HostScoring&) {}             // 26
    virtual bool WantsExtra(std::uint32_t) { return false; }      // 27
};

}  // namespace telvane
