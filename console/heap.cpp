// Heap blocks, each one known until it is released, so a reset can give back what a run left.
#include "console/heap.h"

#include <cstdlib>
#include <unordered_set>

heap_state heap;

namespace {
// Kept beside the counters: a hash set is not part of the resettable record.
std::unordered_set<void*>& live_blocks() {
  static std::unordered_set<void*> blocks;
  return blocks;
}

bool out_of_memory() {
  if (heap.fail_after < 0) return false;
  if (heap.fail_after == 0) return true;
  --heap.fail_after;
  return false;
}

void* keep(void* block) {
  if (block) {
    live_blocks().insert(block);
    ++heap.blocks_in_use;
  }
  return block;
}
}  // namespace

void heap_reset() {
  for (void* block : live_blocks()) std::free(block);
  live_blocks().clear();
  heap = {};
}

void* heap_alloc(uint16_t n) {
  if (n > 65512 || out_of_memory()) return nullptr;
  return keep(std::malloc(n ? n : 1));
}

void* heap_alloc_zeroed(uint16_t count, uint16_t size) {
  const uint32_t total = uint32_t{count} * size;
  if (total > 65535 || out_of_memory()) return nullptr;
  return keep(std::calloc(total ? total : 1, 1));
}

void heap_free(void* block) {
  // Only blocks of this heap are released, each once.
  if (!block || live_blocks().erase(block) == 0) return;
  std::free(block);
  --heap.blocks_in_use;
}
