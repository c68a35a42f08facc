#include "screen/team/ClientId.h"

#include <cstdint>
#include <random>

namespace telvane {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kFewestDigits = 8;

// FNV-1a, 64 bits: stable across builds and platforms, unlike std::hash.
std::uint64_t Hash(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

}  // namespace

std::string TeamClientId(std::string_view role) {
    std::random_device random;
    std::string id = "telvane-" + std::string(role) + "-";
    const std::size_t digits = id.size() + kFewestDigits < kMaxClientIdBytes ? kMaxClientIdBytes - id.size() : kFewestDigits;
    for (std::size_t i = 0; i < digits; ++i) id += kHex[random() % 16];
    return id;
}

std::string WatcherClientId(std::string_view team, std::string_view car, std::string_view installation) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    // Each name ends in a NUL, which none holds, so ("ab", "c") and ("a", "bc") differ.
    for (const std::string_view name : {team, car, installation}) hash = Hash(Hash(hash, name), std::string_view("\0", 1));
    std::string id = "telvane-w-";
    for (int shift = 60; id.size() < kMaxClientIdBytes; shift -= 4) id += kHex[(hash >> shift) & 0xf];
    return id;
}

}  // namespace telvane
