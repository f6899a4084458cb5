// libespeak-ng through dlopen, in its synchronous mode: each call of
// espeak_Synth makes the whole text's samples in this thread, handing them
// to a callback that collects them. No thread of the library's own runs.
#include "voice_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

// The library's own names for the few values used here.
constexpr int AUDIO_OUTPUT_SYNCHRONOUS = 2;
constexpr int INITIALIZE_DONT_EXIT = 0x8000;  // missing data: an error, not exit()
constexpr int CHARS_UTF8 = 1;
constexpr int POSITION_CHARACTER = 1;
constexpr int PHONEMES_IPA = 0x02;
constexpr int CALLBACK_CONTINUE = 0;

// The probe's exit codes.
constexpr int PROBE_NO_LIBRARY = 3;
constexpr int PROBE_NO_VOICE = 4;

extern "C" {
using SynthCallback = int(short* samples, int count, void* events);
using InitializeFunction = int (*)(int output, int buffer_ms, const char* path, int options);
using SetSynthCallbackFunction = void (*)(SynthCallback* callback);
using SetVoiceByNameFunction = int (*)(const char* name);
using SynthFunction = int (*)(const void* text, size_t size, unsigned position, int position_type,
                              unsigned end_position, unsigned flags, unsigned* identifier, void* user_data);
using TextToPhonemesFunction = const char* (*)(const void** text, int text_mode, int phoneme_mode);
}

struct VoiceLibrary {
    bool tried = false;
    VoiceMissing missing = VoiceMissing::library;
    int sample_rate = 0;
    SynthFunction synth = nullptr;
    TextToPhonemesFunction text_to_phonemes = nullptr;
};

VoiceLibrary voice;
std::vector<int16_t>* collecting = nullptr;  // where the callback puts samples

// The library's callback: each piece of sound made is added to the text's samples.
extern "C" int collect_samples(short* samples, int count, void*) {
    if (samples && count > 0 && collecting) collecting->insert(collecting->end(), samples, samples + count);
    return CALLBACK_CONTINUE;
}

// Standard output and error sent nowhere for the life of the object: the
// library reports missing data files and sound troubles there.
struct QuietStreams {
    int saved_output = dup(STDOUT_FILENO);
    int saved_error = dup(STDERR_FILENO);
    QuietStreams() {
        int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) return;
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietStreams() {
        put_back(saved_output, STDOUT_FILENO);
        put_back(saved_error, STDERR_FILENO);
    }
    static void put_back(int saved, int stream) {
        if (saved < 0) return;
        dup2(saved, stream);
        close(saved);
    }
};

template <typename Function>
Function symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

// Opens the library and the voice; what is missing, if anything.
VoiceMissing open_library_and_voice() {
    void* library = dlopen(VOICE_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
    if (!library) return VoiceMissing::library;
    auto initialize = symbol<InitializeFunction>(library, "espeak_Initialize");
    auto set_callback = symbol<SetSynthCallbackFunction>(library, "espeak_SetSynthCallback");
    auto set_voice = symbol<SetVoiceByNameFunction>(library, "espeak_SetVoiceByName");
    voice.synth = symbol<SynthFunction>(library, "espeak_Synth");
    voice.text_to_phonemes = symbol<TextToPhonemesFunction>(library, "espeak_TextToPhonemes");
    if (!initialize || !set_callback || !set_voice || !voice.synth || !voice.text_to_phonemes) {
        return VoiceMissing::library;
    }
    voice.sample_rate = initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, INITIALIZE_DONT_EXIT);
    if (voice.sample_rate <= 0) return VoiceMissing::voice;  // no data folder at all
    set_callback(collect_samples);
    return set_voice("eo") == 0 ? VoiceMissing::nothing : VoiceMissing::voice;
}

}  // namespace

VoiceMissing open_esperanto_voice() {
    if (voice.tried) return voice.missing;
    voice.tried = true;
    QuietStreams quiet;
    voice.missing = open_library_and_voice();
    return voice.missing;
}

VoiceMissing probe_esperanto_voice() {
    pid_t child = fork();
    if (child == 0) {
        VoiceMissing missing = open_esperanto_voice();
        _exit(missing == VoiceMissing::nothing ? 0
              : missing == VoiceMissing::voice ? PROBE_NO_VOICE
                                               : PROBE_NO_LIBRARY);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return VoiceMissing::library;
    if (WEXITSTATUS(status) == 0) return VoiceMissing::nothing;
    return WEXITSTATUS(status) == PROBE_NO_VOICE ? VoiceMissing::voice : VoiceMissing::library;
}

std::vector<int16_t> synthesize(const std::string& text) {
    std::vector<int16_t> samples;
    if (voice.missing != VoiceMissing::nothing || text.find_first_not_of(' ') == std::string::npos) return samples;
    QuietStreams quiet;
    collecting = &samples;
    voice.synth(text.c_str(), text.size() + 1, 0, POSITION_CHARACTER, 0, CHARS_UTF8, nullptr, nullptr);
    collecting = nullptr;
    return samples;
}

int voice_sample_rate() { return voice.sample_rate; }

std::string phonemes_of(const std::string& text) {
    std::string phonemes;
    if (voice.missing != VoiceMissing::nothing) return phonemes;
    const void* rest = text.c_str();
    while (rest) {
        const char* clause = voice.text_to_phonemes(&rest, CHARS_UTF8, PHONEMES_IPA);
        if (!clause) break;
        if (!phonemes.empty() && *clause) phonemes += ' ';
        phonemes += clause;
    }
    return phonemes;
}
