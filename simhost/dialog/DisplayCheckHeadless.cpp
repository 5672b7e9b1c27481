/*
 * Gives an empty reason, because headless windows need no display.
 */
#include "simhost/dialog/DisplayCheck.h"

std::string NoDisplayReason() { return {}; }
