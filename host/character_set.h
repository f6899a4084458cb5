// Whether the learner's terminal takes UTF-8, as the locale says: the one
// decision that the command line and the terminal presenter both follow.
#pragma once

// True when the locale's character set is UTF-8. When the environment
// names a UTF-8 locale (the first of LC_ALL, LC_CTYPE and LANG that is set
// decides, as tmux does) that settles it, even where that locale is not
// installed; otherwise the locale the environment names is loaded and
// asked. Decided once per program.
bool locale_is_utf8();
