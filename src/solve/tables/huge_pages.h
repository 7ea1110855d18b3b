#pragma once

// Memory for large tables that searches read at random: aligned to 2 MB and offered to the
// kernel for huge pages before it is first touched, so that a lookup seldom misses the
// processor's page cache (TLB) as well as its data cache. Where huge pages are not to be had
// it is ordinary memory.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

template <typename T>
struct HugePageAllocator {
  using value_type = T;
  static constexpr std::size_t kAlign = std::size_t{2} << 20;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = (n * sizeof(T) + kAlign - 1) / kAlign * kAlign;
    void* p = std::aligned_alloc(kAlign, bytes);
    if (p == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) {
    std::free(p);
  }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }
};

// Bytes of a large table.
using HugeBytes = std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>>;
