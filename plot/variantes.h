#pragma once

// A function compiled twice on x86, once for AVX2 and once for any
// processor, the version chosen when the program starts. The operations are
// the same IEEE operations in both. Other targets compile it once.
#if defined(__x86_64__) || defined(__i386__)
#define VELINDOR_VARIANTES_X86 __attribute__((target_clones("avx2", "default")))
#else
#define VELINDOR_VARIANTES_X86
#endif
