// The schedule against the table of review histories that the reference
// implementation wrote (memory/fsrs_reference), and the calendar's days.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "calendar.h"
#include "plain_math.h"
#include "scheduler.h"

namespace {

// One row of the table, its fields in the order of the columns. The rows of a history follow one
// another with step counting from 1, and stability, difficulty and interval are the values
// expected after that answer.
struct TableStep {
    int history, step;
    long day;
    int rating;
    double stability, difficulty;
    int interval;
};

std::vector<TableStep> read_table() {
    // A table that cannot be opened gives no rows; the size check at the start of the test catches
    // that.
    std::ifstream in(FSRS_TABLE);
    std::vector<TableStep> steps;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        TableStep s{};
        fields >> s.history >> s.step >> s.day >> s.rating >> s.stability >> s.difficulty >> s.interval;
        steps.push_back(s);
    }
    return steps;
}

TEST(Schedule, EveryStepOfTheReferenceHistoriesMatches) {
    std::vector<TableStep> table = read_table();
    ASSERT_GT(table.size(), 300u);
    MemoryState memory;
    long last_day = 0;
    int same_day_steps = 0, lapses = 0;
    for (const TableStep& s : table) {
        if (s.step == 1) memory = MemoryState{};
        // On the first step of a history the last day still belongs to the history before, which
        // is why both counters below ask for a step above 1.
        long elapsed = s.day - last_day;
        // Has to come before schedule_answer, since it works from the state as it was before this
        // answer.
        int days = schedule_days_until_due(memory, elapsed, s.rating);
        if (s.step > 1 && elapsed == 0) ++same_day_steps;
        if (s.step > 1 && s.rating == RATING_AGAIN && elapsed > 0) ++lapses;
        memory = schedule_answer(memory, elapsed, s.rating);
        last_day = s.day;
        std::string where = "history " + std::to_string(s.history) + " step " + std::to_string(s.step);
        // The tolerance grows with the stability: 0.0001 up to a stability of 1, but 0.004 at 40.
        ASSERT_NEAR(memory.stability, s.stability, 1e-4 * std::max(1.0, s.stability)) << where;
        ASSERT_NEAR(memory.difficulty, s.difficulty, 1e-4) << where;
        ASSERT_EQ(days, s.interval) << where;
    }
    // The table reaches every branch: same-day answers and lapses.
    EXPECT_GT(same_day_steps, 20);
    // Guards the table itself: one without enough lapses would match and yet leave that branch
    // untried.
    EXPECT_GT(lapses, 20);
}

TEST(Schedule, RecallFallsToTheTargetAtTheStability) {
    for (double stability : {0.5, 2.3065, 40.0, 1000.0}) {
        EXPECT_NEAR(schedule_retrievability(stability, stability), 0.9, 1e-9);
        EXPECT_NEAR(schedule_retrievability(0, stability), 1.0, 1e-12);
    }
    EXPECT_EQ(schedule_interval(0.212), 1) << "never less than a day";
    EXPECT_EQ(schedule_interval(1e9), LONGEST_INTERVAL);
}

TEST(Calendar, DaysAndTheirTexts) {
    struct Case {
        const char* text;
        long day;
    };
    for (const Case& c : {Case{"1970-01-01", 0}, Case{"2000-02-29", 11016}, Case{"2027-01-15", 20833},
                          Case{"1969-12-31", -1}, Case{"2100-03-01", 47541}}) {
        // A value that no case expects, so a read that reports success without setting the day is
        // noticed.
        long day = 12345;
        EXPECT_TRUE(calendar_read(c.text, day)) << c.text;
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(calendar_text(c.day), c.text);
    }
    long day;
    // Days that do not exist, such as 29 February in a common year, are refused and not carried
    // over into the next month; so are a missing zero and anything after the date.
    for (const char* bad : {"2027-02-29", "2027-04-31", "2027-13-01", "2027-1-15", "2027/01/15", "", "2027-01-15x"}) {
        EXPECT_FALSE(calendar_read(bad, day)) << bad;
    }
    EXPECT_EQ(calendar_screen_text(20833), "15/01/2027");
}

TEST(Calendar, TheTestSettingFixesToday) {
    setenv("VERDALUMO_TODAY", "2027-01-15", 1);
    EXPECT_EQ(calendar_today(), 20833);
    setenv("VERDALUMO_TODAY", "not a day", 1);
    long real = calendar_today();
    unsetenv("VERDALUMO_TODAY");
    EXPECT_EQ(real, calendar_today()) << "a setting that does not read is passed over";
    // Day 20000 falls in October 2024, so this tells a real date from a nought or a small error
    // value.
    EXPECT_GT(real, 20000);
}

}  // namespace

// The schedule's own exponential, logarithm and rounding agree with the
// system's maths library over the range the schedule uses, and beyond.
TEST(PlainMath, AgreesWithTheSystemsMathsLibrary) {
    const double values[] = {1e-300, 1e-9, 0.001, 0.1, 0.5, 0.9, 1.0, 1.5, 2.0, 2.718281828, 10.0, 36500.0, 1e12, 1e300};
    for (double x : values) {
        EXPECT_NEAR(natural_log(x), std::log(x), 1e-14 * std::max(1.0, std::fabs(std::log(x)))) << "log " << x;
        // Both sides get the same argument, so an error in the logarithm does not count against
        // the exponential.
        EXPECT_NEAR(natural_exp(std::log(x)), std::exp(std::log(x)), 1e-14 * x) << "exp of log " << x;
        EXPECT_NEAR(power(x, -0.1542), std::pow(x, -0.1542), 1e-14 * std::pow(x, -0.1542)) << "power " << x;
    }
    for (double x : {-700.0, -20.0, -1.0, -1e-8, 0.0, 1e-8, 0.7, 3.0194, 20.0, 700.0})
        EXPECT_NEAR(natural_exp(x), std::exp(x), 1e-14 * std::exp(x)) << "exp " << x;
    // Halves go away from zero, as llround has them: 2.5 gives 3 and -2.5 gives -3. At 1e15 a
    // double can still hold the half exactly.
    for (double x : {-2.5, -2.4999, -0.5, -0.49, 0.0, 0.49, 0.5, 1.5, 2.5, 36499.5, 1e15 + 0.5})
        EXPECT_EQ(nearest_whole(x), std::llround(x)) << "round " << x;
}
