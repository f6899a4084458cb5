// The shell's dynamic memory: at most 65536 bytes, taken piece by piece and
// released all together back to a remembered point, so that a child program
// always has room beside the shell. Running out stops the program with
// run-time error 203.
#pragma once
#include <cstddef>

constexpr size_t MEMORY_BUDGET = 65536;

// The point to release back to.
using MemoryMark = size_t;

// Memory for one piece, aligned for a pointer; stops with error 203 when the
// budget has no room left.
void* take_memory(size_t size);

MemoryMark remember_memory();

// Releases everything taken since the mark.
void release_memory(MemoryMark mark);

// Bytes taken now.
size_t memory_in_use();
