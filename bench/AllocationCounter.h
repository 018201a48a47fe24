#pragma once
// Counts every C++ heap allocation of a benchmark program: a replacement of the global operator
// new that bumps g_allocations, over malloc. Include it from exactly one file of a benchmark
// program (each program in bench/ is one file); read g_allocations before and after the work.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The counting operator new allocates with malloc, so free is the matching release. The array
// forms are the standard ones, which call these.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
