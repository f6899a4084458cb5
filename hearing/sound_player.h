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

// Starts the player on a WAV file; gives its process, or 0 when it could
// not start. Called inside the speech process (hearing.cpp), which is
// stopped as a whole with its players.
int start_playing(const std::string& player, const std::string& wave);

// Waits until a player started here has ended.
void wait_for_player(int player_process);
