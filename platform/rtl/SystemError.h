#pragma once
// A system call that failed, as the program tells it: the kind of failure (what an operator can
// act on), the system's error number and what the call was made on (a file, a folder, a port).
// The errors raised for such a failure carry it in typed fields (ESystemFailed<E>), so that the
// program chooses its words from the kind, never from the message, whose text is the machine's.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

enum class TSystemErrorKind : uint8_t {
    NotFound,     // the file, folder or device does not exist
    Busy,         // in use by another program (a held lock counts)
    NoPermission, // the user may not
    ReadOnly,     // the file system is mounted read-only
    DiskFull,     // no room left on the disk, or the user's quota is used up
    DeviceGone,   // the device or medium stopped answering (unplugged, input/output error)
    IsAFolder,    // a folder where a file was expected
    NotADevice,   // not a serial device
    NameTooLong,  // a name or path longer than the system takes
    TooManyOpen,  // the process or the system has too many files open
    Other,        // anything else: only the number tells
};

// The kind of the system error number `code` (an errno value).
TSystemErrorKind SystemErrorKindOf(int code);
// The machine's own (English) words for `code`: "No such file or directory".
std::string SystemErrorText(int code);

// What the failed call was made on.
enum class TSystemObject : uint8_t { Unnamed, File, Folder, Port };

class TSystemFailure {
public:
    TSystemFailure(int code, TSystemObject object, std::string name)
        : code_(code), kind_(SystemErrorKindOf(code)), object_(object), name_(std::move(name)) {}
    TSystemFailure(const TSystemFailure&) = default;
    TSystemFailure& operator=(const TSystemFailure&) = default;
    virtual ~TSystemFailure() = default;

    TSystemErrorKind Kind() const noexcept { return kind_; }
    // The errno value.
    int Code() const noexcept { return code_; }
    TSystemObject Object() const noexcept { return object_; }
    // The file's or folder's path, or the port's name ("COM1"); empty for an unnamed object.
    const std::string& Name() const noexcept { return name_; }

private:
    int code_;
    TSystemErrorKind kind_;
    TSystemObject object_;
    std::string name_;
};

// An error of kind `E` (caught as `E` and its bases) raised for a failed system call.
template <class E> class ESystemFailed final : public E, public TSystemFailure {
public:
    // `args` construct the E part (its message first).
    template <class... TArgs>
    explicit ESystemFailed(TSystemFailure failure, TArgs&&... args)
        : E(std::forward<TArgs>(args)...), TSystemFailure(std::move(failure)) {}
};

// The failed system call behind `error`, or null when it came from no system call.
inline const TSystemFailure* SystemFailureOf(const std::exception& error) {
    return dynamic_cast<const TSystemFailure*>(&error);
}
