// The plug-in's exception boundaries (each handler, each exported function, each settings
// store function) count what they catch: a boundary that recovers quietly still leaves a
// trace, so a test can tell a quiet recovery from no failure at all.
#pragma once

void CountCaughtException() noexcept;
long CaughtExceptionCount() noexcept;
