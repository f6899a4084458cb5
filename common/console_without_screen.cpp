// The console's presenter (console_presenter.h) of a program that runs the
// course's code without a screen (the course tool, the fuzz targets):
// nothing shown, ENTER for every key, no pauses, an adapter of no known
// kind, no terminal to hand over.
#include "console_presenter.h"
#include "keys.h"

void presenter_show(const Grid&, int, int) {}

int presenter_read_key() { return CHAR_ENTER; }

void presenter_pause(int) {}

int presenter_adapter_code() { return -2; }

void presenter_suspend() {}

void presenter_resume() {}

void presenter_tell_after_child(const std::string&) {}

void presenter_finish() {}

void presenter_end_if_signalled() {}
