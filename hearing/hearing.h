// Hearing Esperanto: the programs' one door to the voice. Hearing is off
// unless the command line asks for it; off, nothing of it is loaded and
// nothing of the programs changes. On, each screen that shows Esperanto
// hands its texts here as it appears, and the key that moves on stops
// them: speech never runs on from one screen into the next.
//
// Speaking never waits: the texts are read in a process of their own (the
// speech process, in a process group of its own with its player), which
// stopping kills. A test setting, VERDALUMO_HEARING_DIR, makes each text a
// numbered WAV file and a .txt of its reading in that folder instead, and
// starts no player.
#pragma once
#include <string>
#include <vector>

// What the command line asks: --ouvir (hear, or say why not and stop) or
// --ouvir-se-possivel (hear where the voice and a player are found,
// silently go without otherwise: the launcher's way).
enum class HearingRequest { off, on, if_possible };

// The options that switch hearing on.
constexpr const char* HEARING_OPTION = "--ouvir";
constexpr const char* HEARING_IF_POSSIBLE_OPTION = "--ouvir-se-possivel";

// The request among the program's arguments, which it takes out of them
// (what is left goes on to the command line's checks).
HearingRequest hearing_request(int& argc, char** argv);

// Switches hearing on when asked and possible. When --ouvir cannot work
// (no libespeak-ng, no "eo" voice, no player) it prints one line on
// standard error that names what is missing and the Debian package to
// install, and ends the program with exit code 2; the caller calls it
// before the terminal is touched.
void switch_on_hearing(HearingRequest request, const char* program);

// True once hearing is on.
bool hearing_on();

// The option a program started by this one needs to hear too (empty when
// hearing is off).
std::string hearing_option_for_child();

// Speaks UTF-8 readings (spoken_text.h) one after the other, after
// stopping what was being spoken. Empty readings are passed over. Does
// nothing while hearing is off.
void speak(const std::vector<std::string>& readings);

// Stops what is being spoken, at once.
void stop_speaking();
