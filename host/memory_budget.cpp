// A fixed arena with a high-water mark: pieces are never freed one by one.
#include "memory_budget.h"

#include <cstring>

#include "run_time_error.h"

namespace {
alignas(void*) unsigned char arena[MEMORY_BUDGET];
size_t used = 0;
}  // namespace

void* take_memory(size_t size) {
    constexpr size_t ALIGN = alignof(void*);  // enough for the line nodes, which hold a link
    size_t start = (used + ALIGN - 1) / ALIGN * ALIGN;
    if (start > MEMORY_BUDGET || size > MEMORY_BUDGET - start) {
        run_time_error(ERROR_OUT_OF_MEMORY, "dynamic memory exhausted");
    }
    used = start + size;
    std::memset(arena + start, 0, size);
    return arena + start;
}

MemoryMark remember_memory() { return used; }

void release_memory(MemoryMark mark) {
    if (mark < used) used = mark;
}

size_t memory_in_use() { return used; }
