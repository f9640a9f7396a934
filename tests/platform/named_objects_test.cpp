// Named mutexes and FindWindow: a desktop of the process's own (the
// headless screen) keeps named objects in the process; a desktop shared
// with other processes keeps them in lock files that every holder keeps
// locked, so that processes see each other's objects, an object lasts as
// long as any holder, and a holder that dies or a program it starts does
// not keep it.
#include "kernel32/named_lock.h"
#include "test_support.h"

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using autorun::platform::HeadlessBackend;

// The headless screen as if other processes showed windows beside it.
class SharedDesktopBackend : public HeadlessBackend {
public:
    // This name becomes the first part of the lock file names, where the colon is written as %3A.
    std::string DesktopName() override { return "test:1"; }
    // Each query is noted as "class|title", with "(any)" for a null title so that it differs from
    // an empty one. A found value of 0 means there is no such window.
    uint64_t FindDesktopWindow(const std::string& class_name, const std::string* title) override {
        asked.push_back(class_name + "|" + (title ? *title : "(any)"));
        return found;
    }
    bool RaiseDesktopWindow(uint64_t id) override {
        raised.push_back(id);
        return true;
    }
    uint64_t found = 0;
    std::vector<std::string> asked;
    std::vector<uint64_t> raised;
};

// Runs `body` in a child process, as another process of the same desktop
// would; its result is the child's exit status.
template <typename Body>
int InChild(Body body) {
    const pid_t pid = fork();
    // _exit skips the exit handlers and buffered output copied from the parent, which must not run
    // twice. Just the low 8 bits of the result reach the parent.
    if (pid == 0) _exit(body());
    int status = -1;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which none of the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a second process's CreateMutex says of `name`: 1 existed, 0 new.
int ExistedForAnotherProcess(const char* name) {
    return InChild([name] {
        HANDLE h = CreateMutexA(nullptr, FALSE, name);
        // 2 reports a failed creation, so that it passes for neither answer. The handle is left
        // open, and the child's end releases it.
        return h == nullptr ? 2 : GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0;
    });
}

DWORD CreateAndTell(const char* name, HANDLE* h) {
    SetLastError(ERROR_ALREADY_EXISTS);  // a stale error must not show through
    *h = CreateMutexA(nullptr, FALSE, name);
    // Failure gets a value of its own, since ERROR_SUCCESS is 0 and must mean a new object.
    return *h ? GetLastError() : 0xFFFFFFFF;
}

// A backend of either kind of desktop, the runtime directory a scratch one.
class Desktop : public ::testing::Test {
protected:
    // SetUp calls this rather than a constructor, so the derived fixture's answer is the one used.
    virtual bool Shared() = 0;
    void SetUp() override {
        dir_ = scratch_.Path();
        // The directory is set before a backend exists, so no lock file can land in the real
        // runtime directory of the user.
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        if (Shared()) {
            auto backend = std::make_unique<SharedDesktopBackend>();
            // The pointer is taken before ownership moves to the platform layer. It stays null on
            // the headless screen.
            shared_ = backend.get();
            autorun::platform::InstallBackend(std::move(backend));
        } else {
            autorun::platform::InstallHeadless();
        }
    }
    void TearDown() override {
        // The backend goes first, while the variable is still set. The scratch directory is a
        // member and so outlives this method.
        autorun::platform::UninstallBackend();
        unsetenv("XDG_RUNTIME_DIR");
    }
    const autorun::test::TempDir scratch_{"platform-named-objects"};
    std::filesystem::path dir_;
    SharedDesktopBackend* shared_ = nullptr;
};

// Both kinds of desktop keep the rules of one process alike.
class NamedMutex : public Desktop, public ::testing::WithParamInterface<bool> {
protected:
    bool Shared() override { return GetParam(); }
};

TEST_P(NamedMutex, InOneProcessTheSecondCreateFindsTheFirstUntilTheLastHandleCloses) {
    HANDLE a, b, c, d, unnamed1, unnamed2;
    EXPECT_EQ(CreateAndTell("disc menu", &a), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(CreateAndTell("disc menu", &b), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Two creations share one object but get separate handles, each of which has to be closed.
    EXPECT_NE(a, b);
    EXPECT_EQ(CreateAndTell("Disc Menu", &c), static_cast<DWORD>(ERROR_SUCCESS)) << "names keep their case";
    // Two mutexes without a name are never the same object, so neither reports an existing one.
    EXPECT_EQ(CreateAndTell(nullptr, &unnamed1), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(CreateAndTell(nullptr, &unnamed2), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(CloseHandle(a));
    EXPECT_FALSE(CloseHandle(a)) << "a handle closes once";
    EXPECT_EQ(CreateAndTell("disc menu", &d), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "b still holds it";
    EXPECT_TRUE(CloseHandle(b));
    EXPECT_TRUE(CloseHandle(d));
    // With a, b and d closed no handle is left, so the name is free and this creation makes a new
    // object.
    EXPECT_EQ(CreateAndTell("disc menu", &a), static_cast<DWORD>(ERROR_SUCCESS))
        << "the last handle let it go";
    for (HANDLE h : {a, c, unnamed1, unnamed2}) EXPECT_TRUE(CloseHandle(h));
}

TEST_P(NamedMutex, ANewSessionStartsWithoutTheOldSessionsObjects) {
    HANDLE a;
    ASSERT_EQ(CreateAndTell("disc menu", &a), static_cast<DWORD>(ERROR_SUCCESS));
    // Both variants continue on a plain headless screen. The handle was never closed, so the new
    // session itself must have dropped it.
    autorun::platform::InstallHeadless();
    EXPECT_FALSE(CloseHandle(a));
    HANDLE b;
    EXPECT_EQ(CreateAndTell("disc menu", &b), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(b);
}

// The parameter is the answer to Shared(), and the lambda turns it into a readable test name
// suffix.
INSTANTIATE_TEST_SUITE_P(Desktops, NamedMutex, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shared" : "OwnScreen"; });

class SharedDesktop : public Desktop {
protected:
    bool Shared() override { return true; }
};

TEST_F(SharedDesktop, OtherProcessesSeeTheObjectWhileAnyHolderLives) {
    HANDLE a, b;
    ASSERT_EQ(CreateAndTell("disc menu", &a), static_cast<DWORD>(ERROR_SUCCESS));
    // The question is put from a forked child, whose own handle ends with it and does not disturb
    // the later checks.
    EXPECT_EQ(ExistedForAnotherProcess("disc menu"), 1);
    EXPECT_EQ(ExistedForAnotherProcess("another disc"), 0);
    ASSERT_EQ(CreateAndTell("disc menu", &b), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Closing the handle that created the object must not free the name while b is open.
    CloseHandle(a);
    EXPECT_EQ(ExistedForAnotherProcess("disc menu"), 1) << "the second holder keeps it";
    CloseHandle(b);
    EXPECT_EQ(ExistedForAnotherProcess("disc menu"), 0);
}

TEST_F(SharedDesktop, AHolderThatEndsWithoutClosingLetsGo) {
    ASSERT_EQ(InChild([] {
                  // The handle is deliberately not closed. The child leaves through _exit, so no
                  // cleanup code runs and the system alone releases the lock.
                  CreateMutexA(nullptr, FALSE, "disc menu");
                  return GetLastError() == ERROR_SUCCESS ? 0 : 1;  // ends holding it
              }),
              0);
    HANDLE a;
    EXPECT_EQ(CreateAndTell("disc menu", &a), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(a);
}

TEST_F(SharedDesktop, AProgramStartedByAHolderDoesNotHoldIt) {
    HANDLE a;
    ASSERT_EQ(CreateAndTell("disc menu", &a), static_cast<DWORD>(ERROR_SUCCESS));
    // An installer the menu starts outlives the menu. The pipe, closed on
    // exec too, tells when the installer runs: until then the child holds
    // what the parent holds.
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    const pid_t installer = fork();
    if (installer == 0) {
        // Exec closes the descriptors marked close-on-exec, the pipe's write end among them.
        execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        // If exec fails the child ends at once, which closes the pipe too, so the parent does not
        // hang.
        _exit(127);
    }
    ASSERT_GT(installer, 0);
    // The parent must close its own write end, or the read below would never see the end of the
    // pipe.
    close(started[1]);
    char c;
    // Nothing is ever written. A result of 0 is end of file, which comes once exec has closed the
    // child's write end.
    EXPECT_EQ(read(started[0], &c, 1), 0);
    close(started[0]);
    CloseHandle(a);
    // The started program is still running here, so a lock it had inherited would show up as an
    // existing object.
    EXPECT_EQ(ExistedForAnotherProcess("disc menu"), 0);
    // The program would sleep for a minute, so it is killed and then reaped to leave no zombie.
    kill(installer, SIGKILL);
    waitpid(installer, nullptr, 0);
}

TEST_F(SharedDesktop, TheLockFilesLieInTheRuntimeDirectoryOnly) {
    HANDLE a;
    ASSERT_EQ(CreateAndTell("kavroautorunmenu /media/cdrom/", &a), static_cast<DWORD>(ERROR_SUCCESS));
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "autorun"))
        files.push_back(e.path().filename());
    // The name holds a space and slashes, yet one plain file results: unescaped slashes would have
    // pointed into subdirectories. The plus sign separates desktop from object name.
    EXPECT_EQ(files, std::vector<std::string>{"test%3A1+kavroautorunmenu%20%2Fmedia%2Fcdrom%2F.lock"});
    struct stat st;
    ASSERT_EQ(stat((dir_ / "autorun").c_str(), &st), 0);
    // The mask removes the file type bits. What remains must give access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    CloseHandle(a);
}

TEST(LockFiles, NamesAreFileNamesOfTheirOwnForEachDesktopAndName) {
    using autorun::platform::LockFileName;
    // Separators, spaces, colons and the percent sign itself are escaped, so different names
    // cannot meet in one file. A leading dot is escaped as well, which turns ".." into an ordinary
    // name; later dots stay.
    struct Case {
        const char* desktop;
        const char* name;
        const char* file;
    } cases[] = {
        {"x11::0", "menu", "x11%3A%3A0+menu.lock"},
        {"x11::1", "menu", "x11%3A%3A1+menu.lock"},
        {"x11::0", "a/b\\c d%", "x11%3A%3A0+a%2Fb%5Cc%20d%25.lock"},
        {"x11::0", "..", "x11%3A%3A0+%2E..lock"},
        {"", ".hidden", "+%2Ehidden.lock"},
    };
    for (const Case& c : cases) EXPECT_EQ(LockFileName(c.desktop, c.name), c.file) << c.name;
    // The two names differ only in their 301st character. Cutting them to a usable length must
    // still give different files, or unrelated objects would share a lock.
    const std::string long_a = LockFileName("x11::0", std::string(300, 'a') + "1");
    const std::string long_b = LockFileName("x11::0", std::string(300, 'a') + "2");
    EXPECT_LE(long_a.size(), 210u);
    EXPECT_NE(long_a, long_b);
}

TEST(LockFiles, ARuntimeDirectoryOthersCanWriteIsPassedOver) {
    const autorun::test::TempDir scratch("platform-named-objects");
    const std::filesystem::path dir = scratch.Path();
    // chmod is used because, unlike the mode given at creation, it is not reduced by the umask.
    chmod(dir.c_str(), 0777);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    EXPECT_EQ(autorun::platform::LockDirectory(), "/tmp/autorun-" + std::to_string(getuid()));
    chmod(dir.c_str(), 0700);
    // The same directory is accepted once its mode is 0700, so the choice is made anew on each
    // call. The locks go into a subdirectory of it.
    EXPECT_EQ(autorun::platform::LockDirectory(), (dir / "autorun").string());
    unsetenv("XDG_RUNTIME_DIR");
}

class FindWindowTest : public autorun::test::Session {};

TEST_F(FindWindowTest, FindsThisProcesssTopLevelWindowsByClassAndText) {
    autorun::test::RegisterTestClass("Menu Class");
    // This window has no WS_VISIBLE and is created first, so the dialog with the same text lies
    // above it.
    HWND menu = CreateWindowExA(0, "Menu Class", "KAVRO SELVANTIS", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    HWND dialog = CreateWindowExA(0, WC_DIALOG, "KAVRO SELVANTIS", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                  nullptr, nullptr, nullptr, nullptr);
    // The child shares the menu's class, so its text "inner" must fail to match because it is not
    // top-level.
    HWND child =
        CreateWindowExA(0, "Menu Class", "inner", WS_CHILD, 0, 0, 5, 5, menu, nullptr, nullptr, nullptr);
    ASSERT_TRUE(menu && dialog && child);
    struct Case {
        const char* cls;
        const char* text;
        HWND want;
    } cases[] = {
        {"Menu Class", "KAVRO SELVANTIS", menu},  // hidden windows too
        {"menu class", "kavro selvantis", menu},  // neither compared with case
        {"#32770", "KAVRO SELVANTIS", dialog},   {WC_DIALOG, nullptr, dialog},
        {nullptr, "KAVRO SELVANTIS", dialog},  // the top of the z-order first
        {"Menu Class", "KAVRO", nullptr},        {"Menu Class", "inner", nullptr},  // top-level windows only
        {"No Such Class", nullptr, nullptr},
    };
    // A null class or text matches anything, so a query with the text alone is decided by the
    // z-order.
    for (const Case& c : cases) EXPECT_EQ(FindWindowA(c.cls, c.text), c.want) << (c.text ? c.text : "(any)");
}

TEST(FindWindowOnASharedDesktop, AnotherProcesssWindowIsFoundAndBroughtToTheFront) {
    auto owned = std::make_unique<SharedDesktopBackend>();
    // The pointer is kept before ownership moves away, and it is used until the backend is
    // uninstalled at the end.
    SharedDesktopBackend* backend = owned.get();
    autorun::platform::InstallBackend(std::move(owned));
    // There is no local match and found is still 0, so the result is null. This query is recorded
    // all the same.
    EXPECT_EQ(FindWindowA("#32770", "KAVRO SELVANTIS"), nullptr);
    backend->found = 0x4200001;
    HWND other = FindWindowA(WC_DIALOG, "KAVRO SELVANTIS");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(FindWindowA(nullptr, nullptr), other) << "one handle for one window";
    // The dialog class reaches the backend as "#32770" whichever way the caller wrote it, and a
    // null class as an empty string.
    EXPECT_EQ(backend->asked,
              (std::vector<std::string>{"#32770|KAVRO SELVANTIS", "#32770|KAVRO SELVANTIS", "|(any)"}));
    // The handle stands for a window of another process, so it is not one of this process's
    // windows.
    EXPECT_FALSE(IsWindow(other));
    EXPECT_TRUE(SetForegroundWindow(other));
    // The handle is turned back into the id the backend had given for it.
    EXPECT_EQ(backend->raised, std::vector<uint64_t>{0x4200001});
    // A handle that no search returned is refused before the backend is asked, so the count stays
    // at 1.
    EXPECT_FALSE(SetForegroundWindow(reinterpret_cast<HWND>(0x1234)));
    EXPECT_EQ(backend->raised.size(), 1u);
    autorun::platform::UninstallBackend();
}

}  // namespace
