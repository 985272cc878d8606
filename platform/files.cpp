#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::files {

namespace {

void (*changedhook)() = nullptr;
void (*offerhook)(const std::string&, const std::string&) = nullptr;

void changed() {
    if (changedhook) changedhook();
}

outcome failure(const std::string& what, const std::string& path, int err) {
    return {false, what + " " + path + ": " + std::strerror(err), std::strerror(err)};
}

// $VARIABLE/dorvale, or $HOME/fallback/dorvale.
std::string xdgfolder(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    if (v && v[0] == '/') return std::string(v) + "/dorvale";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        std::string h = home;
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        return (h == "/" ? "" : h) + "/" + fallback + "/dorvale";
    }
    return "";
}

std::string parentof(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename lasts only once the folder that holds it is on the disk too.
void syncfolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool writeall(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The temporary file of writewhole() for path: one per process, so that two games running at
// once never write into each other's.
std::string temporaryof(const std::string& path) { return path + ".new-" + std::to_string(getpid()); }

struct staged {
    std::string path, bytes;
    bool pending = false;
    bool registered = false;
};
staged laststaged;

}  // namespace

std::string statefolder() { return xdgfolder("XDG_STATE_HOME", ".local/state"); }
std::string datafolder() { return xdgfolder("XDG_DATA_HOME", ".local/share"); }

outcome makefolder(const std::string& path) {
    if (path.empty()) return {false, "no folder to keep files in (HOME is not set)", "HOME is not set"};
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return {false, path + " is not a folder", "not a folder: " + path};
    }
    std::string parent = parentof(path);
    if (parent != path && parent != "/" && parent != ".") {
        outcome up = makefolder(parent);
        if (!up.ok) return up;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return failure("cannot make the folder", path, errno);
    return {};
}

outcome writewhole(const std::string& path, std::string_view bytes) {
    const std::string folder = parentof(path);
    outcome made = makefolder(folder);
    if (!made.ok) return made;
    const std::string temporary = temporaryof(path);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return failure("cannot write", path, errno);
    if (!writeall(fd, bytes.data(), bytes.size()) || fsync(fd) != 0) {
        int err = errno;
        close(fd);
        unlink(temporary.c_str());
        return failure("cannot write", path, err);
    }
    if (close(fd) != 0) {
        int err = errno;
        unlink(temporary.c_str());
        return failure("cannot write", path, err);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(temporary.c_str());
        return failure("cannot write", path, err);
    }
    syncfolder(folder);
    if (laststaged.pending && laststaged.path == path) laststaged.pending = false;
    changed();
    return {};
}

readback readwhole(const std::string& path, std::size_t maxbytes) {
    readback r;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR: a file stands where a folder on the way should be, so this file cannot be
        // there (and writing it will say why).
        if (errno == ENOENT || errno == ENOTDIR) return r;
        r.status = readback::UNREADABLE;
        r.error = std::strerror(errno);
        return r;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        r.status = readback::UNREADABLE;
        r.error = std::strerror(errno);
        close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = readback::UNREADABLE;
        r.error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a plain file";
        close(fd);
        return r;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxbytes) {
        r.status = readback::UNREADABLE;
        r.error = "it is too large";
        close(fd);
        return r;
    }
    r.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == r.bytes.size()) r.bytes.resize(got + 4096);   // it grew meanwhile
        ssize_t n = read(fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = readback::UNREADABLE;
            r.error = std::strerror(errno);
            r.bytes.clear();
            close(fd);
            return r;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > maxbytes) {
            r.status = readback::UNREADABLE;
            r.error = "it is too large";
            r.bytes.clear();
            close(fd);
            return r;
        }
    }
    r.bytes.resize(got);
    close(fd);
    r.status = readback::OK;
    return r;
}

outcome moveaside(const std::string& path, const std::string& tag, std::string& moved) {
    struct stat st;
    for (int n = 1; n < 1000; ++n) {
        std::string to = path + "." + tag + (n > 1 ? "-" + std::to_string(n) : "");
        if (lstat(to.c_str(), &st) == 0) continue;
        if (rename(path.c_str(), to.c_str()) != 0) return failure("cannot move aside", path, errno);
        syncfolder(parentof(path));
        moved = to;
        changed();
        return {};
    }
    return {false, "cannot move aside " + path + ": too many files of that name", "too many files of that name"};
}

std::vector<std::string> listfolder(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (!d) return names;
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() < ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        struct stat st;
        if (stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string username() {
#ifdef __EMSCRIPTEN__
    return "";
#else
    if (struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    for (const char* v : {"LOGNAME", "USER"})
        if (const char* name = std::getenv(v); name && *name) return name;
    return "";
#endif
}

void stage(const std::string& path, std::string bytes) {
#ifdef __EMSCRIPTEN__
    // The page's files are in memory until the page sends them on to the browser's storage,
    // which it does when it is hidden or closed: written now, the staged contents go with
    // them, and a page has no way out through exit() to write them on.
    if (int fd = open(temporaryof(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); fd >= 0) {
        const bool whole = writeall(fd, bytes.data(), bytes.size());
        close(fd);
        if (whole && rename(temporaryof(path).c_str(), path.c_str()) == 0) return;
        unlink(temporaryof(path).c_str());
    }
    return;
#endif
    laststaged.path = path;
    laststaged.bytes = std::move(bytes);
    laststaged.pending = true;
    if (!laststaged.registered) {
        laststaged.registered = true;
        std::atexit(writestaged);
    }
}

void writestaged() {
    if (!laststaged.pending) return;
    laststaged.pending = false;
    writewhole(laststaged.path, laststaged.bytes);
}

void sweep(const std::string& path) {
    const std::string folder = parentof(path);
    std::size_t slash = path.rfind('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".new-";
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> stale;
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid == getpid()) continue;
#ifndef __EMSCRIPTEN__
        // Still writing (EPERM: alive, another user's).
        if (pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
#endif
        stale.push_back(folder + "/" + name);
    }
    closedir(d);
    for (const std::string& p : stale) unlink(p.c_str());
}

void onchange(void (*hook)()) { changedhook = hook; }

bool offer(const std::string& path, const std::string& name) {
    if (!offerhook) return false;
    const readback r = readwhole(path, 256u << 20);
    if (r.status != readback::OK) return false;
    offerhook(name, r.bytes);
    return true;
}

bool canoffer() { return offerhook != nullptr; }

void onoffer(void (*take)(const std::string&, const std::string&)) { offerhook = take; }

}  // namespace platform::files
