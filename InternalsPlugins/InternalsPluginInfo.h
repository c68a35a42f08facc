// The info object: describes the one kind of object this library offers and makes it.
#pragma once

#include "InternalsPlugins/HostInterface.h"

namespace telvane {

inline constexpr char kPluginName[] = "Telvane Easy Plugin - 2009";

class InternalsPluginInfo final : public PluginObjectInfo {
public:
    // Fills the full name, so it is ready before the host calls anything.
    InternalsPluginInfo();
    // Releases nothing; the one object goes with the library.
    TELVANE_HOST_FINAL_DESTRUCTOR(InternalsPluginInfo);

    const char* ObjectName() const override;
    const char* FullName() const override;
    const char* Description() const override;
    std::int32_t ObjectKind() const override;
    const char* SubtypeName() const override;
    std::int32_t InterfaceVersion() const override;
    // A new ExampleInternalsPlugin the host owns from then on, or null without memory.
    void* CreateObject() const override;

private:
    char fullName_[64];
};

// The library's one info object, constructed when the library is loaded.
InternalsPluginInfo& LibraryInfoObject();

}  // namespace telvane
