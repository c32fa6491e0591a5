#pragma once
// Every library started the way the program starts them, for the tests that span every class a
// description can create: the program's own start-up, then the registrations of the library
// classes no window of the program holds, and the classes the gallery forms register when they
// are made.

// Once per process: makes the application when none stands (offscreen, with the project's
// fonts), then starts the libraries. Later calls do nothing.
void StartEveryLibrary();
// Stops the libraries that have a shut-down of their own and frees the application if
// StartEveryLibrary made it; call it once the tests are done (a test environment's TearDown),
// before the process exits.
void StopEveryLibrary();
