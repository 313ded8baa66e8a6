// Heap blocks, each one known until it is released, so a reset can give back what a run left.
#include "console/heap.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>

heap_state heap;

namespace {
// Each block with its size, kept beside the counters: a hash map is not part of the
// resettable record.
std::unordered_map<void*, size_t>& live_blocks() {
  static std::unordered_map<void*, size_t> blocks = [] {
    std::unordered_map<void*, size_t> m;
    m.reserve(1024);  // an article's lines and a menu's box, without rehashing
    return m;
  }();
  return blocks;
}

bool out_of_memory() {
  if (heap.fail_after < 0) return false;
  if (heap.fail_after == 0) return true;
  --heap.fail_after;
  return false;
}

void* keep(void* block, size_t size) {
  if (block) {
    live_blocks().emplace(block, size);
    ++heap.blocks_in_use;
  }
  return block;
}
}  // namespace

void heap_reset() {
  for (const auto& entry : live_blocks()) std::free(entry.first);
  live_blocks().clear();
  heap = {};
}

void* heap_alloc(uint16_t n) {
  if (n > 65512 || out_of_memory()) return nullptr;
  const size_t bytes = n ? n : 1;
  return keep(std::malloc(bytes), bytes);
}

void* heap_alloc_zeroed(uint16_t count, uint16_t size) {
  const uint32_t total = uint32_t{count} * size;
  if (total > 65535 || out_of_memory()) return nullptr;
  const size_t bytes = total ? total : 1;
  return keep(std::calloc(bytes, 1), bytes);
}

void heap_free(void* block) {
  // Only blocks of this heap are released, each once.
  if (!block || live_blocks().erase(block) == 0) return;
  std::free(block);
  --heap.blocks_in_use;
}

size_t heap_room(const void* p) {
  // Only far_copy asks, and only for addresses outside video memory: a walk is enough.
  const auto at = reinterpret_cast<uintptr_t>(p);
  for (const auto& [block, size] : live_blocks()) {
    const auto start = reinterpret_cast<uintptr_t>(block);
    if (at >= start && at - start < size) return size - (at - start);
  }
  return SIZE_MAX;
}
