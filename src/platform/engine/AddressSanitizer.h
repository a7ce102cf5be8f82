#pragma once
// PP_ADDRESS_SANITIZER is 1 in builds with the address sanitizer, else 0. Storage that recycles
// memory itself turns that off there, so a use after free still reaches the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define PP_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PP_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PP_ADDRESS_SANITIZER
#define PP_ADDRESS_SANITIZER 0
#endif
