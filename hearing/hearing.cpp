// Switching hearing on, and the speech process that reads the texts of one
// screen. The voice is opened in this program at the first text spoken,
// then each screen's texts are read by a child process that the next key
// kills: the program itself never waits for a sound.
#include "hearing.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sound_player.h"
#include "voice_library.h"

namespace {

constexpr int EXIT_NO_HEARING = 2;
constexpr const char* RECORDING_SETTING = "VERDALUMO_HEARING_DIR";

struct Hearing {
    bool on = false;
    std::string player;         // the player's path; empty when recording
    std::string recording_dir;  // the test setting's folder, or empty
    pid_t speech_process = 0;   // the process reading the present screen's texts
};

Hearing hearing;

// The parts of the "cannot hear" line, each with its Debian package.
std::string missing_line(const char* program, VoiceMissing voice, bool player_missing) {
    std::string line = std::string(program) + " " + HEARING_OPTION + ": sem som / no sound:";
    const char* separator = " ";
    if (voice == VoiceMissing::library) {
        line += std::string(separator) + "falta / missing " + VOICE_LIBRARY + " (apt install libespeak-ng1)";
        separator = "; ";
    } else if (voice == VoiceMissing::voice) {
        line += std::string(separator) + "falta a voz / missing the voice eo (apt install espeak-ng-data)";
        separator = "; ";
    }
    if (player_missing) {
        line += std::string(separator) +
                "falta / missing pw-play, paplay, aplay (apt install pipewire-bin | pulseaudio-utils | alsa-utils)";
    }
    return line + "\n";
}

// The next free number in the recording folder: its .txt is created here,
// so two programs recording into one folder (tutor and its quiz) never
// take the same number.
std::string claim_recording_name() {
    for (int number = 1; number < 100000; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", number);
        std::string stem = hearing.recording_dir + "/" + name;
        int file = open((stem + ".txt").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file >= 0) {
            close(file);
            return stem;
        }
        if (errno != EEXIST) return "";
    }
    return "";
}

// Writes a file whole; a recording that cannot be written is passed over.
void write_whole_file(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) (void)std::remove(path.c_str());  // no half recording left
}

// The test setting's way: each reading a numbered WAV file and its text.
void record_readings(const std::vector<std::string>& readings) {
    for (const std::string& reading : readings) {
        if (reading.empty()) continue;
        std::string stem = claim_recording_name();
        if (stem.empty()) return;
        write_whole_file(stem + ".wav", wave_file_bytes(synthesize(reading), voice_sample_rate()));
        write_whole_file(stem + ".txt", reading + "\n");
    }
}

// In the speech process: the signals a plain program has (the program's
// own handlers would restore its terminal), nothing open on the terminal.
void leave_the_terminal_alone() {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) sigaction(signal_number, &plain, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setpgid(0, 0);
    int nowhere = open("/dev/null", O_RDWR);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nowhere, stream);
    long open_max = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (open_max > 0 && open_max < 4096 ? open_max : 4096); ++fd) close(fd);
}

// Where the first sentence of a reading ends (after its ".", "!" or "?"
// and a blank), or the reading's end.
size_t first_sentence_end(const std::string& reading) {
    for (size_t at = 0; at + 1 < reading.size(); ++at) {
        if ((reading[at] == '.' || reading[at] == '!' || reading[at] == '?') && reading[at + 1] == ' ') return at + 1;
    }
    return reading.size();
}

// The speech process: the first sentence is played as soon as it is made,
// and everything after it, made while it plays, follows as one sound, so
// that the first sound comes soon and the player starts at most twice.
[[noreturn]] void read_aloud(const std::vector<std::string>& readings) {
    leave_the_terminal_alone();
    size_t first = 0;
    while (first < readings.size() && readings[first].empty()) ++first;
    size_t sentence_end = first_sentence_end(readings[first]);
    std::vector<int16_t> sound = synthesize(readings[first].substr(0, sentence_end));
    int playing = start_playing(hearing.player, wave_file_bytes(sound, voice_sample_rate()));
    sound = synthesize(readings[first].substr(sentence_end));
    for (size_t i = first + 1; i < readings.size(); ++i) {
        std::vector<int16_t> more = synthesize(readings[i]);
        sound.insert(sound.end(), more.begin(), more.end());
    }
    wait_for_player(playing);
    if (!sound.empty()) wait_for_player(start_playing(hearing.player, wave_file_bytes(sound, voice_sample_rate())));
    _exit(0);
}

// Stopping at the end of the program, however it ends normally.
void stop_speaking_at_exit() { stop_speaking(); }

}  // namespace

HearingRequest hearing_request(int& argc, char** argv) {
    HearingRequest request = HearingRequest::off;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], HEARING_OPTION) == 0) {
            request = HearingRequest::on;
        } else if (std::strcmp(argv[i], HEARING_IF_POSSIBLE_OPTION) == 0) {
            if (request == HearingRequest::off) request = HearingRequest::if_possible;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return request;
}

void switch_on_hearing(HearingRequest request, const char* program) {
    if (request == HearingRequest::off) return;
    const char* recording_dir = std::getenv(RECORDING_SETTING);
    hearing.recording_dir = recording_dir ? recording_dir : "";
    hearing.player = hearing.recording_dir.empty() ? find_sound_player() : "";
    bool player_missing = hearing.recording_dir.empty() && hearing.player.empty();
    VoiceMissing voice = probe_esperanto_voice();
    if (voice == VoiceMissing::nothing && !player_missing) {
        // Without the guard that stops the speech at the end, no speech.
        hearing.on = std::atexit(stop_speaking_at_exit) == 0;
        return;
    }
    if (request == HearingRequest::if_possible) return;
    std::fputs(missing_line(program, voice, player_missing).c_str(), stderr);
    std::exit(EXIT_NO_HEARING);
}

bool hearing_on() { return hearing.on; }

std::string hearing_option_for_child() { return hearing.on ? HEARING_OPTION : ""; }

void speak(const std::vector<std::string>& readings) {
    if (!hearing.on) return;
    stop_speaking();
    bool any = false;
    for (const std::string& reading : readings) any = any || !reading.empty();
    if (!any || open_esperanto_voice() != VoiceMissing::nothing) return;
    if (!hearing.recording_dir.empty()) {
        record_readings(readings);
        return;
    }
    pid_t child = fork();
    if (child == 0) read_aloud(readings);
    if (child < 0) return;  // no process to speak in: the course goes on silent
    setpgid(child, child);  // here too, so the group exists before any stop
    hearing.speech_process = child;
}

void stop_speaking() {
    if (hearing.speech_process <= 0) return;
    kill(-hearing.speech_process, SIGKILL);  // the speech process and its player
    kill(hearing.speech_process, SIGKILL);
    while (waitpid(hearing.speech_process, nullptr, 0) < 0 && errno == EINTR) {
    }
    hearing.speech_process = 0;
}
