// The course shell: its program-wide state and its screens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "adapter.h"

// The display adapter class, found once at start-up.
extern AdapterKind shell_adapter;

// The number of the digit key pressed at the main menu, 0 for any other key.
extern int16_t menu_choice;

// The options the shell hands to the quiz it starts (--lembrar).
extern std::vector<std::string> quiz_options;

// The whole shell, from start-up to the farewell; gives the exit code.
int run_tutor();

// Draws the title screen with the main menu and reads the learner's choice.
void show_title_menu();

// The lesson and exercise choosers: they return when the learner leaves.
void run_lesson_chooser();
void run_exercise_chooser();

// Shows a lesson file page by page until the learner leaves.
void LessonViewer(const std::string& file_name);
