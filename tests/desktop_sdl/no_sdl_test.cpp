// Builds without SDL2 (the sanitizer build, a machine without the libraries) have no desktop backend.
#include <gtest/gtest.h>

#ifndef CLIENT_HAVE_SDL
TEST(DesktopSdl, NotBuiltWithoutSdl) { GTEST_SKIP() << "SDL2 was not found: the desktop backend is not built"; }
#endif
