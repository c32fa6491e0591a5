#pragma once
// The main window's words for a connect attempt that failed in a way the engineer must be told
// about (TConnectFailure): what happened and what to do.

#include "app/controller/ConnectFailure.h"

#include <string>

// The message box's text; empty for TConnectFailureKind::None. For a unit in its bootloader it
// says what was found; the window goes on with what it offers (FormMainFirmware.cpp).
std::string ConnectFailureMessage(const TConnectFailure& failure);
