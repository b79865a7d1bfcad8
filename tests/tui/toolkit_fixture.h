#pragma once
// What the toolkit tests share: the headless console (which keeps, when
// asked, a copy of the screen at every wait: one per animation frame or
// message step), scripted key sequences with extended keys, the scheme
// attributes and texts.

#include "support/console_expectations.h"
#include "support/key_scripts.h"
#include "support/texts.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"
