/*
 * Translates errno values for TSystemFailure. SystemErrorKindOf groups many numbers into the few
 * kinds that the program chooses its messages by, and SystemErrorText fetches the C library's own
 * wording for one number. The two functions are independent and keep no state.
 */
#include "platform/rtl/SystemError.h"

#include <cerrno>
#include <cstring>

TSystemErrorKind SystemErrorKindOf(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return TSystemErrorKind::NotFound;
    case EBUSY:
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // The guard is there because, where EWOULDBLOCK equals EAGAIN, a second label with the same
    // value would not compile.
    case EWOULDBLOCK:
#endif
    case ETXTBSY:
        return TSystemErrorKind::Busy;
    case EACCES:
    case EPERM:
        return TSystemErrorKind::NoPermission;
    case EROFS:
        return TSystemErrorKind::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return TSystemErrorKind::DiskFull;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return TSystemErrorKind::DeviceGone;
    case EISDIR:
        return TSystemErrorKind::IsAFolder;
    case ENOTTY:
        return TSystemErrorKind::NotADevice;
    case ENAMETOOLONG:
        return TSystemErrorKind::NameTooLong;
    case EMFILE:
    case ENFILE:
        return TSystemErrorKind::TooManyOpen;
    // Any number not listed, 0 included, gives Other.
    default:
        return TSystemErrorKind::Other;
    }
}

std::string SystemErrorText(int code) {
    char buffer[256];
    // The GNU strerror_r returns the text, which need not be in the buffer.
    const char* text = ::strerror_r(code, buffer, sizeof buffer);
    return text ? std::string(text) : std::string("Unknown error");
}
