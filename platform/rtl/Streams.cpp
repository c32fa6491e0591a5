/*
 * Implements byte streams in which TStream's helpers for whole-buffer I/O, copying, sizing and
 * reading to the end are built from the virtual Read, Write and Seek. TFileStream maps those three
 * onto a POSIX descriptor and reports system failures as typed exceptions that carry the file
 * name. TMemoryStream keeps its bytes in a vector with its own position. A short Read or Write is
 * allowed at the primitive level, but ReadBuffer and WriteBuffer loop until done and throw when a
 * call makes no progress. TStringStream adds string access to those bytes.
 */
#include "platform/rtl/Streams.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Finds the size by seeking to the end and then back to the saved position, so the position is the
// same afterwards.
int64_t TStream::Size() {
    const int64_t pos = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

// Default for streams whose size is fixed; TFileStream and TMemoryStream override it.
void TStream::SetSize(int64_t) {
    throw EStreamError("Stream size cannot be changed");
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
    auto* p = static_cast<char*>(buffer);
    while (count > 0) {
        // Read may return fewer bytes than asked, so the loop keeps going; a return of 0, meaning
        // end of data or a failed read, throws instead of looping forever.
        const int64_t n = Read(p, count);
        if (n <= 0)
            throw EReadError("Stream read error");
        p += n;
        count -= n;
    }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    const auto* p = static_cast<const char*>(buffer);
    while (count > 0) {
        const int64_t n = Write(p, count);
        if (n <= 0)
            throw EWriteError("Stream write error");
        p += n;
        count -= n;
    }
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // A count of 0 means the whole source from its start, not nothing; the source is rewound
    // first.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // Copies in 64 KiB chunks on the stack; ReadBuffer throws if the source ends before `count`
    // bytes.
    char buffer[65536];
    int64_t copied = 0;
    while (copied < count) {
        const int64_t n = std::min<int64_t>(sizeof buffer, count - copied);
        source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        copied += n;
    }
    return copied;
}

std::string TStream::ReadBytes(int64_t count) {
    // A negative count reads nothing and returns "".
    std::string r(static_cast<size_t>(std::max<int64_t>(count, 0)), '\0');
    ReadBuffer(r.data(), static_cast<int64_t>(r.size()));
    return r;
}

std::string TStream::ReadToEnd() {
    // Reads the bytes left after the current position; a position past the end gives 0 and so "".
    const int64_t left = std::max<int64_t>(Size() - Position(), 0);
    return ReadBytes(left);
}

// --- TFileStream ---------------------------------------------------------------------------------

namespace {

// The error `E` for the system error `code` met doing `what` to the file `fileName`:
// '<what> "<name>". <the system's text>', with the failure in its typed fields.
template <class E>
ESystemFailed<E> Failed(int code, const char* what, const std::string& fileName) {
    // Example: a failed open of "a.txt" gives 'Cannot open file "a.txt". ' followed by the
    // system's text for the code.
    return ESystemFailed<E>(TSystemFailure(code, TSystemObject::File, fileName),
                            std::string(what) + " \"" + fileName + "\". " + SystemErrorText(code));
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, unsigned mode) : fileName_(fileName) {
    // Only the bits masked by 0xFF00 and by 3 are read; any other bits in `mode` have no effect
    // here. fmCreate truncates or creates the file for reading and writing, with permissions 0666
    // before the process umask.
    if ((mode & 0xFF00) == fmCreate) {
        fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            throw Failed<EFCreateError>(errno, "Cannot create file", fileName);
        return;
    }
    int flags = O_CLOEXEC;
    // A value of 3 in the low bits, like fmOpenRead, falls to read-only.
    switch (mode & 3) {
    case fmOpenWrite:
        flags |= O_WRONLY;
        break;
    case fmOpenReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
    }
    fd_ = ::open(fileName.c_str(), flags);
    if (fd_ >= 0) {
        struct stat st {};
        // A directory can be opened read-only, so it is closed here and reported as EISDIR through
        // the same open error.
        if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            errno = EISDIR;
        }
    }
    if (fd_ < 0)
        throw Failed<EFOpenError>(errno, "Cannot open file", fileName);
}

TFileStream::~TFileStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    if (count <= 0)
        return 0;
    ssize_t n;
    // Retries calls cut short by a signal. Any other error becomes 0, which ReadBuffer treats as a
    // failure.
    do
        n = ::read(fd_, buffer, static_cast<size_t>(count));
    while (n < 0 && errno == EINTR);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return 0;
    ssize_t n;
    do
        n = ::write(fd_, buffer, static_cast<size_t>(count));
    while (n < 0 && errno == EINTR);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    // Returns the new absolute position, which Size and Position depend on.
    const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t r = ::lseek(fd_, offset, whence);
    if (r < 0)
        throw Failed<EStreamError>(errno, "Cannot seek in file", fileName_);
    return r;
}

void TFileStream::SetSize(int64_t size) {
    if (::ftruncate(fd_, size) != 0)
        throw Failed<EStreamError>(errno, "Cannot change the size of file", fileName_);
    // Moves the position back to the new end after shrinking, so it is not left past the data.
    if (Position() > size)
        Seek(size, soBeginning);
}

void TFileStream::Flush() {
    if (::fsync(fd_) != 0)
        throw Failed<EWriteError>(errno, "Cannot write file", fileName_);
}

// --- TMemoryStream -------------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    // A position past the end makes Size() - position_ negative, which clamps to 0, so nothing is
    // copied and 0 is returned.
    const int64_t n = std::clamp<int64_t>(Size() - position_, 0, std::max<int64_t>(count, 0));
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return 0;
    // Grows the vector when the write reaches past the end; resize zero-fills any gap left by an
    // earlier seek.
    if (position_ + count > Size())
        data_.resize(static_cast<size_t>(position_ + count));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : Size();
    if (base + offset < 0)
        throw EStreamError("Seek before the start of the stream");
    position_ = base + offset; // beyond the end is allowed; a write there fills with zeros
    return position_;
}

void TMemoryStream::SetSize(int64_t size) {
    if (size < 0)
        throw EStreamError("Invalid stream size");
    // The position is clamped so Read and Write stay within the shorter buffer.
    data_.resize(static_cast<size_t>(size));
    if (position_ > size)
        position_ = size;
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    // Loads the whole source from its start whatever its current position, and reads into a
    // temporary so a throwing read leaves this stream unchanged.
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (size > 0)
        stream.ReadBuffer(data.data(), size);
    data_ = std::move(data);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& stream) {
    // Writes all bytes regardless of this stream's position and does not move that position.
    if (!data_.empty())
        stream.WriteBuffer(data_.data(), Size());
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
    // fmCreate truncates an existing file.
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

// --- TStringStream -------------------------------------------------------------------------------

TStringStream::TStringStream(std::string_view data) {
    // Copies the bytes of `data`.
    data_.assign(data.begin(), data.end());
}

std::string TStringStream::DataString() const {
    return std::string(reinterpret_cast<const char*>(data_.data()), data_.size());
}

std::string TStringStream::ReadString(int64_t count) {
    std::string r(static_cast<size_t>(std::max<int64_t>(count, 0)), '\0');
    // Shrinks the result to the bytes actually read, so reading past the end gives a shorter
    // string rather than an exception, unlike ReadBytes.
    r.resize(static_cast<size_t>(Read(r.data(), static_cast<int64_t>(r.size()))));
    return r;
}
