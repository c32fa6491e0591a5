#pragma once
// A command stopped on the way: the engineer asked for it ("Отключиться" or closing the window
// while the command runs), or the window let go of the connection. Raised before the next
// request would go out, so that the command ends between two requests; the connection then ends.

#include "platform/rtl/Exception.h"

Q4_EXCEPTION(ERunStopped, EAbort);
