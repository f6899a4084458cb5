// What the voice reads of a course source when hearing is on, so that an
// author sees the verdicts of the exercise rule (hearing/spoken_text.h)
// line by line: in an exercise file every text line, spoken or silent; in
// a lesson its hearing marks.
#pragma once
#include <string>
#include <vector>

struct SpokenLine {
    int line = 0;  // in the source, from 1
    int page = 0;
    enum Verdict { heading, spoken, silent } verdict = silent;
    std::string text;     // the line as written (UTF-8)
    std::string reading;  // what the voice reads, when spoken
};

// The verdicts for a source's stored lines; `file` tells an exercise file.
std::vector<SpokenLine> spoken_lines(const std::vector<std::string>& stored_lines, const std::string& file);

// One verdict as a line of the listing: "esp_E03.txt:7: p1 spoken: ...".
std::string describe_spoken_line(const std::string& file, const SpokenLine& spoken);
