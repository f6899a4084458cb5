// The shell's text windows: framed boxes drawn straight into the screen,
// either at once or growing from their centre. Windows are never closed or
// restored: every screen starts with a clear.
#pragma once
#include <string>
#include <vector>

struct Box {
    int left, top, right, bottom;
};

// The boxes an exploding window draws, from its start box to its full size
// (the full box is the last entry).
std::vector<Box> window_growth_steps(const Box& target);

// Draws a framed window growing from its centre, pausing between steps.
void open_window_exploding(int left, int top, int right, int bottom, int foreground, int background, int frame_style);

// Draws a framed window at full size at once.
void open_window(int left, int top, int right, int bottom, int foreground, int background, int frame_style);

// Writes a text from a place rightwards in one attribute (a background above
// 7 sets its top bit); at most 80 characters; the cursor does not move.
void put_text(int column, int row, int foreground, int background, const std::string& text);

// The pause between two growth steps in a learner's build: short enough
// that the busiest screen (three windows of 34 steps) pauses for about
// 300 ms in all.
constexpr int LEARNER_GROWTH_PAUSE_MS = 3;

// The pause this build uses; a measuring build gives -DGROWTH_PAUSE_MS=0.
#ifdef GROWTH_PAUSE_MS
constexpr int WINDOW_GROWTH_PAUSE_MS = GROWTH_PAUSE_MS;
#else
constexpr int WINDOW_GROWTH_PAUSE_MS = LEARNER_GROWTH_PAUSE_MS;
#endif

// Sets the pause between two growth steps; the test console sets it to 0.
void set_window_pause(int milliseconds);
