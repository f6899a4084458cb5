// The exercise rule and the hearing marks, walked as the viewer walks a
// file's pages.
#include "spoken_lines.h"

#include "course_text.h"
#include "lesson_viewer.h"
#include "source_check.h"
#include "spoken_text.h"

std::vector<SpokenLine> spoken_lines(const std::vector<std::string>& stored_lines, const std::string& file) {
    std::vector<SpokenLine> verdicts;
    bool exercise = is_exercise_file(file);
    int page = 0, line_on_page = 0;
    for (size_t i = 0; i < stored_lines.size(); ++i) {
        const std::string& line = stored_lines[i];
        SpokenLine spoken;
        spoken.line = static_cast<int>(i + 1);
        spoken.page = page;
        if (line.compare(0, 2, "*0") == 0) {
            page = page_field_number(line.substr(2, 4));
            line_on_page = 0;
            continue;
        }
        if (!exercise && line.compare(0, 2, HEARING_MARK) == 0) {
            spoken.text = source_text(line.substr(2));
            spoken.reading = voice_reading(spoken.text);
            spoken.verdict = SpokenLine::spoken;
            verdicts.push_back(spoken);
            continue;
        }
        if (!exercise || line.compare(0, 1, "*") == 0) continue;
        spoken.text = source_text(line);
        ++line_on_page;
        if (line_on_page <= EXERCISE_HEADING_LINES) {
            spoken.verdict = SpokenLine::heading;
        } else {
            spoken.reading = exercise_page_line_reading(spoken.text, line_on_page);
            spoken.verdict = spoken.reading.empty() ? SpokenLine::silent : SpokenLine::spoken;
        }
        verdicts.push_back(spoken);
    }
    return verdicts;
}

std::string describe_spoken_line(const std::string& file, const SpokenLine& spoken) {
    std::string place = file + ":" + std::to_string(spoken.line) + ": p" + std::to_string(spoken.page) + " ";
    switch (spoken.verdict) {
        case SpokenLine::spoken: return place + "spoken:  " + spoken.reading;
        case SpokenLine::heading: return place + "heading: " + spoken.text;
        default: return place + "silent:  " + spoken.text;
    }
}
