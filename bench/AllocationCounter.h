#pragma once
// Counts every heap allocation of a benchmark program, in the whole process: the C allocator
// itself (malloc, calloc, realloc, the aligned forms) is replaced by counting wrappers over
// glibc's own, so operator new (which allocates through malloc), SDL, SDL_ttf, Cairo, OpenAL,
// SQLite and every thread are counted alike. A program's own definitions of these functions come
// before the C library's for every shared library too, so nothing escapes the count.
//
// The C library declares these functions noexcept; the definitions match.
//
// Include it from exactly one file of a program (each program in bench/ is one file; a test
// suite that counts includes it from its one counting test); read g_allocations before and
// after the work. g_allocatedBytes counts the bytes asked for.
//
// Under AddressSanitizer the sanitizer owns the C allocator, so there only operator new and
// delete are replaced (over malloc and free) and counted: everything the game allocates, but not
// what the C libraries allocate themselves.
//
// With FF_ALLOC_SITES=N in the environment, the first N allocations made while
// g_recordSites is true are written to standard error with their call stacks (finding where a
// frame allocates).
#include <execinfo.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>
// The compiler's <mm_malloc.h> (which SDL.h reaches through the x86 intrinsics) declares
// posix_memalign once more, without noexcept under clang; read here, before the definition
// below, that declaration is taken as the system's own instead of clashing with ours.
#if __has_include(<mm_malloc.h>)
#include <mm_malloc.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define FF_ALLOCATIONS_OF_NEW_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FF_ALLOCATIONS_OF_NEW_ONLY 1
#endif
#endif

#if defined(FF_ALLOCATIONS_OF_NEW_ONLY)
#include <new>
#else
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}
#endif

inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_allocatedBytes{0};
inline std::atomic<bool> g_recordSites{false};

namespace alloc_count {
inline thread_local bool t_inside = false;
inline std::atomic<long> s_sitesLeft{-1};

inline void Count(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  g_allocatedBytes.fetch_add(long(size), std::memory_order_relaxed);
  if (!g_recordSites.load(std::memory_order_relaxed) || t_inside) return;
  long left = s_sitesLeft.load(std::memory_order_relaxed);
  if (left < 0) {
    const char* env = std::getenv("FF_ALLOC_SITES");
    left = env ? std::atol(env) : 0;
    s_sitesLeft.store(left);
  }
  if (left <= 0) return;
  s_sitesLeft.fetch_sub(1);
  t_inside = true;  // backtrace may allocate on its first call
  void* frames[24];
  int n = backtrace(frames, 24);
  static const char k_head[] = "--- allocation\n";
  ssize_t ignored = write(2, k_head, sizeof(k_head) - 1);
  (void)ignored;
  backtrace_symbols_fd(frames, n, 2);
  t_inside = false;
}
}  // namespace alloc_count

#if defined(FF_ALLOCATIONS_OF_NEW_ONLY)
// Every plain form of new and delete, so that the sanitizer sees each block go out and come back
// through malloc and free (the aligned forms stay the sanitizer's, in pairs of their own).
inline void* CountedNew(std::size_t size) noexcept {
  alloc_count::Count(size);
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = CountedNew(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedNew(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
// GCC cannot see that the replaced operator new above allocates with malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#else
extern "C" {
void* malloc(size_t size) noexcept {
  alloc_count::Count(size);
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) noexcept {
  alloc_count::Count(n * size);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) noexcept {
  alloc_count::Count(size);
  return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(size_t alignment, size_t size) noexcept {
  alloc_count::Count(size);
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
  alloc_count::Count(size);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  alloc_count::Count(size);
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t size) noexcept {
  alloc_count::Count(size);
  return __libc_memalign(size_t(sysconf(_SC_PAGESIZE)), size);
}
}
#endif
