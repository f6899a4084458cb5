// The schedule of a card: FSRS-6 with its published default weights and a
// target retention of 0.9, counted in whole days. A card's memory is its
// stability (the days after which it is recalled with a chance of 0.9) and
// its difficulty (1 to 10); each answer moves both and gives the days until
// the card is due again. A wrong answer is rated "again", a right one
// "good"; an answer on the same day as the one before uses the short-term
// stability (weights 17 to 19).
#pragma once

constexpr int RATING_AGAIN = 1;
constexpr int RATING_HARD = 2;
constexpr int RATING_GOOD = 3;
constexpr int RATING_EASY = 4;

constexpr double TARGET_RETENTION = 0.9;
constexpr int LONGEST_INTERVAL = 36500;

// Stability and difficulty 0: a card never answered.
struct MemoryState {
    double stability = 0;
    double difficulty = 0;
};

// The chance of recalling a card of this stability after elapsed days.
double schedule_retrievability(double elapsed_days, double stability);

// The memory of a card after an answer given elapsed_days after the one
// before (any value for a card never answered).
MemoryState schedule_answer(const MemoryState& before, long elapsed_days, int rating);

// The whole days until a card of this stability falls to the target
// retention: at least 1, at most LONGEST_INTERVAL.
int schedule_interval(double stability);

// The days until the card is due after an answer: as schedule_interval of
// the new stability, except that a right answer to a card answered before
// waits at least one day longer than a "hard" answer would have, so that a
// better answer never comes back sooner.
int schedule_days_until_due(const MemoryState& before, long elapsed_days, int rating);
