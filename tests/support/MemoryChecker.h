// Whether this test program runs under a memory checker: built with AddressSanitizer, or
// running on valgrind. Both bring their own allocator, handle faults and make system
// calls of their own, so tests that count allocations, measure resident memory or forbid
// system calls skip under them.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TELVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TELVANE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TELVANE_ADDRESS_SANITIZER
#define TELVANE_ADDRESS_SANITIZER 0
#endif

namespace telvane::testing {

inline constexpr bool kAddressSanitizer = TELVANE_ADDRESS_SANITIZER != 0;

// Resident size says nothing about the program under AddressSanitizer, which keeps freed
// blocks in quarantine and maps shadow memory beside the heap. Tests compare it only where
// it does, and otherwise end by skipping with this reason, so the gap shows.
inline constexpr bool kResidentSizeMeaningful = !kAddressSanitizer;
inline constexpr const char* kResidentSizeNotCompared =
    "resident memory not compared: AddressSanitizer keeps freed blocks in quarantine";

// True on valgrind's synthetic CPU.
bool UnderValgrind();

}  // namespace telvane::testing
