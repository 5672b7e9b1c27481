// One input event as the host hands it to an execute handler. The host answers questions
// about the event (its point, the picked element's ids, whether it is a cursor motion)
// only when asked with both parts.
#pragma once

#include <cstdint>

struct HostEvent {
    int code;
    intptr_t handle;
};
