// The figures of shape indication: a picked dimension is marked at its two reference points.
#pragma once

#include "dimensioning/HostEvent.h"

// Asks the host for the event's element and, when it is a dimension, creates one figure at
// each of its reference points, each in a segment of its own, the second point's first.
// false when the element is no dimension: nothing is created.
bool MarkPickedDimension(HostEvent event);
