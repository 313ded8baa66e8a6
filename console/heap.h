// Heap blocks with the 16-bit size limits of the system.
#pragma once
#include <cstddef>
#include <cstdint>

// n bytes of undefined content, or null when n exceeds 65,512 or no memory is left.
void* heap_alloc(uint16_t n);
// count x size zero bytes, or null when the product exceeds 65,535 or no memory is left.
void* heap_alloc_zeroed(uint16_t count, uint16_t size);
// Releases a block; null is ignored.
void heap_free(void* block);
// The bytes from p to the end of the live block that holds it; SIZE_MAX when it lies in none.
size_t heap_room(const void* p);

struct heap_state {
  int32_t blocks_in_use = 0;
  int32_t fail_after = -1;  // tests: allocations left before the heap reports no memory; -1 = never
};
extern heap_state heap;
void heap_reset();
