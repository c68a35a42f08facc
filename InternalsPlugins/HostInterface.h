// The host's internals-plugin interface, version 3, as this plugin relies on it: the
// info-object chain and the plugin-object chain. The host calls these operations
// through their tables by position, so the order of the virtual functions below is
// the interface itself: never reorder, insert or remove one.
#pragma once

#include "InternalsPlugins/HostRecords.h"

#include <cstddef>
#include <cstdint>

namespace telvane {

// The destructor is each table's position 0, and the one place where the platforms
// differ. The Itanium C++ ABI (GCC and Clang on Linux) gives a virtual destructor two
// slots. The Windows host is built with Microsoft's compiler, whose layout has one: a
// scalar deleting destructor taking an unsigned flags argument, which destroys the
// object and frees it when bit 0 is set. MinGW's g++ keeps the Itanium layout, so on
// Windows no destructor is virtual; the first virtual operation of each chain is that
// deleting destructor, written out by hand. Every position after it follows suit.
//
// TELVANE_HOST_DESTRUCTOR(Class) declares the destructor of each class in a chain;
// TELVANE_HOST_FINAL_DESTRUCTOR(Class) that of each final class the host destroys,
// which on Windows also implements position 0. Both stand in a public section and
// leave it public.
#if defined(_WIN32)
inline constexpr std::size_t kDestructorSlots = 1;
#define TELVANE_HOST_DESTRUCTOR(Class)                  \
protected:                                              \
    ~Class() = default;                                 \
                                                        \
public:                                                 \
    virtual void* ScalarDeletingDtor(unsigned flags) = 0
#define TELVANE_HOST_FINAL_DESTRUCTOR(Class)            \
    ~Class() = default;                                 \
    void* ScalarDeletingDtor(unsigned flags) override { \
        if ((flags & 1u) != 0) {                        \
            delete this;                                \
        } else {                                        \
            this->~Class();                             \
        }                                               \
        return this;                                    \
    }
#else
inline constexpr std::size_t kDestructorSlots = 2;
#define TELVANE_HOST_DESTRUCTOR(Class) virtual ~Class() = default
#define TELVANE_HOST_FINAL_DESTRUCTOR(Class) ~Class() override = default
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
    TELVANE_HOST_DESTRUCTOR(InternalsPlugin);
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
    TELVANE_HOST_DESTRUCTOR(InternalsPluginV2);
    virtual bool WantsScoring() { return false; }                 // 20
    virtual void EarlyScoringUpdate(const void*) {}               // 21
};

class InternalsPluginV3 : public InternalsPluginV2 {
public:
    TELVANE_HOST_DESTRUCTOR(InternalsPluginV3);
    virtual void SessionOpened() {}                               // 22
    virtual void SessionClosed() {}                               // 23
    virtual void TelemetryUpdate(const HostTelemetry&) {}         // 24
    virtual void ExtraUpdate(const void*) {}                      // 25
    virtual void ScoringUpdate(const HostScoring&) {}             // 26
    virtual bool WantsExtra(std::uint32_t) { return false; }      // 27
};

}  // namespace telvane
