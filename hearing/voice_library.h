// The Esperanto voice of libespeak-ng, opened with dlopen when it is first
// needed and never linked: linked, it would bring its 33 libraries into
// every start of the course, with or without hearing. Only the few
// functions used here are declared (voice_library.cpp), so the build needs
// no espeak-ng headers. The library only makes samples in memory; its own
// sound output is never used, since it writes its sound system's errors to
// standard error, which is the learner's screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The library's file name, as the dynamic loader looks it up.
constexpr const char* VOICE_LIBRARY = "libespeak-ng.so.1";

// What keeps the voice from speaking.
enum class VoiceMissing { nothing, library, voice };

// Opens the library and its "eo" voice in this process, once; later calls
// give the first answer again. Anything the library writes to standard
// output or error meanwhile goes nowhere.
VoiceMissing open_esperanto_voice();

// The same question asked in a short-lived child process, so that this
// program has loaded nothing when it starts (the check before the
// terminal is touched).
VoiceMissing probe_esperanto_voice();

// The sound of a UTF-8 text: 16-bit mono samples at voice_sample_rate().
// Empty when the voice is not open.
std::vector<int16_t> synthesize(const std::string& text);

int voice_sample_rate();

// The voice's phonemes for a UTF-8 text in IPA, its stress marked by "ˈ"
// and "ˌ", clauses separated by a blank (tests of the text preparation).
std::string phonemes_of(const std::string& text);
