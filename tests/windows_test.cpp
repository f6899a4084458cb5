// The window toolkit: growth from the centre, frames, texts.
#include "windows.h"

#include <gtest/gtest.h>

#include "console.h"
#include "support/test_console.h"

namespace {

std::string describe(const std::vector<Box>& steps) {
    std::string text;
    for (const Box& box : steps) {
        text += std::to_string(box.left) + "," + std::to_string(box.top) + "-" + std::to_string(box.right) + "," +
                std::to_string(box.bottom) + " ";
    }
    return text;
}

TEST(Windows, ExplodingWindowsGrowFromTheirCentre) {
    struct Case {
        Box target;
        std::string steps;
    };
    const Case cases[] = {
        // One row box: full height at once, one column out per step.
        {{7, 7, 76, 9}, ""},
        // Taller than half its width: two columns a step.
        {{10, 5, 19, 14}, "13,8-16,11 11,7-18,12 10,6-19,13 10,5-19,14 "},
        {{1, 1, 4, 4}, "1,1-4,4 1,1-4,4 "},
        {{5, 5, 6, 6}, "5,5-6,6 5,5-6,6 "},
        {{7, 22, 12, 24}, "8,22-11,24 7,22-12,24 "},
    };
    for (const Case& c : cases) {
        std::vector<Box> steps = window_growth_steps(c.target);
        ASSERT_GE(steps.size(), 2u);
        const Box& last = steps.back();
        EXPECT_EQ(describe({last}), describe({c.target})) << "ends at full size";
        if (!c.steps.empty()) {
            EXPECT_EQ(describe(steps), c.steps);
        }
    }
    std::vector<Box> message = window_growth_steps({7, 7, 76, 9});
    EXPECT_EQ(describe({message.front()}), "40,7-43,9 ");
    EXPECT_EQ(message.size(), 34u) << "the start box, 32 steps out, then the full box";
}

TEST(Windows, FramesUseDoubleLinesAndBlankTheInside) {
    start_test_console({});
    write_text("xxxxxxxxxx");
    open_window(1, 1, 5, 3, 15, 1, 2);
    EXPECT_EQ(cells_text(1, 1, 5), "╔═══╗");
    EXPECT_EQ(cells_text(1, 2, 5), "║   ║");
    EXPECT_EQ(cells_text(1, 3, 5), "╚═══╝");
    EXPECT_EQ(attribute_at(3, 2), 0x1F);
    EXPECT_EQ(cells_text(6, 1, 5), "xxxxx");
    EXPECT_EQ(cursor_column(), 11) << "drawing moves no cursor";
}

TEST(Windows, PutTextWritesOneAttributeCutsAt80AndWraps) {
    start_test_console({});
    put_text(51, 2, 0, 15, " aperte ");
    EXPECT_EQ(attribute_at(51, 2), 0xF0) << "a background above 7 sets the top bit";
    put_text(75, 5, 14, 1, "abcdefgh");
    EXPECT_EQ(cells_text(75, 5, 6), "abcdef");
    EXPECT_EQ(cells_text(1, 6, 2), "gh") << "past column 80 on the next row";
    put_text(1, 10, 14, 1, std::string(100, 'y'));
    EXPECT_EQ(cells_text(1, 11, 1), " ") << "cut at 80 characters";
    EXPECT_EQ(cursor_column(), 1);
}

}  // namespace
