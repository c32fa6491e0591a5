#pragma once
// Puts every control class of this library in the class registry, so that descriptions can
// name them; the action list and action classes too.

void RegisterStdControls();
