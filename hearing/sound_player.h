// Sound out through the desktop's own player program: the first of
// pw-play (PipeWire), paplay (PulseAudio) and aplay (ALSA) found along
// PATH. The player reads a WAV file on its standard input and writes
// nowhere: its output and errors go to /dev/null, never to the terminal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The player's full path, or empty when none is found. Only absolute PATH
// entries are searched: an empty or relative entry would start a program
// from wherever the learner stands.
std::string find_sound_player();

// A WAV file of 16-bit mono samples.
std::string wave_file_bytes(const std::vector<int16_t>& samples, int sample_rate);

// Plays a WAV file with the player and waits for it to end. Called inside
// the speech process (hearing.cpp), which is stopped as a whole.
void play_and_wait(const std::string& player, const std::string& wave);
