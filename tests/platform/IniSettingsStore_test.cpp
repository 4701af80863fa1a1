/*
 * Tests IniSettingsStore, which keeps one INI file per application in a folder and reads and
 * writes Latin-1 text by application, section and key. Each fixture test gets its own folder under
 * /tmp and removes it afterwards, first giving back any write permission a test took away. Writes
 * that may block or race run in forked children that report over a pipe and are ended by alarm()
 * when they hang. fsync and fdatasync are wrapped at link time, so that one test can record what
 * each sync saw.
 */
#include "platform/posix/IniSettingsStore.h"
#include "tests/platform/QSettingsFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::IniSettingsStore;
using platform::SettingsError;
using std::chrono::steady_clock;

namespace {

// What "at once" means for a store call that must not wait on anything.
constexpr auto Prompt = std::chrono::seconds(1);

// A write that has not ended after this long hangs: the lock tests run their writes in a child
// process that is ended then, so that they fail instead of holding up the test program.
constexpr unsigned HungAfterSeconds = 10;

// One fsync() or fdatasync() of the store: the file synced, as the system names it at that
// moment, what it held, and what the settings file at `tracedSettingsPath` held.
struct Sync {
    std::string path;
    std::string contents;
    std::string settingsThen;
};
// Points at the vector of the live SyncTracing, or is null when nothing is traced; noteSync then
// returns at once.
std::vector<Sync>* syncTrace = nullptr;
std::string tracedSettingsPath;

// Reads a whole file in binary; a file that cannot be opened gives an empty string.
std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Records the resolved path behind the descriptor through /proc/self/fd, its bytes when it is a
// regular file, and the settings file's bytes at that instant; a folder's descriptor keeps its
// contents empty.
void noteSync(int fd) {
    if (syncTrace == nullptr) {
        return;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    std::error_code error;
    Sync sync{fs::read_symlink(self, error).string(), {}, bytesOf(tracedSettingsPath)};
    if (fs::is_regular_file(self, error)) {
        sync.contents = bytesOf(self); // opened anew for reading
    }
    syncTrace->push_back(std::move(sync));
}

} // namespace

// The store's calls of fsync() and fdatasync() come here first (the test links with --wrap).
extern "C" {
int __real_fsync(int fd);
int __real_fdatasync(int fd);
// With --wrap=fsync the linker sends the store's fsync calls here and __real_fsync to the
// library's own, so each sync is noted just before it happens.
int __wrap_fsync(int fd) {
    noteSync(fd);
    return __real_fsync(fd);
}
int __wrap_fdatasync(int fd) {
    noteSync(fd);
    return __real_fdatasync(fd);
}
}

namespace {

// The single byte with this code, 0 to 255: code(233) gives the one byte 0xE9.
std::string code(int value) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(value)));
}

// The update reminder's entry as the program stores it: key and value with 85 added to each code.
std::string encoded(std::string_view text) {
    // Each byte gets 85 added modulo 256, so 'D' (68) becomes 153; ASCII input gives codes from 85
    // up to 212, all within Latin-1.
    std::string result;
    for (const char c : text) {
        result += static_cast<char>(static_cast<unsigned char>(c) + 85);
    }
    return result;
}
// Every code in these three strings is above 127, so each write of them checks the store's
// handling of Latin-1 beyond ASCII.
const std::string ReminderKey = encoded("Duration");
const std::string FirstDate = encoded("2026-01-05");
const std::string SecondDate = encoded("2026-02-10");

// Elapsed steady-clock time of one call, for the checks against Prompt.
template <typename Call> steady_clock::duration timed(Call&& call) {
    const auto start = steady_clock::now();
    call();
    return steady_clock::now() - start;
}

class SettingsStoreTest : public testing::Test {
protected:
    // mkdtemp fills in the Xs and creates the folder with mode 0700; root keeps its path for
    // path() and the cleanup.
    SettingsStoreTest() {
        char pattern[] = "/tmp/settings-store-test-XXXXXX";
        root = ::mkdtemp(pattern);
    }
    ~SettingsStoreTest() override {
        // Folders a test made read-only are opened again, so that everything can go.
        std::error_code ignored;
        // Errors are ignored so that a folder which cannot be listed does not stop the cleanup.
        for (fs::recursive_directory_iterator it(root, ignored), end; it != end;
             it.increment(ignored)) {
            // Links are skipped so that permissions are only ever changed on folders inside root.
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(root, ignored);
    }

    std::string path(const std::string& name) const { return root + "/" + name; }
    // Truncates and writes the bytes; the ASSERT only returns from this helper, not from the test
    // that calls it.
    static void writeFile(const std::string& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << file;
    }
    static std::string fileBytes(const std::string& file) { return bytesOf(file); }
    // The names in a folder, sorted.
    static std::vector<std::string> names(const std::string& folder) {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder)) {
            result.push_back(entry.path().filename().string());
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    std::string root;
};

TEST_F(SettingsStoreTest, EveryLatin1CodeComesBackInKeysAndValues) {
    // All 256 codes in order, used as one key and one value as well.
    std::string all;
    for (int c = 0; c <= 255; ++c) {
        all += code(c);
    }
    // Values that INI quoting, escaping or typing would touch.
    const std::vector<std::string> values = {all,
                                             " leading and trailing ",
                                             "@Variant(QString)",
                                             "@@",
                                             "a,b",
                                             "x;y=z",
                                             "\"q\"",
                                             "\\",
                                             "\\x41",
                                             "true",
                                             "1",
                                             "\r\n"};
    // Keys that would otherwise fold together as paths of nested sections.
    const std::vector<std::string> pathLikeKeys = {"xy",   "/xy",  "xy/",   "a/b",
                                                   "a//b", "a\\b", "a\\\\b"};
    {
        // The writes go through a store that goes out of scope before the reads, so the reads come
        // through a fresh store that starts from the file.
        IniSettingsStore store(root);
        for (int c = 0; c <= 255; ++c) {
            // Key code c holds code c, 'k' and code 255 - c: key 0x41 holds 0x41 'k' 0xBE, so
            // every value differs from its key and from every other value.
            store.write("App", "Settings", code(c), code(c) + "k" + code(255 - c));
        }
        store.write("App", "Settings", all, all);
        for (const std::string& key : pathLikeKeys) {
            store.write("App", "Settings", key, "value of " + key);
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            store.write("App", "Settings", "value" + std::to_string(i), values[i]);
        }
    }
    IniSettingsStore store(root);
    for (int c = 0; c <= 255; ++c) {
        EXPECT_EQ(store.read("App", "Settings", code(c)), code(c) + "k" + code(255 - c))
            << "key code " << c;
    }
    EXPECT_EQ(store.read("App", "Settings", all), all);
    for (const std::string& key : pathLikeKeys) {
        EXPECT_EQ(store.read("App", "Settings", key), "value of " + key);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store.read("App", "Settings", "value" + std::to_string(i)), values[i]) << i;
    }
}

TEST_F(SettingsStoreTest, KeepsOneFilePerApplicationWithPlainSectionsAndReplacesValues) {
    // The folder does not exist yet: the read finds nothing and returns an empty string, and the
    // first write creates the folders.
    IniSettingsStore store(path("not/yet/there"));
    EXPECT_EQ(store.read("App", "Settings", "missing"), "");

    store.write("App", "Settings", "key", "first");
    store.write("App", "Settings", "key", "second");
    store.write("App", "Other", "key", "other section");
    store.write("Another", "Settings", "key", "other application");

    EXPECT_EQ(store.read("App", "Settings", "key"), "second");
    EXPECT_EQ(store.read("App", "Other", "key"), "other section");
    EXPECT_EQ(store.read("Another", "Settings", "key"), "other application");
    // Keys are case sensitive: "Key" finds nothing.
    EXPECT_EQ(store.read("App", "Settings", "Key"), "");
    // The second write replaced the value in place, and section Other comes before Settings
    // although it was written later.
    EXPECT_EQ(fileBytes(path("not/yet/there/App.ini")),
              "[Other]\nkey=other section\n\n[Settings]\nkey=second\n");
    // Nothing but the settings files stays behind, and the folders made are the user's alone.
    EXPECT_EQ(names(path("not/yet/there")), (std::vector<std::string>{"Another.ini", "App.ini"}));
    // The folder the store created between root and the settings folder has exactly mode 0700.
    struct stat status {};
    ASSERT_EQ(::stat(path("not/yet").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700U);
}

TEST_F(SettingsStoreTest, StoreThatCannotBeWrittenReportsIt) {
    // With a regular file on its path, no folder below it can be created.
    writeFile(path("file"), "a plain file, not a folder");
    IniSettingsStore underFile(path("file/config"));
    // Reading still only finds nothing, while writing throws.
    EXPECT_EQ(underFile.read("App", "Settings", "key"), "");
    EXPECT_THROW(underFile.write("App", "Settings", "key", "value"), SettingsError);
    // What could not be saved is not read back as if it had been.
    EXPECT_EQ(underFile.read("App", "Settings", "key"), "");

    ASSERT_TRUE(fs::create_directory(path("App.ini"))); // a folder where the file should be
    IniSettingsStore store(root);
    EXPECT_THROW(store.read("App", "Settings", "key"), SettingsError);
    EXPECT_THROW(store.write("App", "Settings", "key", "value"), SettingsError);

    // An empty folder path is refused for reading as well as writing.
    IniSettingsStore nowhere("");
    EXPECT_THROW(nowhere.read("App", "Settings", "key"), SettingsError);
    EXPECT_THROW(nowhere.write("App", "Settings", "key", "value"), SettingsError);
}

TEST_F(SettingsStoreTest, DamagedContentsAreReportedAndLeftAlone) {
    IniSettingsStore store(root);
    // The unclosed section header and the line without '=' make the file unparsable, so both calls
    // throw and the write must not replace it.
    const std::string unparsable = "[Settings\n\x01 garbage \"\nkey=kept\n";
    writeFile(path("Damaged.ini"), unparsable);
    EXPECT_THROW(store.read("Damaged", "Settings", "key"), SettingsError);
    EXPECT_THROW(store.write("Damaged", "Settings", "key", "new"), SettingsError);
    EXPECT_EQ(fileBytes(path("Damaged.ini")), unparsable);

    // Readable files whose value is no Latin-1 text.
    writeFile(path("List.ini"), "[Settings]\nkey=a, b\n");
    // A list value and a value beyond Latin-1 are readable INI, but neither is Latin-1 text, so
    // reading them throws.
    EXPECT_THROW(store.read("List", "Settings", "key"), SettingsError);
    writeFile(path("Wide.ini"), "[Settings]\nkey=\xe2\x82\xac\n");
    EXPECT_THROW(store.read("Wide", "Settings", "key"), SettingsError);
}

TEST_F(SettingsStoreTest, NamesThatWouldLeaveTheFolderOrAreEmptyAreRefused) {
    IniSettingsStore store(path("inner"));
    // An empty name, dot names, either path separator and an embedded NUL would leave the folder
    // or name no plain file, so each write throws.
    for (const std::string& application :
         {std::string(), std::string("."), std::string(".."), std::string("../App"),
          std::string("a/b"), std::string("a\\b"), std::string("a\0b", 3)}) {
        EXPECT_THROW(store.write(application, "Settings", "key", "value"), SettingsError)
            << application;
    }
    EXPECT_THROW(store.write("App", "Settings", "", "value"), SettingsError);
    EXPECT_THROW(store.write("App", "", "key", "value"), SettingsError);
    // Neither inner nor its parent received a file from the refused writes.
    EXPECT_FALSE(fs::exists(path("App.ini")));
    EXPECT_FALSE(fs::exists(path("inner/App.ini")));
}

TEST_F(SettingsStoreTest, ReadsAndWritesTheFilesOfEarlierVersionsByteForByte) {
    // With umask 022 a new file gets mode 0644; the previous mask is put back right after the
    // write.
    const mode_t previousMask = ::umask(022);
    IniSettingsStore(path("date")).write("App", "Settings", ReminderKey, FirstDate);
    ::umask(previousMask);
    EXPECT_EQ(fileBytes(path("date/App.ini")), settings_files::ReminderDate);
    struct stat status {};
    ASSERT_EQ(::stat(path("date/App.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644U) << "a new file has the permissions of any new file";

    IniSettingsStore many(path("many"));
    // Writing every entry in order must give the stored file of many entries exactly.
    for (const auto& entry : settings_files::Entries()) {
        many.write("App", entry.section, entry.key, entry.value);
    }
    EXPECT_EQ(fileBytes(path("many/App.ini")), settings_files::ManyEntries);

    IniSettingsStore earlier(path("earlier"));
    fs::create_directory(path("earlier"));
    // Every entry of a file already in place reads back through the store.
    writeFile(path("earlier/App.ini"), settings_files::ManyEntries);
    for (const auto& entry : settings_files::Entries()) {
        EXPECT_EQ(earlier.read("App", entry.section, entry.key), entry.value) << entry.key;
    }

    // Another program's values of other types: kept as they are through a write.
    IniSettingsStore other(path("other"));
    fs::create_directory(path("other"));
    writeFile(path("other/App.ini"), settings_files::OtherTypes);
    ::chmod(path("other/App.ini").c_str(), 0600);
    EXPECT_EQ(other.read("App", "Window", "count"), "42");
    // An empty value reads as an empty string, like a missing one.
    EXPECT_EQ(other.read("App", "Window", "empty"), "");
    // A rectangle, bytes, a list and text beyond Latin-1 are no text the store can give.
    for (const char* notText : {"geometry", "bytes", "recent", "text"}) {
        EXPECT_THROW(other.read("App", "Window", notText), SettingsError) << notText;
    }
    // The file set to mode 0600 above is replaced by this write and must keep that mode, as
    // checked below.
    other.write("App", "Settings", ReminderKey, FirstDate);
    EXPECT_EQ(fileBytes(path("other/App.ini")), settings_files::OtherTypesWithReminderDate);
    ASSERT_EQ(::stat(path("other/App.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U) << "a replaced file keeps its permissions";
}

// A write of the reminder date in a child process, which ends it when it hangs.
struct ChildWrite {
    enum class Outcome { Written, Refused, Hung };
    // Hung stays when no report arrived, as when alarm() ended the child.
    Outcome outcome = Outcome::Hung;
    steady_clock::time_point started;
    steady_clock::time_point ended;
};

// Writes `value` in a child process; `meanwhile` runs in this process once the write is about
// to start.
ChildWrite writeInChild(const std::string& folder, const std::string& value,
                        const std::function<void()>& meanwhile = {}) {
    // Sent whole through the pipe, with times as durations since the steady clock's epoch so that
    // the parent can turn them back into time points.
    struct Report {
        bool written;
        // The monotonic clock is the same in every process.
        steady_clock::duration started, ended;
    };
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child keeps no other file of this process open: a lock held here would otherwise
        // stay held through the child's copy after this process lets go of it.
        ::close_range(3, static_cast<unsigned>(fds[1]) - 1, 0);
        ::close_range(static_cast<unsigned>(fds[1]) + 1, ~0U, 0);
        ::alarm(HungAfterSeconds);
        // One byte tells the parent that the write is about to begin, so meanwhile runs while the
        // child is at or inside the write.
        const char starting = 's';
        (void)!::write(fds[1], &starting, 1);
        // written starts true and is cleared only when the store throws SettingsError.
        Report report{true, steady_clock::now().time_since_epoch(), {}};
        try {
            IniSettingsStore(folder).write("App", "Settings", ReminderKey, value);
        } catch (const SettingsError&) {
            report.written = false;
        }
        report.ended = steady_clock::now().time_since_epoch();
        (void)!::write(fds[1], &report, sizeof report);
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildWrite result;
    char starting = 0;
    // Blocks until the start byte arrives; a child that dies before sending it gives end of file,
    // and meanwhile is skipped.
    if (::read(fds[0], &starting, 1) == 1 && meanwhile) {
        meanwhile();
    }
    Report report{};
    // A short read means the child ended without a report.
    const bool reported = ::read(fds[0], &report, sizeof report) == sizeof report;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (reported) {
        result.outcome =
            report.written ? ChildWrite::Outcome::Written : ChildWrite::Outcome::Refused;
        result.started = steady_clock::time_point(report.started);
        result.ended = steady_clock::time_point(report.ended);
    } else {
        // Without a report the child must have been ended by its own SIGALRM; any other end means
        // the writer broke.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the writer broke";
        ADD_FAILURE() << "the write did not end within " << HungAfterSeconds << " s";
    }
    return result;
}

TEST_F(SettingsStoreTest, WriterWaitsForAnotherWhoHoldsTheLockBrieflyAndThenWrites) {
    constexpr auto HeldFor = std::chrono::milliseconds(100);
    IniSettingsStore store(root);
    store.write("App", "Settings", ReminderKey, FirstDate);
    const std::string lock = path("App.ini.lock");
    // Another writer's lock, let go as the store lets go of its own: the file removed, then
    // closed.
    const int held = ::open(lock.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    // flock succeeds only while no other descriptor holds the lock, so this process is now the
    // other writer.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    steady_clock::time_point released;
    // The child starts its write while the lock is held; it must wait about 100 ms and then still
    // write.
    const ChildWrite second = writeInChild(root, SecondDate, [&] {
        std::this_thread::sleep_for(HeldFor);
        released = steady_clock::now();
        ::unlink(lock.c_str());
        ::close(held);
    });

    EXPECT_EQ(second.outcome, ChildWrite::Outcome::Written);
    if (second.outcome == ChildWrite::Outcome::Written) {
        EXPECT_GE(second.ended, released) << "written while the other writer held the lock";
    }
    EXPECT_EQ(store.read("App", "Settings", ReminderKey), SecondDate);
    // The lock file is gone after both writers, so only App.ini remains.
    EXPECT_EQ(names(root), std::vector<std::string>{"App.ini"});
}

struct LockObstacle {
    const char* name;
    // Puts the obstacle at the lock path; returns a descriptor to close after the write, or -1.
    std::function<int(const std::string& lockPath)> place;
    bool written; // whether the write goes through
};

TEST_F(SettingsStoreTest, WriteWaitsBrieflyForTheLockAndWithoutItLeavesTheFileWhole) {
    // A folder, a named pipe or a link at the lock path, or a lock that a live process holds, stop
    // the write. An empty file, or a file left by an earlier version whose process is gone, are
    // taken as stale and the write proceeds.
    const std::vector<LockObstacle> obstacles = {
        {"a folder",
         [](const std::string& lock) {
             EXPECT_EQ(::mkdir(lock.c_str(), 0755), 0);
             return -1;
         },
         false},
        {"a named pipe",
         [](const std::string& lock) {
             EXPECT_EQ(::mkfifo(lock.c_str(), 0644), 0);
             return -1;
         },
         false},
        {"a symbolic link",
         [](const std::string& lock) {
             EXPECT_EQ(::symlink("elsewhere", lock.c_str()), 0);
             return -1;
         },
         false},
        {"a live writer's lock",
         [](const std::string& lock) {
             // O_CREAT makes the lock a regular file, and flock keeps it held until the returned
             // descriptor is closed after the write.
             const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
             EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
             return fd;
         },
         false},
        {"an empty file a crash left",
         [](const std::string& lock) {
             writeFile(lock, "");
             return -1;
         },
         true},
        {"an earlier version's lock file whose process is gone",
         [](const std::string& lock) {
             writeFile(lock, "999999\nhost\nDuridOrurOviriViruvoVivaZuradevodi\n");
             return -1;
         },
         true},
    };
    int index = 0;
    for (const LockObstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        // Each obstacle gets its own numbered folder so that the cases never meet.
        const std::string folder = path(std::to_string(index++));
        fs::create_directory(folder);
        IniSettingsStore store(folder);
        store.write("App", "Settings", ReminderKey, FirstDate);
        const std::string before = fileBytes(folder + "/App.ini");
        const std::string lock = folder + "/App.ini.lock";
        const int held = obstacle.place(lock);

        // Reading at start-up takes no lock at all.
        std::string read;
        EXPECT_LT(timed([&] { read = store.read("App", "Settings", ReminderKey); }), Prompt);
        EXPECT_EQ(read, FirstDate);
        // The write runs in a child, so a store that waited forever on the lock ends with the
        // child instead of this test.
        const ChildWrite write = writeInChild(folder, SecondDate);
        // Refusals as well as writes must come within Prompt: the store gives up on a held lock
        // quickly instead of waiting for it.
        EXPECT_LT(write.ended - write.started, Prompt);
        EXPECT_EQ(write.outcome,
                  obstacle.written ? ChildWrite::Outcome::Written : ChildWrite::Outcome::Refused);
        if (obstacle.written) {
            EXPECT_EQ(store.read("App", "Settings", ReminderKey), SecondDate);
            // A stale lock is taken over and is gone after the write.
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock))) << "the stale lock stays behind";
        } else {
            EXPECT_EQ(fileBytes(folder + "/App.ini"), before);
            EXPECT_TRUE(fs::exists(fs::symlink_status(lock))) << "the obstacle was removed";
        }
        // Written: only App.ini is left. Refused: App.ini and the obstacle. Any further name is a
        // temporary file left over.
        EXPECT_EQ(names(folder).size(), obstacle.written ? 1U : 2U) << "a temporary file stayed";
        if (held >= 0) {
            ::close(held);
        }
    }
}

// Runs `body` in a child process as an unprivileged user (nobody, when the test runs as root)
// and returns its exit status: 77 when the user could not be changed.
int runUnprivileged(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20); // a write that hangs ends the child instead of the test
        // As root the folder's permissions would not bind, so the child drops to nobody: groups,
        // then group, then user, because after setuid the others could no longer be changed.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
                ::_exit(77);
            }
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus the signal number, as a shell reports it: 142 for
    // SIGALRM on Linux.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SettingsStoreTest, ReadOnlyFolderWithALeftLockSkipsTheWriteAtOnce) {
    ::chmod(root.c_str(), 0755);
    // Root gets mode 0755 so that nobody can reach config inside it.
    const std::string folder = path("config");
    // The store creates config and App.ini; the chmods that follow make the file and the lock
    // readable by others.
    IniSettingsStore(folder).write("App", "Settings", ReminderKey, FirstDate);
    ::chmod(path("config/App.ini").c_str(), 0644);
    writeFile(path("config/App.ini.lock"), ""); // left by a write that was killed
    ::chmod(path("config/App.ini.lock").c_str(), 0644);
    const std::string before = fileBytes(path("config/App.ini"));
    // With mode 0555 the unprivileged child can read the folder but can create or remove nothing
    // in it, so it can neither take over the lock nor place a temporary file.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // The child exits with 0 only when the read works, the write throws, and the throw comes
    // within Prompt.
    const int status = runUnprivileged([&] {
        IniSettingsStore store(folder);
        if (store.read("App", "Settings", ReminderKey) != FirstDate) {
            return 1;
        }
        const auto start = steady_clock::now();
        try {
            store.write("App", "Settings", ReminderKey, SecondDate);
            return 2;
        } catch (const SettingsError&) {
        }
        return steady_clock::now() - start < Prompt ? 0 : 3;
    });
    if (status == 77) {
        GTEST_SKIP() << "cannot run as an unprivileged user, for whom the folder is read-only";
    }
    EXPECT_EQ(status, 0) << "1: not read, 2: written, 3: slow, else killed by a signal";
    EXPECT_EQ(fileBytes(path("config/App.ini")), before);
    // The left lock stays, and no temporary file was made.
    EXPECT_EQ(names(folder), (std::vector<std::string>{"App.ini", "App.ini.lock"}));
}

// Files may grow to `bytes` at most while it lives; writing past that fails with EFBIG.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of ending the
    // process; the hard limit is kept so that the soft limit can be raised back.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the previous limit and the previous SIGXFSZ handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SettingsStoreTest, FullDiskLeavesTheStoredDateAsItWas) {
    IniSettingsStore store(root);
    store.write("App", "Settings", ReminderKey, FirstDate);
    const std::string before = fileBytes(path("App.ini"));
    {
        // Room for the lock file, not for the new text.
        FileSizeLimit limit(before.size() / 2);
        EXPECT_THROW(store.write("App", "Settings", ReminderKey, SecondDate), SettingsError);
    }
    EXPECT_EQ(fileBytes(path("App.ini")), before);
    EXPECT_EQ(store.read("App", "Settings", ReminderKey), FirstDate);
    // Neither the lock nor the partly written temporary file stays behind.
    EXPECT_EQ(names(root), std::vector<std::string>{"App.ini"}) << "a temporary file stayed";

    // With the limit lifted, the same write goes through.
    store.write("App", "Settings", ReminderKey, SecondDate);
    EXPECT_EQ(store.read("App", "Settings", ReminderKey), SecondDate);
}

// Notes the store's syncs while it lives.
class SyncTracing {
public:
    // Sets the globals that the sync wrappers read, so only one tracer may live at a time; the
    // destructor turns recording off.
    explicit SyncTracing(std::string settingsPath) {
        tracedSettingsPath = std::move(settingsPath);
        syncTrace = &syncs;
    }
    ~SyncTracing() { syncTrace = nullptr; }
    SyncTracing(const SyncTracing&) = delete;
    SyncTracing& operator=(const SyncTracing&) = delete;

    std::vector<Sync> syncs;
};

// After a crash or a power cut the settings file holds the old text or the new one, never an
// empty file: the new text reaches the disk under its temporary name before the rename puts it in
// place, and the folder, which records the rename, after it.
TEST_F(SettingsStoreTest, NewTextIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    IniSettingsStore store(root);
    store.write("App", "Settings", ReminderKey, FirstDate);
    const std::string before = fileBytes(path("App.ini"));
    // Tracing starts after the first write, so only the second write's syncs are recorded.
    SyncTracing tracing(path("App.ini"));

    store.write("App", "Settings", ReminderKey, SecondDate);

    const std::string after = fileBytes(path("App.ini"));
    ASSERT_NE(after, before);
    // Canonical form, because the paths read from /proc/self/fd are resolved ones.
    const std::string folder = fs::canonical(root).string();
    const auto& syncs = tracing.syncs;
    const auto text = std::find_if(syncs.begin(), syncs.end(), [&](const Sync& sync) {
        // The new text is written to a file in the same folder named .App.ini.partial- plus a
        // suffix.
        return sync.path.starts_with(folder + "/.App.ini.partial-");
    });
    ASSERT_NE(text, syncs.end()) << "the new text was never synced under its temporary name";
    // The temporary file's sync must see the whole new text while App.ini still held the old one;
    // the last sync must be the folder's, after App.ini already held the new text.
    EXPECT_EQ(text->contents, after) << "synced before it was written whole";
    EXPECT_EQ(text->settingsThen, before) << "synced after the rename";
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs.back().path, folder);
    EXPECT_EQ(syncs.back().settingsThen, after) << "the folder was synced before the rename";
}

struct OddSettingsPath {
    const char* name;
    // Puts something other than a regular file at the settings path; returns what it stands on.
    std::function<std::string(const std::string& folder, const std::string& settings)> place;
    std::optional<std::string> read; // nullopt: reading fails
};

TEST_F(SettingsStoreTest, SettingsPathThatIsNoRegularFileIsNeverWrittenThroughOrReplaced) {
    const auto linkTo = [](const std::string& target, const std::string& settings) {
        EXPECT_EQ(::symlink(target.c_str(), settings.c_str()), 0);
        return target;
    };
    // A pipe, a link to a pipe or a dangling link reads as empty; a link to a folder fails to
    // read; a link to a regular file reads through it. Every write throws within Prompt, so
    // nothing is opened in a way that blocks on a pipe.
    const std::vector<OddSettingsPath> cases = {
        {"a link to a named pipe",
         [&](const std::string& folder, const std::string& settings) {
             ::mkfifo((folder + "/pipe").c_str(), 0644);
             return linkTo(folder + "/pipe", settings);
         },
         ""},
        {"a named pipe",
         [](const std::string&, const std::string& settings) {
             ::mkfifo(settings.c_str(), 0644);
             return settings;
         },
         ""},
        {"a link to a folder",
         [&](const std::string& folder, const std::string& settings) {
             fs::create_directory(folder + "/target");
             return linkTo(folder + "/target", settings);
         },
         std::nullopt},
        {"a link to a regular file elsewhere",
         [&](const std::string& folder, const std::string& settings) {
             fs::create_directory(folder + "/elsewhere");
             IniSettingsStore(folder + "/elsewhere")
                 .write("App", "Settings", ReminderKey, FirstDate);
             return linkTo(folder + "/elsewhere/App.ini", settings);
         },
         FirstDate},
        {"a dangling link",
         [&](const std::string& folder, const std::string& settings) {
             return linkTo(folder + "/missing", settings);
         },
         ""},
    };
    int index = 0;
    for (const OddSettingsPath& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string folder = path(std::to_string(index++));
        fs::create_directory(folder);
        const std::string settings = folder + "/App.ini";
        const std::string target = row.place(folder, settings);
        // The types of the settings path and of what it stands on, and a regular target's bytes,
        // are taken before the store runs so that afterwards nothing can have been replaced or
        // written through.
        const auto settingsType = fs::symlink_status(settings).type();
        const auto targetType = fs::symlink_status(target).type();
        const std::string targetBytes =
            targetType == fs::file_type::regular ? fileBytes(target) : "";
        IniSettingsStore store(folder);

        std::optional<std::string> read;
        EXPECT_LT(timed([&] {
                      try {
                          read = store.read("App", "Settings", ReminderKey);
                      } catch (const SettingsError&) {
                      }
                  }),
                  Prompt);
        EXPECT_EQ(read, row.read);
        EXPECT_LT(timed([&] {
                      EXPECT_THROW(store.write("App", "Settings", ReminderKey, SecondDate),
                                   SettingsError);
                  }),
                  Prompt);

        EXPECT_EQ(fs::symlink_status(settings).type(), settingsType);
        EXPECT_EQ(fs::symlink_status(target).type(), targetType);
        if (targetType == fs::file_type::regular) {
            EXPECT_EQ(fileBytes(target), targetBytes);
        }
    }
}

TEST_F(SettingsStoreTest, LinkToADeviceIsNeverReplaced) {
    // A null device of the test's own, so that a store that wrote through it harmed nothing else.
    const std::string device = path("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        GTEST_SKIP() << "making a device node needs root; the links to a named pipe and a folder "
                        "cover the same ground";
    }
    // App.ini is a link to the device node.
    ASSERT_EQ(::symlink(device.c_str(), path("App.ini").c_str()), 0);
    IniSettingsStore store(root);

    EXPECT_LT(timed([&] {
                  try {
                      EXPECT_EQ(store.read("App", "Settings", ReminderKey), "");
                  } catch (const SettingsError&) {
                      // A file system mounted without devices refuses to open it: as good.
                  }
              }),
              Prompt);
    // The write throws instead of writing to the device or replacing the link.
    EXPECT_THROW(store.write("App", "Settings", ReminderKey, FirstDate), SettingsError);

    struct stat status {};
    // lstat checks the node itself: still a character device with the same numbers, and App.ini
    // still a link.
    ASSERT_EQ(::lstat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(status.st_rdev, ::makedev(1, 3));
    EXPECT_TRUE(fs::is_symlink(path("App.ini")));
}

// Sets or unsets environment variables for its lifetime.
class Environment {
public:
    // Only the first set of a name saves its prior value, so the destructor restores what was
    // there before this object; a null value unsets the variable.
    void set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SettingsStoreFolder, ComesFromXdgConfigHomeElseHomeElseThePasswordDatabase) {
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string fromDatabase = std::string(user->pw_dir) + "/.config";
    struct Case {
        const char* configHome;
        const char* home;
        std::string folder;
    };
    // XDG_CONFIG_HOME counts only when it is absolute. Otherwise the folder is HOME plus /.config,
    // without a doubled slash when HOME ends in one. When HOME is unset, empty or relative, the
    // home directory comes from the password database.
    const std::vector<Case> cases = {
        {"/x/config", "/h", "/x/config"},    {nullptr, "/h", "/h/.config"},
        {"", "/h/", "/h/.config"},           {"relative", "/h", "/h/.config"},
        {nullptr, nullptr, fromDatabase},    {"", "", fromDatabase},
        {nullptr, "relative", fromDatabase},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.configHome ? row.configHome : "(unset)") + " " +
                     (row.home ? row.home : "(unset)"));
        Environment environment;
        environment.set("XDG_CONFIG_HOME", row.configHome);
        environment.set("HOME", row.home);
        // forCurrentUser must use the same folder that currentUserFolder names.
        EXPECT_EQ(IniSettingsStore::currentUserFolder(), row.folder);
        EXPECT_EQ(IniSettingsStore::forCurrentUser().folder(), row.folder);
    }
}

// Bytes this process has read through read() and the like, when the system counts them.
std::optional<unsigned long long> bytesRead() {
    // /proc/self/io holds name and number pairs; rchar counts the bytes passed through read calls,
    // cache hits included. Without the file or the field the result is nullopt.
    std::ifstream io("/proc/self/io");
    std::string field;
    unsigned long long value = 0;
    while (io >> field >> value) {
        if (field == "rchar:") {
            return value;
        }
    }
    return std::nullopt;
}

TEST_F(SettingsStoreTest, OversizedFileIsReadNoFurtherThanTheBoundAndReplacedWhole) {
    // 50 MB of random bytes, written a megabyte at a time.
    {
        std::ofstream out(path("App.ini"), std::ios::binary);
        // The fixed seed gives the same bytes on every run.
        std::mt19937_64 random(7);
        // 1 << 17 words of 8 bytes make one MiB per chunk, and 50 chunks make the whole file.
        std::vector<std::uint64_t> chunk(1 << 17);
        for (int i = 0; i < 50; ++i) {
            std::generate(chunk.begin(), chunk.end(), std::ref(random));
            out.write(reinterpret_cast<const char*>(chunk.data()),
                      static_cast<std::streamsize>(chunk.size() * sizeof chunk[0]));
        }
        ASSERT_TRUE(out.good());
    }
    IniSettingsStore store(root);
    const auto readBefore = bytesRead();
    std::string value = "not read";
    EXPECT_LT(timed([&] { value = store.read("App", "Settings", ReminderKey); }), Prompt);
    const auto readAfter = bytesRead();
    EXPECT_EQ(value, "") << "the values of a damaged file are ignored";
    if (readBefore && readAfter) {
        // Beside the settings file, only the counter's own few hundred bytes were read.
        EXPECT_LE(*readAfter - *readBefore, IniSettingsStore::MaxFileSize + 1 + 4096);
    }

    // The write replaces the oversized file whole: the result is exactly the file with one entry.
    store.write("App", "Settings", ReminderKey, FirstDate);
    EXPECT_EQ(fileBytes(path("App.ini")), settings_files::ReminderDate);
}

TEST_F(SettingsStoreTest, FileOfExactlyTheBoundIsStillRead) {
    IniSettingsStore store(root);
    // "[Settings]\nkey=value\n;" is 22 bytes, so MaxFileSize - 23 x's and a newline bring the file
    // to exactly MaxFileSize.
    std::string file = "[Settings]\nkey=value\n;";
    file += std::string(IniSettingsStore::MaxFileSize - file.size() - 1, 'x') + "\n";
    ASSERT_EQ(file.size(), IniSettingsStore::MaxFileSize);
    writeFile(path("App.ini"), file);
    EXPECT_EQ(store.read("App", "Settings", "key"), "value");

    // One byte more and the file counts as damaged: the read gives an empty string instead of
    // throwing.
    writeFile(path("App.ini"), file + "\n");
    EXPECT_EQ(store.read("App", "Settings", "key"), "");
}

TEST_F(SettingsStoreTest, WriteRemovesTheTemporaryFilesOfKilledWritesAndNothingElse) {
    // Only .App.ini.partial- followed by exactly six letters or digits counts as left by a killed
    // write. A folder of that form, five or seven characters, an underscore, a missing dot or
    // another application's name all stay.
    const std::vector<std::string> leftovers = {".App.ini.partial-abc123",
                                                ".App.ini.partial-ZZ9zz0"};
    const std::vector<std::string> others = {".App.ini.partial-abc12",  ".App.ini.partial-abc1234",
                                             "App.ini.partial-abc123",  ".Other.ini.partial-abc123",
                                             ".App.ini.partial-ab_123", "App.ini.bak",
                                             "App.ini.abc123"};
    for (const std::string& name : leftovers) {
        writeFile(path(name), "[Settings]\nhalf");
    }
    for (const std::string& name : others) {
        writeFile(path(name), "someone else's");
    }
    ASSERT_TRUE(fs::create_directory(path(".App.ini.partial-dir123")));

    IniSettingsStore(root).write("App", "Settings", ReminderKey, FirstDate);

    std::vector<std::string> expected = others;
    expected.push_back(".App.ini.partial-dir123");
    expected.push_back("App.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(root), expected);
}

TEST_F(SettingsStoreTest, WritersInSeveralProcessesLoseNoEntry) {
    constexpr int Writers = 4;
    constexpr int Writes = 15;
    std::vector<pid_t> children;
    std::vector<int> reports;
    for (int writer = 0; writer < Writers; ++writer) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::alarm(HungAfterSeconds); // a writer that hangs ends instead of the test
            IniSettingsStore store(root);
            // -1 until a write succeeds; afterwards the last value this writer managed to store.
            int lastWritten = -1;
            for (int i = 0; i < Writes; ++i) {
                // A refused write is skipped; only the last success is reported.
                try {
                    store.write("App", "Settings", "writer" + std::to_string(writer),
                                std::to_string(i));
                    lastWritten = i;
                } catch (const SettingsError&) {
                }
            }
            (void)!::write(fds[1], &lastWritten, sizeof lastWritten);
            ::_exit(0);
        }
        ::close(fds[1]);
        children.push_back(pid);
        reports.push_back(fds[0]);
    }
    IniSettingsStore store(root);
    for (int writer = 0; writer < Writers; ++writer) {
        // -2 stays only when the child sent nothing.
        int lastWritten = -2;
        EXPECT_EQ(::read(reports[writer], &lastWritten, sizeof lastWritten),
                  static_cast<ssize_t>(sizeof lastWritten));
        ::close(reports[writer]);
        ::waitpid(children[writer], nullptr, 0);
        // Each writer's last stored value must survive the other writers' rewrites of the same
        // file; a writer with no success goes unchecked.
        if (lastWritten >= 0) {
            EXPECT_EQ(store.read("App", "Settings", "writer" + std::to_string(writer)),
                      std::to_string(lastWritten))
                << "writer " << writer;
        }
    }
    // Neither locks nor temporary files remain once every writer has ended.
    EXPECT_EQ(names(root), std::vector<std::string>{"App.ini"});
}

} // namespace
