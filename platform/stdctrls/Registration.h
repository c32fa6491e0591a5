#pragma once
// Puts every control class of this library in the class registry, so that descriptions can
// name them; the action list and action classes, and the image list, too.

void RegisterStdControls();
