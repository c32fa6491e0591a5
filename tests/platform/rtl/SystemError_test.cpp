// Failed system calls carry their kind, number and object in typed fields: the kinds of the
// numbers an operator can act on, and the errors of the file routines, the file stream and the
// ini file that wraps them.

#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TRaised {
    std::string ClassName;
    std::optional<TSystemFailure> Failure;
};

TRaised Raised(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        TRaised raised{e.ClassName(), std::nullopt};
        if (const TSystemFailure* failure = SystemFailureOf(e))
            raised.Failure.emplace(*failure);
        return raised;
    }
    return {"nothing raised", std::nullopt};
}

class SystemFailures : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("q4rtl_syserr_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

} // namespace

TEST(SystemErrorKind, NumbersAnOperatorCanActOn) {
    const std::pair<int, TSystemErrorKind> cases[] = {
        {ENOENT, TSystemErrorKind::NotFound},     {ENOTDIR, TSystemErrorKind::NotFound},
        {EBUSY, TSystemErrorKind::Busy},          {EWOULDBLOCK, TSystemErrorKind::Busy},
        {EACCES, TSystemErrorKind::NoPermission}, {EPERM, TSystemErrorKind::NoPermission},
        {EROFS, TSystemErrorKind::ReadOnly},      {ENOSPC, TSystemErrorKind::DiskFull},
        {EDQUOT, TSystemErrorKind::DiskFull},     {EIO, TSystemErrorKind::DeviceGone},
        {ENXIO, TSystemErrorKind::DeviceGone},    {ENODEV, TSystemErrorKind::DeviceGone},
        {EISDIR, TSystemErrorKind::IsAFolder},    {ENOTTY, TSystemErrorKind::NotADevice},
        {EMFILE, TSystemErrorKind::TooManyOpen},  {ENAMETOOLONG, TSystemErrorKind::NameTooLong},
        {EINVAL, TSystemErrorKind::Other},        {0, TSystemErrorKind::Other},
    };
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(SystemErrorKindOf(code), kind) << code;
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
}

TEST_F(SystemFailures, AtomicWriteNamesTheFolderOrTheFile) {
    std::ofstream(Path("plain")) << "x";
    fs::create_directories(dir_ / "current.ini");
    struct Case {
        std::string target;
        TSystemErrorKind kind;
        TSystemObject object;
        std::string name;
    } const cases[] = {
        // No new file can be made where the folder is not: the folder is named.
        {Path("absent/s.ini"), TSystemErrorKind::NotFound, TSystemObject::Folder, Path("absent")},
        {Path("plain/s.ini"), TSystemErrorKind::NotFound, TSystemObject::Folder, Path("plain")},
        // A folder in the file's place: the file is named.
        {Path("current.ini"), TSystemErrorKind::IsAFolder, TSystemObject::File,
         Path("current.ini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const TRaised raised = Raised([&] { WriteFileAtomic(c.target, "[S]\r\n"); });
        EXPECT_EQ(raised.ClassName, "EInOutError");
        ASSERT_TRUE(raised.Failure.has_value());
        EXPECT_EQ(raised.Failure->Kind(), c.kind);
        EXPECT_EQ(raised.Failure->Object(), c.object);
        EXPECT_EQ(raised.Failure->Name(), c.name);
    }
    // The system's own permission check binds every user but the superuser.
    if (::geteuid() != 0) {
        fs::create_directories(dir_ / "locked");
        fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const TRaised raised = Raised([&] { WriteFileAtomic(Path("locked/s.ini"), "x"); });
        ASSERT_TRUE(raised.Failure.has_value());
        EXPECT_EQ(raised.Failure->Kind(), TSystemErrorKind::NoPermission);
        EXPECT_EQ(raised.Failure->Name(), Path("locked"));
    }
}

// A device or a pipe where the file should go is written into, never replaced by a new file: a
// pipe no program reads is refused at once, without waiting, "/dev/full" refuses the bytes as a
// full disk does (the file named), "/dev/null" takes them; each stays what it was.
TEST_F(SystemFailures, AtomicWriteIntoADeviceOrPipeLeavesItInPlace) {
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string target;
        std::optional<TSystemErrorKind> kind; // nothing raised when empty
    } const cases[] = {
        {pipe, TSystemErrorKind::DeviceGone},
        {"/dev/full", TSystemErrorKind::DiskFull},
        {"/dev/null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        struct stat before {};
        ASSERT_EQ(::stat(c.target.c_str(), &before), 0);
        const TRaised raised = Raised([&] { WriteFileAtomic(c.target, std::string(20000, 'x')); });
        if (c.kind) {
            EXPECT_EQ(raised.ClassName, "EInOutError");
            ASSERT_TRUE(raised.Failure.has_value());
            EXPECT_EQ(raised.Failure->Kind(), *c.kind);
            EXPECT_EQ(raised.Failure->Object(), TSystemObject::File);
            EXPECT_EQ(raised.Failure->Name(), c.target);
        } else {
            EXPECT_EQ(raised.ClassName, "nothing raised");
        }
        struct stat after {};
        ASSERT_EQ(::stat(c.target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temporary file left beside the pipe";
}

TEST_F(SystemFailures, ReadsStreamsAndIniFilesKeepTheFailure) {
    const std::string missing = Path("absent/s.ini");
    TRaised raised = Raised([&] { ReadFileBytes(Path("none.ini")); });
    EXPECT_EQ(raised.ClassName, "EFOpenError");
    ASSERT_TRUE(raised.Failure.has_value());
    EXPECT_EQ(raised.Failure->Kind(), TSystemErrorKind::NotFound);
    EXPECT_EQ(raised.Failure->Code(), ENOENT);
    EXPECT_EQ(raised.Failure->Object(), TSystemObject::File);
    EXPECT_EQ(raised.Failure->Name(), Path("none.ini"));

    raised = Raised([&] { TFileStream stream(missing, fmCreate); });
    EXPECT_EQ(raised.ClassName, "EFCreateError");
    ASSERT_TRUE(raised.Failure.has_value());
    EXPECT_EQ(raised.Failure->Kind(), TSystemErrorKind::NotFound);
    EXPECT_EQ(raised.Failure->Name(), missing);

    raised = Raised([&] { TFileStream stream(dir_.string(), fmOpenRead); });
    EXPECT_EQ(raised.ClassName, "EFOpenError");
    ASSERT_TRUE(raised.Failure.has_value());
    EXPECT_EQ(raised.Failure->Kind(), TSystemErrorKind::IsAFolder);

    // The ini file's own error keeps what the system refused.
    raised = Raised([&] {
        TMemIniFile ini(missing);
        ini.WriteString("S", "k", "v");
        ini.UpdateFile();
    });
    EXPECT_EQ(raised.ClassName, "EIniFileException");
    ASSERT_TRUE(raised.Failure.has_value());
    EXPECT_EQ(raised.Failure->Kind(), TSystemErrorKind::NotFound);
    EXPECT_EQ(raised.Failure->Object(), TSystemObject::Folder);
    EXPECT_EQ(raised.Failure->Name(), Path("absent"));

    raised = Raised([] { RaiseLastOSError(EROFS); });
    EXPECT_EQ(raised.ClassName, "EOSError");
    ASSERT_TRUE(raised.Failure.has_value());
    EXPECT_EQ(raised.Failure->Kind(), TSystemErrorKind::ReadOnly);
    EXPECT_EQ(raised.Failure->Object(), TSystemObject::Unnamed);
}
