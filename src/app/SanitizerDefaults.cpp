// Leak checks of the game in sanitizer builds: the suppressions of tests/lsan.supp apply to every
// run (a windowed one too, not only under ctest; LSAN_OPTIONS still wins), and libraries stay
// loaded until the exit check. Unloaded at quit, the GL driver would leave memory that only its
// globals referenced, reported from "<unknown module>" where no suppression can name it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINPATH_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PINPATH_ASAN 1
#endif

#ifdef PINPATH_ASAN
#include "BuildInfo.h"

extern "C" {
const char* __lsan_default_options() {
  return "suppressions=" PINPATH_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}
int dlclose(void*) { return 0; }
}
#endif
