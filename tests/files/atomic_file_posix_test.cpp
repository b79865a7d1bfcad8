// Writing a file atomically on POSIX, by the kind of thing the name stands
// for: a file or nothing is replaced by way of a temporary file beside it, a
// symbolic link is followed to where its file is, a device or a FIFO is
// written to as it is, and a folder, a socket or a loop of links is left
// alone with a message. The signals that end a program are held back only
// while the file is written, and the old file can be kept as a backup.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/atomic_file.h"
#include "support/data_files.h"
#include "support/program_run.h"

namespace zk::files {
namespace {

// volatile std::sig_atomic_t is a type that a signal handler may write and the interrupted code
// may read afterwards.
volatile std::sig_atomic_t seen = 0;
void noteSignal(int) { seen = 1; }

// The signal mask is read before and after the write and compared signal by signal; then SIGHUP is
// raised to show that it is delivered again. The handler has to be in place before the raise,
// because the default action of SIGHUP ends the process.
TEST(AtomicFilePosix, SignalsHeldBackDuringTheWriteActAfterIt) {
    test::TempDir dir;
    // The struct keyword is needed here, since the function sigaction hides the type of the same
    // name.
    struct sigaction action {}, before {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGHUP, &action, &before), 0);

    // With a null set, sigprocmask changes nothing and only reports the current mask, so
    // SIG_SETMASK has no effect in either call.
    sigset_t maskBefore, maskAfter;
    ::sigprocmask(SIG_SETMASK, nullptr, &maskBefore);
    std::string error;
    seen = 0;
    EXPECT_TRUE(writeFileAtomically(dir.path() + "a", "bytes", error)) << error;
    ::sigprocmask(SIG_SETMASK, nullptr, &maskAfter);
    // Signal numbers start at 1. A number the system does not accept gives -1 from both calls,
    // which still compares equal.
    for (int signal = 1; signal < NSIG; ++signal) {
        EXPECT_EQ(sigismember(&maskAfter, signal), sigismember(&maskBefore, signal)) << signal;
    }
    ::raise(SIGHUP);
    // raise returns only after the handler has run, so seen can be checked at once. A SIGHUP still
    // blocked would stay pending and leave it 0.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(test::fileContents(dir.path() + "a"), "bytes");
    ::sigaction(SIGHUP, &before, nullptr);
}

// The order of a directory_iterator is unspecified; the set makes the names comparable. Comparing
// the whole set also catches a temporary file left behind, which would show up as an extra name.
std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// ASSERT_NE needs a function returning void, and it leaves only this function: the calling test
// goes on, with the failure recorded.
void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// With the error_code overload, a path that is no link gives an empty string instead of an
// exception, so the comparison in the test fails and the remaining cases still run.
std::string linkTarget(const std::string& path) {
    std::error_code failed;
    return std::filesystem::read_symlink(path, failed).string();
}

// lstat does not follow a link in the last place of the path, so a link to a regular file counts
// as S_IFLNK and not as S_IFREG. A missing name is of no kind and gives false.
bool isKind(const std::string& path, mode_t kind) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// A Unix socket bound at path, closed at the end of the scope.
class BoundSocket {
public:
    // bind makes the name in the file system. If socket fails, fd_ is -1, bind fails in turn and
    // bound() is false, so one check covers both calls.
    explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the copy stops one byte short, so the path stays
        // null-terminated. A path has to fit into sun_path to be bound under its full name.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing the descriptor does not remove the bound name from the folder.
    ~BoundSocket() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

const std::string kBytes = "the new report\n";

// One row of the table: make prepares the folders and returns the name, the test writes kBytes to
// it, and check looks at what is left. An empty error also means that the write must return true.
struct KindCase {
    std::string name;
    // Makes what the name stands for in dir (another folder, other, for a
    // link's target) and gives the name to write.
    std::function<std::string(const std::string& dir, const std::string& other)> make;
    std::string error;  // "" when written; otherwise what follows "cannot write NAME: "
    // What must hold afterwards, with the names of both folders.
    std::function<void(const std::string& name, const std::string& dir, const std::string& other)> check;
};

TEST(AtomicFilePosix, EachKindOfNameIsWrittenOrRefusedAsItMust) {
    // The exact sets of names in the checks prove two things: what should stay is there, and no
    // temporary file is. /dev/full can be opened but fails writes with ENOSPC, so it stands for a
    // write that fails after the open.
    const KindCase cases[] = {
        {"nothing yet", [](auto& dir, auto&) { return dir + "out.html"; }, "",
         [](auto& name, auto& dir, auto&) {
             EXPECT_TRUE(isKind(name, S_IFREG));
             EXPECT_EQ(test::fileContents(name), kBytes);
             EXPECT_EQ(namesIn(dir), std::set<std::string>{"out.html"});
         }},
        {"a regular file",
         [](auto& dir, auto&) {
             // These 40 bytes are longer than the 15 of kBytes: overwriting in place without
             // truncating would leave the last 25 behind, and the comparison would fail.
             writeFile(dir + "out.html", "the old report, longer than the new one\n");
             return dir + "out.html";
         },
         "",
         [](auto& name, auto& dir, auto&) {
             EXPECT_EQ(test::fileContents(name), kBytes);
             EXPECT_EQ(namesIn(dir), std::set<std::string>{"out.html"});
         }},
        {"a link to a file elsewhere: the file beside its target is replaced, the link stays",
         [](auto& dir, auto& other) {
             writeFile(other + "real.html", "old\n");
             std::filesystem::create_symlink(other + "real.html", dir + "link.html");
             return dir + "link.html";
         },
         "",
         [](auto& name, auto& dir, auto& other) {
             // Had the link itself been replaced, the name would now be a regular file and
             // linkTarget would give an empty string.
             EXPECT_EQ(linkTarget(name), other + "real.html");
             EXPECT_TRUE(isKind(other + "real.html", S_IFREG));
             EXPECT_EQ(test::fileContents(other + "real.html"), kBytes);
             EXPECT_EQ(namesIn(dir), std::set<std::string>{"link.html"});
             EXPECT_EQ(namesIn(other), std::set<std::string>{"real.html"});
         }},
        {"a relative link to a relative link",
         [](auto& dir, auto& other) {
             writeFile(other + "real.html", "old\n");
             // A relative target is resolved from the folder that holds the link, not from the
             // working directory: this one means real.html in other. The link in dir therefore
             // needs a path computed from dir, such as ../b/middle.html for sibling folders a and
             // b.
             std::filesystem::create_symlink("real.html", other + "middle.html");
             std::filesystem::create_symlink(std::filesystem::relative(other + "middle.html", dir), dir + "link.html");
             return dir + "link.html";
         },
         "",
         [](auto& name, auto& dir, auto& other) {
             EXPECT_TRUE(isKind(name, S_IFLNK));
             EXPECT_TRUE(isKind(other + "middle.html", S_IFLNK));
             EXPECT_EQ(test::fileContents(other + "real.html"), kBytes);
             EXPECT_EQ(namesIn(dir), std::set<std::string>{"link.html"});
             // The parentheses keep the preprocessor from splitting the macro's arguments at the
             // comma inside the braces.
             EXPECT_EQ(namesIn(other), (std::set<std::string>{"middle.html", "real.html"}));
         }},
        {"a dangling link: its target is made",
         [](auto& dir, auto& other) {
             // create_symlink does not ask for an existing target, so the link dangles until the
             // write makes real.html.
             std::filesystem::create_symlink(other + "real.html", dir + "link.html");
             return dir + "link.html";
         },
         "",
         [](auto& name, auto&, auto& other) {
             EXPECT_TRUE(isKind(name, S_IFLNK));
             EXPECT_EQ(test::fileContents(other + "real.html"), kBytes);
             EXPECT_EQ(namesIn(other), std::set<std::string>{"real.html"});
         }},
        {"/dev/null", [](auto&, auto&) { return std::string("/dev/null"); }, "",
         [](auto& name, auto&, auto&) { EXPECT_TRUE(isKind(name, S_IFCHR)); }},
        {"/dev/full", [](auto&, auto&) { return std::string("/dev/full"); }, std::strerror(ENOSPC),
         [](auto& name, auto&, auto&) { EXPECT_TRUE(isKind(name, S_IFCHR)); }},
        {"a link to /dev/null",
         [](auto& dir, auto&) {
             std::filesystem::create_symlink("/dev/null", dir + "null");
             return dir + "null";
         },
         "",
         [](auto& name, auto& dir, auto&) {
             EXPECT_EQ(linkTarget(name), "/dev/null");
             // Replacing the target by way of a temporary file would turn the device into a
             // regular file; it must still be a character device.
             EXPECT_TRUE(isKind("/dev/null", S_IFCHR));
             EXPECT_EQ(namesIn(dir), std::set<std::string>{"null"});
         }},
        {"a folder",
         [](auto& dir, auto&) {
             std::filesystem::create_directory(dir + "out.html");
             return dir + "out.html";
         },
         "it is a folder",
         [](auto& name, auto& dir, auto&) {
             EXPECT_TRUE(isKind(name, S_IFDIR));
             EXPECT_TRUE(std::filesystem::is_empty(name));
             EXPECT_EQ(namesIn(dir), std::set<std::string>{"out.html"});
         }},
        {"a link to a folder",
         [](auto& dir, auto& other) {
             std::filesystem::create_symlink(other, dir + "link");
             return dir + "link";
         },
         "it is a folder",
         [](auto& name, auto& dir, auto& other) {
             EXPECT_TRUE(isKind(name, S_IFLNK));
             EXPECT_EQ(namesIn(dir), std::set<std::string>{"link"});
             EXPECT_TRUE(std::filesystem::is_empty(other));
         }},
        {"a loop of links",
         [](auto& dir, auto&) {
             // a points to b and b back to a, so following the links never reaches a file and the
             // system reports ELOOP.
             std::filesystem::create_symlink(dir + "b", dir + "a");
             std::filesystem::create_symlink(dir + "a", dir + "b");
             return dir + "a";
         },
         std::strerror(ELOOP),
         [](auto& name, auto& dir, auto&) {
             EXPECT_EQ(linkTarget(name), dir + "b");
             EXPECT_EQ(namesIn(dir), (std::set<std::string>{"a", "b"}));
         }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are made anew for each case, so no names carry over from the one before.
        test::TempDir dir;
        test::TempDir other;
        const std::string name = c.make(dir.path(), other.path());
        std::string error;
        const bool written = writeFileAtomically(name, kBytes, error);
        EXPECT_EQ(written, c.error.empty());
        // On success the message must be empty. On refusal it names the path as the caller gave
        // it, even for a link: the link to a folder is reported under its own name, not its
        // target's.
        EXPECT_EQ(error, c.error.empty() ? "" : "cannot write " + name + ": " + c.error);
        c.check(name, dir.path(), other.path());
    }
}

// A program reading a FIFO gets the bytes, once, and the FIFO stays one.
TEST(AtomicFilePosix, AFifoIsWrittenToItsReader) {
    test::TempDir dir;
    const std::string fifo = dir.path() + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    // Opening a FIFO for writing normally waits for a reader, and the reader waits for the writer,
    // so the two need separate threads. The reader sees the end of the data once the writing end
    // is closed.
    std::thread reader([&] { read = test::fileContents(fifo); });
    std::string error;
    const bool written = writeFileAtomically(fifo, kBytes, error);
    // The string read belongs to the reader thread until the join; only then may the test look at
    // it.
    reader.join();
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(read, kBytes);
    EXPECT_TRUE(isKind(fifo, S_IFIFO));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"pipe"});
}

// A socket needs a connection and a listener that knows where a report
// ends; it is refused, and stays.
TEST(AtomicFilePosix, ASocketIsRefusedAndStays) {
    test::TempDir dir;
    const std::string path = dir.path() + "sock";
    // Declared after dir, the socket is closed before dir is destroyed.
    const BoundSocket socket(path);
    ASSERT_TRUE(socket.bound());
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path, kBytes, error));
    EXPECT_EQ(error, "cannot write " + path + ": it is a socket, not a file or a device that can be written");
    EXPECT_TRUE(isKind(path, S_IFSOCK));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"sock"});
}

// afterwards describes the whole folder, so a missing backup, a wrong generation and an unexpected
// extra name each make the comparison fail.
struct BackupCase {
    std::string name;
    std::function<void(const std::string& dir)> make;
    std::string error;                             // "" when written
    std::map<std::string, std::string> afterwards;  // every name of the folder and its bytes ("" for a folder)
};

TEST(AtomicFilePosix, TheReplacedFileIsKeptAsTheBackupGeneration) {
    const BackupCase cases[] = {
        {"no file yet: no backup", [](auto&) {}, "", {{"data.dat", kBytes}}},
        {"the old file becomes the backup", [](auto& dir) { writeFile(dir + "data.dat", "first\n"); }, "",
         {{"data.dat", kBytes}, {"data.dat.bak", "first\n"}}},
        {"an older backup is replaced",
         [](auto& dir) {
             // Only one generation is kept: "second" moves into the backup's place and "first" is
             // gone.
             writeFile(dir + "data.dat", "second\n");
             writeFile(dir + "data.dat.bak", "first\n");
         },
         "", {{"data.dat", kBytes}, {"data.dat.bak", "second\n"}}},
        {"a folder in the backup's place refuses the write",
         [](auto& dir) {
             // The refusal has to come before the old file is touched: data.dat must still hold
             // "second".
             writeFile(dir + "data.dat", "second\n");
             std::filesystem::create_directory(dir + "data.dat.bak");
         },
         "cannot keep the old file as {dir}data.dat.bak: it is a folder",
         {{"data.dat", "second\n"}, {"data.dat.bak", ""}}},
    };
    for (const BackupCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        c.make(dir.path());
        std::string error;
        const bool written = writeFileAtomically(dir.path() + "data.dat", kBytes, error, {.backupSuffix = ".bak", .stepHook = {}});
        std::string expectedError = c.error;
        // The table is built before the folder exists, so its message carries the five characters
        // {dir} as a placeholder. The path put in their place already ends with a separator.
        if (const std::size_t at = expectedError.find("{dir}"); at != std::string::npos) {
            expectedError.replace(at, 5, dir.path());
        }
        EXPECT_EQ(written, c.error.empty());
        EXPECT_EQ(error, expectedError);
        std::map<std::string, std::string> found;
        for (const std::string& name : namesIn(dir.path())) {
            // A folder has no bytes to read, so it is entered as an empty string, as in the table.
            found[name] = isKind(dir.path() + name, S_IFDIR) ? "" : test::fileContents(dir.path() + name);
        }
        EXPECT_EQ(found, c.afterwards);
    }
}

// Through a link the backup is made beside the file the link points to.
TEST(AtomicFilePosix, TheBackupOfALinkedFileIsBesideTheFile) {
    test::TempDir dir;
    test::TempDir other;
    writeFile(other.path() + "data.dat", "first\n");
    std::filesystem::create_symlink(other.path() + "data.dat", dir.path() + "link.dat");
    std::string error;
    EXPECT_TRUE(writeFileAtomically(dir.path() + "link.dat", kBytes, error, {.backupSuffix = ".bak", .stepHook = {}})) << error;
    // The folder of the link gains neither a backup nor a temporary file.
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"link.dat"});
    EXPECT_EQ(test::fileContents(other.path() + "data.dat"), kBytes);
    EXPECT_EQ(test::fileContents(other.path() + "data.dat.bak"), "first\n");
}

}  // namespace
}  // namespace zk::files
