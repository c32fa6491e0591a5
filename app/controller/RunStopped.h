#pragma once
// A receiver transfer stopped between two frames: the engineer asked for it ("Отключиться" or
// closing the window while it runs), or the window let go of the connection. Raised before the
// next frame would go out; the receiver is switched back and the connection then ends.

#include "platform/rtl/Exception.h"

Q4_EXCEPTION(ERunStopped, EAbort);
