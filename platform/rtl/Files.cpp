/*
 * Path and file helpers over POSIX calls. Names are first passed through NormalizePath, which
 * turns "\" into "/", and the string helpers treat both characters as delimiters. A program-name
 * override is shared process-wide behind a mutex; ProgramFileName falls back to /proc/self/exe
 * when it is empty. WriteFileAtomic writes a hidden temporary file beside the target, flushes it
 * and renames it into place. A device or pipe in the target's place is written into directly
 * instead.
 */
#include "platform/rtl/Files.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SystemError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Guards g_programOverride, which SetProgramFileName writes and ProgramFileName reads from any
// thread.
std::mutex g_programMutex;
// Empty means "no override", so ProgramFileName reads the real executable path.
std::string g_programOverride;

// Index of the last "/" or "\", or npos when there is none: "a\b/c" gives 3.
size_t LastDelimiter(std::string_view s) {
    const size_t at = s.find_last_of("/\\");
    return at;
}

// The process's file-creation mask, read without changing it (umask() would, for a moment, for
// every thread).
mode_t CurrentUmask() {
    // Reads the "Umask:" line from /proc/self/status, and falls back to 022 when the file cannot
    // be opened, read or searched.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 022;
    char buf[4096];
    // One byte is kept free for the terminator that strstr needs.
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return 022;
    buf[n] = '\0';
    const char* line = std::strstr(buf, "Umask:");
    if (!line)
        return 022;
    // The text after "Umask:" is parsed in base 8; strtoul skips the leading blanks, so "\t0022"
    // gives 022.
    return static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
}

} // namespace

bool IsPathDelimiterChar(char c) {
    return c == '/' || c == '\\';
}

// Only backslashes change; repeated delimiters, "." and ".." stay as they are.
std::string NormalizePath(std::string_view path) {
    std::string r(path);
    for (char& c : r)
        if (c == '\\')
            c = '/';
    return r;
}

std::string ExtractFilePath(std::string_view fileName) {
    const size_t at = LastDelimiter(fileName);
    // The delimiter is kept: "dir/a.txt" gives "dir/", and a bare "a.txt" gives "".
    return at == std::string_view::npos ? std::string() : std::string(fileName.substr(0, at + 1));
}

std::string ExtractFileDir(std::string_view fileName) {
    const size_t at = LastDelimiter(fileName);
    if (at == std::string_view::npos)
        return {};
    // "/etc" gives "/" rather than an empty string.
    if (at == 0)
        return std::string(fileName.substr(0, 1)); // the root keeps its delimiter
    return std::string(fileName.substr(0, at));
}

std::string ExtractFileName(std::string_view fileName) {
    const size_t at = LastDelimiter(fileName);
    // A name that ends in a delimiter has an empty file name: "a/b/" gives "".
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(at + 1));
}

std::string ExtractFileExt(std::string_view fileName) {
    const std::string name = ExtractFileName(fileName);
    // Only the name part is searched, so "v1.2/readme" has no extension, while ".profile" is all
    // extension.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
    // A dot at or after nameStart belongs to the file name. A dot in a folder is ignored:
    // "v1.2/readme" with ".txt" gives "v1.2/readme.txt".
    const size_t nameStart =
        LastDelimiter(fileName) == std::string_view::npos ? 0 : LastDelimiter(fileName) + 1;
    const size_t dot = fileName.rfind('.');
    std::string r(dot != std::string_view::npos && dot >= nameStart ? fileName.substr(0, dot)
                                                                    : fileName);
    r += extension;
    return r;
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    // An empty path becomes "/".
    if (r.empty() || !IsPathDelimiterChar(r.back()))
        r += PathDelim;
    return r;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    // At least one character is kept, so "/" stays "/", while "a//" becomes "a".
    while (r.size() > 1 && IsPathDelimiterChar(r.back()))
        r.pop_back();
    return r;
}

std::string ExpandFileName(std::string_view fileName) {
    std::string path = NormalizePath(fileName);
    // A relative name is joined to the current directory before "." and ".." are resolved.
    if (path.empty() || path[0] != '/')
        path = IncludeTrailingPathDelimiter(GetCurrentDir()) + path;
    std::vector<std::string> parts;
    size_t i = 0;
    // Splits on "/". The "<=" bound still visits a segment after the last slash. Empty segments
    // from "//" are dropped, and a ".." at the root is dropped too: "/../x" gives "/x".
    while (i <= path.size()) {
        const size_t slash = path.find('/', i);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string part = path.substr(i, end - i);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos)
            break;
        i = slash + 1;
    }
    std::string r;
    for (const std::string& p : parts)
        r += "/" + p;
    // No parts left gives "/". A trailing "/" in the input is kept, so "a/b/" gives "<cwd>/a/b/".
    if (r.empty())
        r = "/";
    else if (!path.empty() && path.back() == '/')
        r += '/';
    return r;
}

bool FileExists(std::string_view fileName) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts as a file.
    return ::stat(NormalizePath(fileName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st {};
    return ::stat(NormalizePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(std::string_view path) {
    // The 0777 mode is reduced by the process umask.
    return ::mkdir(NormalizePath(path).c_str(), 0777) == 0;
}

bool ForceDirectories(std::string_view path) {
    // Trailing delimiters are removed first; otherwise ExtractFileDir("a/b/") would give "a/b"
    // itself and never reach the parent.
    std::string p = ExcludeTrailingPathDelimiter(NormalizePath(path));
    if (p.empty())
        return false;
    if (DirectoryExists(p))
        return true;
    const std::string parent = ExtractFileDir(p);
    // "parent != p" stops the recursion at "/", whose ExtractFileDir is "/" again. A relative
    // single name has an empty parent and goes straight to CreateDir.
    if (!parent.empty() && parent != p && !ForceDirectories(parent))
        return false;
    // A directory that another process created between the check and mkdir still counts as
    // success.
    return CreateDir(p) || DirectoryExists(p);
}

bool RemoveDir(std::string_view path) {
    return ::rmdir(NormalizePath(path).c_str()) == 0;
}

bool DeleteFile(std::string_view fileName) {
    return ::unlink(NormalizePath(fileName).c_str()) == 0;
}

bool RenameFile(std::string_view oldName, std::string_view newName) {
    return ::rename(NormalizePath(oldName).c_str(), NormalizePath(newName).c_str()) == 0;
}

int64_t FileSize(std::string_view fileName) {
    struct stat st {};
    if (::stat(NormalizePath(fileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    return st.st_size;
}

std::string GetCurrentDir() {
    // getcwd fails with ERANGE while the buffer is too small, so the buffer is doubled and the
    // call retried. Any other failure gives ".".
    std::vector<char> buf(PATH_MAX);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE)
            return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

bool SetCurrentDir(std::string_view path) {
    return ::chdir(NormalizePath(path).c_str()) == 0;
}

// The lock is held only while the override is read; readlink runs without it.
std::string ProgramFileName() {
    {
        std::lock_guard lock(g_programMutex);
        if (!g_programOverride.empty())
            return g_programOverride;
    }
    std::vector<char> buf(PATH_MAX);
    // readlink does not add a terminator, so the result is built from its returned length n.
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return {};
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string ProgramFolder() {
    return ExtractFilePath(ProgramFileName());
}

void SetProgramFileName(std::string_view fileName) {
    std::lock_guard lock(g_programMutex);
    // The name is expanded against the current directory at the time of this call, so a later
    // SetCurrentDir does not change it.
    g_programOverride = fileName.empty() ? std::string() : ExpandFileName(fileName);
}

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // XDG_CONFIG_HOME is used only when it is absolute. Otherwise the folder is $HOME/.config, or
    // /tmp/.config when HOME is unset or empty.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return IncludeTrailingPathDelimiter(base) + "quorvan4/";
}

// Reads in 64 KiB chunks until read returns 0, retrying on EINTR. Open and read errors carry errno
// and the normalised path, and the descriptor is closed before a read error is thrown.
std::string ReadFileBytes(std::string_view fileName) {
    const std::string path = NormalizePath(fileName);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        throw ESystemFailed<EFOpenError>(TSystemFailure(code, TSystemObject::File, path),
                                         "Cannot open file \"" + path + "\". " +
                                             SystemErrorText(code));
    }
    std::string data;
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            throw ESystemFailed<EReadError>(TSystemFailure(code, TSystemObject::File, path),
                                            "Cannot read file \"" + path + "\". " +
                                                SystemErrorText(code));
        }
        if (n == 0)
            break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

namespace {

// Writes all of `bytes`; 0, or the number of the error that stopped it (a write that takes
// nothing means the disk is full).
int WriteAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes, so each pass continues from `done`.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// `object` and `name` say what the system refused (a file or a folder); the message always names
// `target`.
[[noreturn]] void RaiseWriteFailure(int code, TSystemObject object, const std::string& name,
                                    const std::string& target) {
    throw ESystemFailed<EInOutError>(TSystemFailure(code, object, name), "Cannot write file \"" +
                                                                             target + "\". " +
                                                                             SystemErrorText(code));
}

// A device or a pipe is no file that a new one could replace: the bytes go into it.
void WriteIntoSpecialFile(const std::string& target, std::string_view bytes) {
    // Not waiting for a reader of a pipe to come.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A FIFO opened write-only and non-blocking with no reader fails at once (ENXIO) instead of
    // blocking.
    if (fd < 0)
        RaiseWriteFailure(errno, TSystemObject::File, target, target);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Blocking mode is back on, so a slow reader makes the write wait instead of failing with
    // EAGAIN.
    int code = WriteAll(fd, bytes);
    // An error from close is reported only when the writes succeeded, so the first error is the
    // one raised.
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0)
        RaiseWriteFailure(code, TSystemObject::File, target, target);
}

} // namespace

void WriteFileAtomic(std::string_view fileName, std::string_view bytes) {
    std::string target = NormalizePath(fileName);
    struct stat st {};
    // lstat does not follow links, so a symbolic link is seen as the link itself.
    bool existed = ::lstat(target.c_str(), &st) == 0;
    if (existed && S_ISLNK(st.st_mode)) {
        // Replace what the link points at, not the link.
        std::vector<char> buf(PATH_MAX);
        // When realpath fails, target stays the link's own path; stat then follows the link to
        // decide `existed` and the mode.
        if (::realpath(target.c_str(), buf.data()))
            target = buf.data();
        existed = ::stat(target.c_str(), &st) == 0;
    }
    if (existed && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        WriteIntoSpecialFile(target, bytes);
        return;
    }
    const std::string dir = ExtractFilePath(target);
    // A failure names the file, or the folder when no new file could be made there.
    auto fail = [&](int code) { RaiseWriteFailure(code, TSystemObject::File, target, target); };
    // The temporary file sits in the target's own folder, because rename replaces atomically only
    // within one file system. For example, "cfg/app.ini" gives "cfg/.app.ini.XXXXXX", and mkstemp
    // fills in the Xs.
    std::string temp =
        (dir.empty() ? std::string("./") : dir) + "." + ExtractFileName(target) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    // When mkstemp fails, the error names the folder (or "." for a bare name), while the message
    // still names the target.
    if (fd < 0)
        RaiseWriteFailure(errno, TSystemObject::Folder,
                          dir.empty() ? std::string(".") : ExcludeTrailingPathDelimiter(dir),
                          target);
    // Every failure after mkstemp closes and removes the temporary file before raising.
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        fail(code);
    };
    // An existing file keeps all of its permission bits. A new file gets 0666 less the umask, as a
    // plain create would, instead of mkstemp's 0600; with umask 022 that is 0644.
    const mode_t mode = existed ? st.st_mode & 07777 : 0666 & ~CurrentUmask();
    if (::fchmod(fd, mode) != 0)
        abandon(errno);
    if (const int code = WriteAll(fd, bytes); code != 0)
        abandon(code);
    // The data is flushed before the rename, so the name never points at a file whose contents are
    // not yet on disk.
    if (::fsync(fd) != 0)
        abandon(errno);
    // After a failed close the descriptor is gone, so only the unlink is left to do.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        fail(code);
    }
    // rename swaps the new file in by name in one step; readers see either the old file or the new
    // one.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        fail(code);
    }
}
