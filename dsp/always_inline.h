// Marks the small steps the kernel's loop is built from: they must be inlined, because a call
// in that loop makes every live vector register go through memory and lengthens the chain.
#pragma once

#if defined(__GNUC__)
#define K39_ALWAYS_INLINE __attribute__ ((always_inline)) inline
#else
#define K39_ALWAYS_INLINE inline
#endif
