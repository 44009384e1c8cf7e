// Whether the tests run under AddressSanitizer: its shadow memory takes
// terabytes of address space, so no limit can be put on a process's memory.
#pragma once

namespace senderos::prueba {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kConAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kConAsan = true;
#else
inline constexpr bool kConAsan = false;
#endif
#else
inline constexpr bool kConAsan = false;
#endif

}  // namespace senderos::prueba
