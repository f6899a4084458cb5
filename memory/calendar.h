// The memory's days: whole days of the learner's local calendar, numbered
// from 1970-01-01 (day 0), written in files as YYYY-MM-DD.
#pragma once
#include <string>
#include <string_view>

// Today in the local calendar; VERDALUMO_TODAY=YYYY-MM-DD in the
// environment fixes it (tests, and a learner who wants to look ahead).
long calendar_today();

// A day as YYYY-MM-DD.
std::string calendar_text(long day);

// A day as DD/MM/YYYY, as the course's screens write dates.
std::string calendar_screen_text(long day);

// Reads YYYY-MM-DD; false for anything else, or a day that does not exist.
bool calendar_read(std::string_view text, long& day);
