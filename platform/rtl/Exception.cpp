/*
 * Turns an OS error number into an EOSError whose message holds the code and the system's text for
 * it; the no-argument form takes the number from errno.
 */
#include "platform/rtl/Exception.h"
#include "platform/rtl/SystemError.h"

#include <cerrno>

void RaiseLastOSError() {
    RaiseLastOSError(errno);
}

void RaiseLastOSError(int errorCode) {
    throw ESystemFailed<EOSError>(TSystemFailure(errorCode, TSystemObject::Unnamed, {}),
                                  "System Error.  Code: " + std::to_string(errorCode) + ".\r\n" +
                                      SystemErrorText(errorCode));
}
