#ifndef ORVANE_TESTS_E2E_SANITIZERS_H
#define ORVANE_TESTS_E2E_SANITIZERS_H

// Whether these tests and the programs they start are built with the address sanitizer, which
// maps memory of its own and runs the code a few times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitized = true;
#elif defined(__has_feature)
constexpr bool addressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitized = false;
#endif

#endif
