/*
 * Answers an empty reason always, meaning a window can be shown.
 */
#include "simhost/dialoguser/DisplayCheck.h"

std::string NoDisplayReason() { return {}; }
