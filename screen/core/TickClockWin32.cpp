#include "screen/core/TickClock.h"

#include <windows.h>

namespace telvane {

std::uint32_t SystemTickClock::TickCount() const { return ::GetTickCount(); }

}  // namespace telvane
