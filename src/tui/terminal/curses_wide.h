#pragma once
// ncursesw with its wide-character interface (get_wch, cchar_t, add_wch).

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
