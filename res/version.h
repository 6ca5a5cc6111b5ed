// Quorvane's version: the one place it is written. The resource script's version block takes
// its numbers and texts from here, and the build reads the four numbers for the package's
// version. Read by the resource compiler's preprocessor and by CMake, so plain #defines of
// decimal numbers only.
#pragma once

#define QUORVANE_VERSION_MAJOR 1
#define QUORVANE_VERSION_MINOR 0
#define QUORVANE_VERSION_PATCH 0
#define QUORVANE_VERSION_BUILD 1

// The numbers as the version block's fields take them, and as text: "1.0.0.1".
#define QUORVANE_VERSION_NUMBERS \
    QUORVANE_VERSION_MAJOR, QUORVANE_VERSION_MINOR, QUORVANE_VERSION_PATCH, QUORVANE_VERSION_BUILD
#define QUORVANE_VERSION_QUOTE(text) #text
#define QUORVANE_VERSION_TEXT_OF(a, b, c, d) QUORVANE_VERSION_QUOTE(a.b.c.d)
#define QUORVANE_VERSION_TEXT                                                                    \
    QUORVANE_VERSION_TEXT_OF(QUORVANE_VERSION_MAJOR, QUORVANE_VERSION_MINOR,                     \
                             QUORVANE_VERSION_PATCH, QUORVANE_VERSION_BUILD)
