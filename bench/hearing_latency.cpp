// How soon the first sound comes after the key that shows its text: the
// time from speak() (called as the screen is drawn, before it is sent) to
// the player holding the sound on its standard input. The player is this
// program itself, started as "aplay" from a folder put first on PATH: it
// reads the WAV header, notes the time and ends. The first text of a run
// includes opening the library and its voice; the others show the cost of
// each screen after it.
//
//   hearing_latency [ROUNDS]
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "hearing.h"

namespace {

double now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// As the player: the time the sound's header has arrived, in the file the
// measuring run reads.
int play_as_stand_in(const char* record) {
    char header[44];
    size_t got = fread(header, 1, sizeof header, stdin);
    FILE* out = std::fopen(record, "w");
    if (!out) return 1;
    bool written = std::fprintf(out, "%.3f %zu\n", now_ms(), got) > 0;
    return std::fclose(out) == 0 && written ? 0 : 1;
}

// Waits until the stand-in has written its time; gives it, or -1.
double sound_arrived(const std::string& record) {
    for (int i = 0; i < 2000; ++i) {
        FILE* in = std::fopen(record.c_str(), "r");
        char line[64] = {};
        bool read = in && std::fgets(line, sizeof line, in) != nullptr;
        if (in) (void)std::fclose(in);  // opened for reading only
        char* end = nullptr;
        double at = read ? std::strtod(line, &end) : 0;
        if (read && end != line && std::strtoul(end, nullptr, 10) == 44) return at;
        usleep(1000);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* record = std::getenv("HEARING_LATENCY_RECORD");
    if (record) return play_as_stand_in(record);
    int rounds = argc > 1 ? static_cast<int>(std::clamp(std::strtol(argv[1], nullptr, 10), 2L, 100000L)) : 21;
    char folder[] = "/tmp/verdalumo-latency-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::string player = std::string(folder) + "/aplay", times = std::string(folder) + "/time";
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0 || symlink(self, player.c_str()) != 0) return 1;
    setenv("PATH", folder, 1);
    setenv("HEARING_LATENCY_RECORD", times.c_str(), 1);
    char* options[] = {argv[0], const_cast<char*>(HEARING_OPTION), nullptr};
    int count = 2;
    switch_on_hearing(hearing_request(count, options), "hearing_latency");
    std::vector<double> later;
    double first = 0;
    for (int round = 0; round < rounds; ++round) {
        unlink(times.c_str());
        double start = now_ms();
        speak({"Saluton! Mia nomo estas Klara. Kaj via?"});
        double arrived = sound_arrived(times);
        if (arrived < 0) {
            std::fprintf(stderr, "hearing_latency: the player never got the sound\n");
            return 1;
        }
        if (round == 0) {
            first = arrived - start;
        } else {
            later.push_back(arrived - start);
        }
        stop_speaking();
    }
    std::sort(later.begin(), later.end());
    std::printf("  first sound after the key, first text (library opened)  %6.2f ms\n", first);
    std::printf("  first sound after the key, later texts (median, worst) %6.2f ms, %6.2f ms\n",
                later[later.size() / 2], later.back());
    unlink(times.c_str());
    unlink(player.c_str());
    rmdir(folder);
    return 0;
}
