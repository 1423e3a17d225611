#pragma once

// Whether this test binary was built with AddressSanitizer: its runs are several
// times slower, and the memory it reports for a process is the sanitizer's (freed
// blocks held in quarantine, shadow memory), not the program's.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif
