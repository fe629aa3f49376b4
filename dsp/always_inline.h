// Marks the small steps the kernel's loop is built from: they must be inlined, because a call
// in that loop makes every live vector register go through memory and lengthens the chain.
#pragma once

#if defined(__GNUC__)
#define K39_ALWAYS_INLINE __attribute__ ((always_inline)) inline
#else
#define K39_ALWAYS_INLINE inline
#endif

// Marks a condition that is almost never true, so that the compiler keeps the usual path
// straight and puts the rare one aside.
#if defined(__GNUC__)
#define K39_UNLIKELY(condition) __builtin_expect (!!(condition), 0)
#else
#define K39_UNLIKELY(condition) (condition)
#endif
