#pragma once
// Every library started the way the program starts them, for the tests that span every class a
// description can create, in three steps: the platform's own registration; every library's
// start-up and registration (the program's, and those of the library classes no window of the
// program holds); then the program's windows and pages, and the classes the gallery forms
// register when they are made.

#include "platform/classes/Object.h"

#include <vector>

// Once per process: makes the application when none stands (offscreen, with the project's
// fonts), then runs the three steps. Returns every class registered but the platform's (by the
// libraries' start-ups and registrations, and by the libraries that register theirs as soon as
// they are loaded); later calls return the same list.
const std::vector<TClass>& StartEveryLibrary();
// Stops the libraries that have a shut-down of their own and frees the application if
// StartEveryLibrary made it; call it once the tests are done (a test environment's TearDown),
// before the process exits.
void StopEveryLibrary();
