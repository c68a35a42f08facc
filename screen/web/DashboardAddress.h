// Where the dashboard listens and the address a phone opens, from the settings and this
// PC's own addresses. Plain text in and out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace telvane {

// The address to listen on, as the system takes it, from the setting: blank means every
// IPv4 interface ("0.0.0.0"); an IPv4 address may be written with padded groups as the
// relay's ("192.168.001.005" -> "192.168.1.5"); an IPv6 address (it has a ':') is kept
// as written. nullopt for a text that is neither.
std::optional<std::string> ListenHost(std::string_view setting);

// True for the addresses that mean every interface.
bool ListensEverywhere(std::string_view host);

// The page's address, "http://HOST:PORT/". A server on one address is reached there. One
// on every interface is reached through this PC's address on the LAN: among
// `ownAddresses` (IPv4 texts) the first in a private range (10/8, 172.16/12, 192.168/16),
// else the first that is not a loopback address, else 127.0.0.1.
std::string DashboardUrl(std::string_view host, std::uint16_t port, std::span<const std::string> ownAddresses);

}  // namespace telvane
