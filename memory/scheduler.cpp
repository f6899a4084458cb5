// FSRS-6 over whole days (scheduler.h). The weights are the published
// defaults; each formula below names the weights it uses.
#include "scheduler.h"

#include <algorithm>

#include "plain_math.h"

namespace {

constexpr double W[21] = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                          1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

constexpr double LEAST_STABILITY = 0.001;

// The forgetting curve's exponent (w20) and the factor that makes it pass
// through 0.9 at t = stability.
double curve_decay() { return -W[20]; }
double curve_factor() { return power(0.9, 1.0 / curve_decay()) - 1.0; }

// Stability is kept between a thousandth of a day and LONGEST_INTERVAL.
double stability_in_range(double stability) {
    return std::clamp(stability, LEAST_STABILITY, static_cast<double>(LONGEST_INTERVAL));
}

// The difficulty after a first answer (w4, w5), not yet held to 1..10.
double first_difficulty(int rating) { return W[4] - natural_exp((rating - 1) * W[5]) + 1.0; }

// The stability after a first answer (w0 to w3).
double first_stability(int rating) { return std::max(W[rating - 1], 0.1); }

// Difficulty moves by w6 per step of the rating from "good", less as it
// nears 10, and is drawn back by w7 towards the first difficulty of "easy".
double next_difficulty(double difficulty, int rating) {
    double change = -W[6] * (rating - 3);
    double moved = difficulty + change * (10.0 - difficulty) / 9.0;
    double reverted = W[7] * first_difficulty(RATING_EASY) + (1.0 - W[7]) * moved;
    return std::clamp(reverted, 1.0, 10.0);
}

// Stability after a recall (w8 to w10, w15 for "hard", w16 for "easy"):
// it grows the more, the lower the difficulty, the stability and the
// chance of recall were.
double stability_after_recall(const MemoryState& m, double recall, int rating) {
    double hard = rating == RATING_HARD ? W[15] : 1.0;
    double easy = rating == RATING_EASY ? W[16] : 1.0;
    double growth = natural_exp(W[8]) * (11.0 - m.difficulty) * power(m.stability, -W[9]) *
                    (natural_exp((1.0 - recall) * W[10]) - 1.0) * hard * easy;
    return stability_in_range(m.stability * (1.0 + growth));
}

// Stability after a lapse (w11 to w14), never above the stability before
// shrunk by the short-term factor (w17, w18).
double stability_after_lapse(const MemoryState& m, double recall) {
    double lapse = W[11] * power(m.difficulty, -W[12]) * (power(m.stability + 1.0, W[13]) - 1.0) *
                   natural_exp((1.0 - recall) * W[14]);
    lapse = stability_in_range(lapse);
    double ceiling = std::max(m.stability / natural_exp(W[17] * W[18]), LEAST_STABILITY);
    return std::min(ceiling, lapse);
}

// Stability after an answer on the same day (w17 to w19): a right answer
// never lowers it.
double stability_same_day(double stability, int rating) {
    double change = power(stability, -W[19]) * natural_exp(W[17] * (rating - 3 + W[18]));
    if (rating >= RATING_HARD) change = std::max(change, 1.0);
    return stability_in_range(stability * change);
}

}  // namespace

double schedule_retrievability(double elapsed_days, double stability) {
    return power(1.0 + curve_factor() * elapsed_days / stability, curve_decay());
}

MemoryState schedule_answer(const MemoryState& before, long elapsed_days, int rating) {
    if (before.stability == 0 && before.difficulty == 0) {
        return {first_stability(rating), std::clamp(first_difficulty(rating), 1.0, 10.0)};
    }
    MemoryState after;
    if (elapsed_days <= 0) {
        after.stability = stability_same_day(before.stability, rating);
    } else {
        double recall = schedule_retrievability(static_cast<double>(elapsed_days), before.stability);
        after.stability = rating == RATING_AGAIN ? stability_after_lapse(before, recall)
                                                 : stability_after_recall(before, recall, rating);
    }
    after.difficulty = next_difficulty(before.difficulty, rating);
    return after;
}

int schedule_interval(double stability) {
    double days = stability / curve_factor() * (power(TARGET_RETENTION, 1.0 / curve_decay()) - 1.0);
    return static_cast<int>(std::clamp(static_cast<double>(nearest_whole(days)), 1.0, static_cast<double>(LONGEST_INTERVAL)));
}

int schedule_days_until_due(const MemoryState& before, long elapsed_days, int rating) {
    int days = schedule_interval(schedule_answer(before, elapsed_days, rating).stability);
    bool answered_before = before.stability != 0 || before.difficulty != 0;
    if (!answered_before || rating < RATING_GOOD) return days;
    int hard = std::min(schedule_interval(schedule_answer(before, elapsed_days, RATING_HARD).stability), days);
    return std::max(days, hard + 1);
}
