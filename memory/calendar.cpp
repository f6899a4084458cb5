// Days of the Gregorian calendar counted from 1970-01-01, by the usual
// reckoning in eras of 400 years that begin on 1 March (so that the leap
// day falls at the end of a year).
#include "calendar.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The day number of a date.
long day_of_date(long year, int month, int day) {
    // January and February count as months of the year before, so 2027-02-10 is reckoned in year
    // 2026.
    year -= month <= 2;
    // Division rounds toward zero, so negative years are shifted first to round down: year -1
    // gives -400 / 400 = -1, and year_of_era stays within 0..399.
    long era = (year >= 0 ? year : year - 399) / 400;
    long year_of_era = year - era * 400;
    // Counts days from 1 March: March is month 0, April starts at (153 + 2) / 5 = 31, May at 308 /
    // 5 = 61 and January at 1532 / 5 = 306.
    long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct Date {
    long year;
    int month;
    int day;
};

// The date of a day number.
Date date_of_day(long number) {
    number += 719468;
    long era = (number >= 0 ? number : number - 146096) / 146097;
    long day_of_era = number - era * 146097;
    // The leap days are taken out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399, not 400.
    long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    long shifted_month = (5 * day_of_year + 2) / 153;
    int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    return {year_of_era + era * 400 + (month <= 2), month, day};
}

}  // namespace

long calendar_today() {
    long day;
    const char* fixed = std::getenv("VERDALUMO_TODAY");
    // A value that does not read is ignored, and the clock decides.
    if (fixed && calendar_read(fixed, day)) return day;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return day_of_date(local.tm_year + 1900L, local.tm_mon + 1, local.tm_mday);
}

std::string calendar_text(long day) {
    Date date = date_of_day(day);
    if (date.year < 0 || date.year > 9999) return "0000-01-01";
    // Exactly the ten characters, with no terminating zero, which is why the string is built with
    // an explicit length.
    char text[10];
    auto put = [&text](int at, long value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, date.year, 4);
    text[4] = '-';
    put(5, date.month, 2);
    text[7] = '-';
    put(8, date.day, 2);
    return std::string(text, sizeof text);
}

std::string calendar_screen_text(long day) {
    Date date = date_of_day(day);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04ld", date.day, date.month, date.year);
    return text;
}

bool calendar_read(std::string_view text, long& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    auto digits = [&text](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    long year = digits(0, 4);
    int month = digits(5, 2);
    int date = digits(8, 2);
    if (month < 1 || month > 12 || date < 1 || date > 31) return false;
    // A day past the month's end runs into the next month: 2027-02-29 gets the number of 1 March,
    // which the way back exposes. The caller's day is already overwritten by then, so it counts
    // only when the result is true.
    day = day_of_date(year, month, date);
    Date back = date_of_day(day);
    return back.month == month && back.day == date;  // 31 April and 29 February of 2027 do not exist
}
