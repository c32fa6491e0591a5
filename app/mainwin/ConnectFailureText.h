#pragma once
// The main window's words for a connect that found the unit in its bootloader: what was found,
// before the window offers what it can do about it (FormMainFirmware.cpp).

#include <string>

std::string BootloaderFoundText();
