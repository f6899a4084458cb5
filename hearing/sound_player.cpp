// The player program, started with a private in-memory file on its
// standard input: the sound is there whole before the player starts, and a
// file, unlike a pipe, lets every player read the WAV header it needs.
#include "sound_player.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The players in the order they are looked for, with the arguments that
// make each read standard input quietly.
struct PlayerProgram {
    const char* name;
    const char* quiet_option;  // or none
};
const PlayerProgram PLAYERS[] = {{"pw-play", nullptr}, {"paplay", nullptr}, {"aplay", "-q"}};

// True for a file this process may run.
bool is_program(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The named program in an absolute entry of PATH, or empty.
std::string along_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string entries = path ? path : "";
    for (size_t start = 0; start <= entries.size();) {
        size_t end = entries.find(':', start);
        if (end == std::string::npos) end = entries.size();
        std::string entry = entries.substr(start, end - start);
        if (!entry.empty() && entry[0] == '/' && is_program(entry + "/" + name)) return entry + "/" + name;
        start = end + 1;
    }
    return "";
}

// Appends a number as WAV files hold it, lowest byte first.
void put_little_endian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A file only this process sees, holding the bytes, read from its start.
int private_file_of(const std::string& bytes) {
#ifdef __linux__
    int file = memfd_create("verdalumo-speech", MFD_CLOEXEC);
#else
    char name[] = "/tmp/verdalumo-speech-XXXXXX";
    int file = mkstemp(name);
    if (file >= 0) unlink(name);
#endif
    if (file < 0) return -1;
    for (size_t done = 0; done < bytes.size();) {
        ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            close(file);
            return -1;
        }
        done += static_cast<size_t>(written);
    }
    lseek(file, 0, SEEK_SET);
    return file;
}

// In the player's process: the sound file as standard input, output and
// errors to /dev/null, then the player.
[[noreturn]] void run_player(const std::string& player, int sound) {
    int nowhere = open("/dev/null", O_WRONLY);
    dup2(sound, STDIN_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    std::string name = player.substr(player.rfind('/') + 1);
    const char* quiet = nullptr;
    for (const PlayerProgram& program : PLAYERS) {
        if (name == program.name) quiet = program.quiet_option;
    }
    if (quiet) {
        execl(player.c_str(), name.c_str(), quiet, "/dev/stdin", static_cast<char*>(nullptr));
    } else {
        execl(player.c_str(), name.c_str(), "/dev/stdin", static_cast<char*>(nullptr));
    }
    _exit(127);
}

}  // namespace

std::string find_sound_player() {
    for (const PlayerProgram& program : PLAYERS) {
        std::string path = along_path(program.name);
        if (!path.empty()) return path;
    }
    return "";
}

std::string wave_file_bytes(const std::vector<int16_t>& samples, int sample_rate) {
    uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    put_little_endian(out, 36 + data_bytes, 4);
    out += "WAVEfmt ";
    put_little_endian(out, 16, 4);  // the format chunk's size
    put_little_endian(out, 1, 2);   // PCM
    put_little_endian(out, 1, 2);   // one channel
    put_little_endian(out, static_cast<uint32_t>(sample_rate), 4);
    put_little_endian(out, static_cast<uint32_t>(sample_rate) * 2, 4);  // bytes a second
    put_little_endian(out, 2, 2);                                       // bytes a sample
    put_little_endian(out, 16, 2);                                      // bits a sample
    out += "data";
    put_little_endian(out, data_bytes, 4);
    size_t header = out.size();
    out.resize(header + data_bytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        uint16_t sample = static_cast<uint16_t>(samples[i]);
        out[header + 2 * i] = static_cast<char>(sample & 0xFF);
        out[header + 2 * i + 1] = static_cast<char>(sample >> 8);
    }
    return out;
}

int start_playing(const std::string& player, const std::string& wave) {
    int sound = private_file_of(wave);
    if (sound < 0) return 0;
    pid_t child = fork();
    if (child == 0) run_player(player, sound);
    close(sound);
    return child > 0 ? child : 0;
}

void wait_for_player(int player_process) {
    if (player_process <= 0) return;
    while (waitpid(player_process, nullptr, 0) < 0 && errno == EINTR) {
    }
}
