// What every lib5183 header needs in order to serve C and C++ callers alike.
#pragma once

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

/// Everything declared between these two has C linkage and is exported; the library hides all else.
#ifdef __cplusplus
#define LIB5183_BEGIN_DECLS                                                                                            \
    _Pragma("GCC visibility push(default)") extern "C"                                                                 \
    {
#define LIB5183_END_DECLS                                                                                              \
    }                                                                                                                  \
    _Pragma("GCC visibility pop")
#else
#define LIB5183_BEGIN_DECLS
#define LIB5183_END_DECLS
#endif

/// Marks a function whose argument number `format` is a printf format for the arguments from number `first` on.
#define LIB5183_PRINTF(format, first) __attribute__((__format__(__printf__, format, first)))
