#pragma once
// Window and drawing tests render text with the fonts the project installs and nothing else, on a
// screen of a desktop's size, so that a picture comes out the same on every machine whatever else
// is installed there.

// Points fontconfig at a configuration that lists only the project's font folders, with its cache
// under the build folder's `name` subfolder, and gives the offscreen platform a screen of 1920 x
// 1080 (a desktop's size; its own is 800 x 800). Call it before the application object is
// created. Leaves FONTCONFIG_FILE alone when whoever runs the test chose it, and QT_QPA_PLATFORM
// when it names another platform than the offscreen one.
void UseProjectFontsOnly(const char* name);
