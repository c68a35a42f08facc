#include "screen/core/TcpPort.h"

#include "screen/core/SettingConversions.h"

namespace telvane {

std::string TcpPort::text() const { return std::to_string(stored_); }

TcpPort PortFromText(std::string_view text) { return TcpPort(ToInt32(LeadingNumber(text))); }

}  // namespace telvane
