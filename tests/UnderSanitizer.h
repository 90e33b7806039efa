// KELMAR_UNDER_SANITIZER is defined in a build with AddressSanitizer or
// ThreadSanitizer (GCC's and clang's own tests), where the long tests run a
// part of their problems.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KELMAR_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KELMAR_UNDER_SANITIZER 1
#endif
#endif
