// The files kept between runs: the folders the XDG variables name, whole files written so
// that the old one stands until the new one is complete, reading back what may not be a file
// at all, and moving aside instead of deleting.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "support/tempfolder.h"

namespace {

using platform::files::readback;
using testsupport::environment;
using testsupport::names;
using testsupport::readfile;
using testsupport::tempfolder;
using testsupport::writefile;

struct foldercase {
    std::optional<std::string> xdgstate, xdgdata, home;
    std::string state, data;
};

TEST(Files, FoldersFollowTheXdgVariablesAndHome) {
    const foldercase cases[] = {
        {std::nullopt, std::nullopt, "/home/ann", "/home/ann/.local/state/dorvale",
         "/home/ann/.local/share/dorvale"},
        {"/x/state", "/x/data", "/home/ann", "/x/state/dorvale", "/x/data/dorvale"},
        // A relative or empty value is no folder of the XDG kind: HOME decides.
        {"rel/state", "", "/home/ann/", "/home/ann/.local/state/dorvale", "/home/ann/.local/share/dorvale"},
        {std::nullopt, std::nullopt, "/", "/.local/state/dorvale", "/.local/share/dorvale"},
        {std::nullopt, "/x/data", std::nullopt, "", "/x/data/dorvale"},
        {std::nullopt, std::nullopt, "relative", "", ""},
    };
    for (const foldercase& c : cases) {
        environment env;
        env.set("XDG_STATE_HOME", c.xdgstate);
        env.set("XDG_DATA_HOME", c.xdgdata);
        env.set("HOME", c.home);
        EXPECT_EQ(platform::files::statefolder(), c.state) << c.home.value_or("(no HOME)");
        EXPECT_EQ(platform::files::datafolder(), c.data) << c.home.value_or("(no HOME)");
    }
}

TEST(Files, AWholeFileReplacesTheOldAndLeavesNothingElse) {
    tempfolder t;
    const std::string folder = t / "a/b/dorvale";
    const std::string path = folder + "/session";
    const std::string bytes = std::string("line\n\0binary\xff", 13);
    ASSERT_TRUE(platform::files::writewhole(path, "old").ok);
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folders made are the user's alone";
    platform::files::outcome o = platform::files::writewhole(path, bytes);
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(readfile(path), bytes);
    EXPECT_EQ(names(folder), std::vector<std::string>{"session"});
    readback r = platform::files::readwhole(path, 1000);
    EXPECT_EQ(r.status, readback::OK);
    EXPECT_EQ(r.bytes, bytes);
}

TEST(Files, AFailedWriteKeepsTheOldFile) {
    tempfolder t;
    const std::string path = t / "session";
    ASSERT_TRUE(platform::files::writewhole(path, "the old save").ok);

    // The disk is full: no more than 16 bytes may be written to any file.
    {
        struct rlimit was;
        getrlimit(RLIMIT_FSIZE, &was);
        struct rlimit small = was;
        small.rlim_cur = 16;
        void (*oldhandler)(int) = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        platform::files::outcome o = platform::files::writewhole(path, std::string(100, 'x'));
        setrlimit(RLIMIT_FSIZE, &was);
        signal(SIGXFSZ, oldhandler);
        EXPECT_FALSE(o.ok);
        EXPECT_NE(o.error.find(path), std::string::npos) << o.error;
        EXPECT_NE(o.error.find(std::strerror(EFBIG)), std::string::npos) << o.error;
    }
    EXPECT_EQ(readfile(path), "the old save");
    EXPECT_EQ(names(t.path), std::vector<std::string>{"session"}) << "the part written is gone";

    // A folder where the file's folder should be.
    writefile(t / "notafolder", "");
    platform::files::outcome o = platform::files::writewhole(t / "notafolder/session", "x");
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.error.find("is not a folder"), std::string::npos) << o.error;

    // A folder the user may not write in.
    chmod(t.path.c_str(), 0555);
    EXPECT_TRUE(testsupport::asplainuser([&] {
        platform::files::outcome o = platform::files::writewhole(path, "new");
        return !o.ok && o.error.find(std::strerror(EACCES)) != std::string::npos;
    }));
    chmod(t.path.c_str(), 0755);
    EXPECT_EQ(readfile(path), "the old save");
}

TEST(Files, ReadingBackWhatMayNotBeAFile) {
    tempfolder t;
    writefile(t / "plain", "0123456789");
    mkdir((t / "folder").c_str(), 0755);
    mkfifo((t / "fifo").c_str(), 0644);
    writefile(t / "secret", "x");
    chmod((t / "secret").c_str(), 0);
    struct readcase {
        const char* name;
        readback::kind status;
        const char* error;
    } cases[] = {
        {"plain", readback::OK, ""},
        {"missing", readback::MISSING, ""},
        {"folder", readback::UNREADABLE, "it is a folder"},
        {"fifo", readback::UNREADABLE, "it is not a plain file"},   // and no wait for a writer
    };
    for (const readcase& c : cases) {
        readback r = platform::files::readwhole(t / c.name, 100);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
    }
    readback big = platform::files::readwhole(t / "plain", 9);
    EXPECT_EQ(big.status, readback::UNREADABLE);
    EXPECT_EQ(big.error, "it is too large");
    EXPECT_TRUE(big.bytes.empty());
    EXPECT_TRUE(testsupport::asplainuser([&] {
        readback r = platform::files::readwhole(t / "secret", 100);
        return r.status == readback::UNREADABLE && r.error == std::strerror(EACCES);
    }));
}

TEST(Files, MovedAsideNeverOverAnother) {
    tempfolder t;
    writefile(t / "session", "first");
    std::string moved;
    ASSERT_TRUE(platform::files::moveaside(t / "session", "damaged", moved).ok);
    EXPECT_EQ(moved, t / "session.damaged");
    mkdir((t / "session").c_str(), 0755);   // a folder in its place
    ASSERT_TRUE(platform::files::moveaside(t / "session", "damaged", moved).ok);
    EXPECT_EQ(moved, t / "session.damaged-2");
    EXPECT_EQ(readfile(t / "session.damaged"), "first");
    EXPECT_EQ(names(t.path), (std::vector<std::string>{"session.damaged", "session.damaged-2"}));
    EXPECT_FALSE(platform::files::moveaside(t / "session", "damaged", moved).ok) << "nothing there";
}

TEST(Files, AStagedFileIsWrittenUnlessANewerOneWas) {
    tempfolder t;
    platform::files::stage(t / "a", "staged");
    platform::files::writestaged();
    EXPECT_EQ(readfile(t / "a"), "staged");
    platform::files::writestaged();   // once only
    writefile(t / "a", "changed since");
    platform::files::writestaged();
    EXPECT_EQ(readfile(t / "a"), "changed since");

    platform::files::stage(t / "a", "older");
    ASSERT_TRUE(platform::files::writewhole(t / "a", "newer").ok);
    platform::files::writestaged();
    EXPECT_EQ(readfile(t / "a"), "newer");
}

TEST(Files, ListsPlainFilesByTheirEndingAndSweepsWhatDeadWritersLeft) {
    tempfolder t;
    for (const char* n : {"b.mat", "a.mat", "c.txt", "session", "session.new-1", "session.new-999999999",
                          "session.new-x"})
        writefile(t / n, "");
    mkdir((t / "d.mat").c_str(), 0755);
    EXPECT_EQ(platform::files::listfolder(t.path, ".mat"), (std::vector<std::string>{"a.mat", "b.mat"}));
    EXPECT_TRUE(platform::files::listfolder(t / "none", ".mat").empty());
    platform::files::sweep(t / "session");
    // Process 1 is alive; no process has that number; "x" is no process number at all.
    EXPECT_EQ(names(t.path), (std::vector<std::string>{"a.mat", "b.mat", "c.txt", "d.mat", "session",
                                                       "session.new-1", "session.new-x"}));
}

}  // namespace
