#pragma once
// Every library started the way the program starts them, for the tests that span every class a
// description can create, in three steps: the platform's own registration; every library's
// start-up and registration (the program's, and those of the library classes no window of the
// program holds); then the program's windows and pages, and the classes the gallery forms
// register when they are made.

#include "platform/classes/Object.h"

#include <vector>

// Once per process: makes the application when none stands (offscreen, with the project's
// fonts), then runs the three steps. Returns every class registered but the platform's and the
// program windows' (by the libraries' start-ups and registrations, by the libraries that register
// theirs as soon as they are loaded, and by the gallery forms); later calls return the same list.
const std::vector<TClass>& StartEveryLibrary();
// Every class registered now but the platform's and the program's windows': those the libraries
// registered at start-up and any a library registered since (a form of a library registers the
// classes its description names when it is first made).
std::vector<TClass> LibraryClassesRegisteredNow();
// Stops the libraries that have a shut-down of their own and frees the application if
// StartEveryLibrary made it; call it once the tests are done (a test environment's TearDown),
// before the process exits.
void StopEveryLibrary();
