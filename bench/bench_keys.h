// Keys for measurements: a fixed script that the console reads one key at
// a time, with the moment of every read, so the time between two reads is
// the work one key caused. After the script, "*" (leave) then "9" are given
// for ever, which ends every screen of the course.
#pragma once
#include <chrono>
#include <cstddef>
#include <vector>

struct KeyScript {
    std::vector<int> keys;
    size_t next = 0;
    std::vector<std::chrono::steady_clock::time_point> reads;
};

inline KeyScript bench_script;

inline void start_key_script(const std::vector<int>& keys) {
    bench_script.keys = keys;
    bench_script.next = 0;
    bench_script.reads.clear();
}

inline int next_script_key() {
    bench_script.reads.push_back(std::chrono::steady_clock::now());
    if (bench_script.next < bench_script.keys.size()) return bench_script.keys[bench_script.next++];
    return bench_script.next++ % 2 ? '9' : '*';
}

// Seconds between the read of key `index` and the next read: the screen
// that key brought.
inline double seconds_after_key(size_t index) {
    return std::chrono::duration<double>(bench_script.reads[index + 1] - bench_script.reads[index]).count();
}
