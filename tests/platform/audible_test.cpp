// Whether sound can be heard, on machines laid out in a folder of the test's own: sockets
// where the sound servers put theirs, device nodes (plain files stand in for them), ALSA
// configurations, and the environment SDL and the servers' clients read.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/audible.h"

namespace {

namespace fs = std::filesystem;

class Machine {
public:
    Machine() {
        // Short: a socket's path must fit in sun_path.
        root = fs::temp_directory_path() / ("dva" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        fs::create_directories(root / "xdg");
        env["HOME"] = (root / "home").string();
        env["XDG_RUNTIME_DIR"] = (root / "xdg").string();
    }
    ~Machine() {
        for (int fd : sockets) close(fd);
        fs::remove_all(root);
    }

    // `path` from the machine's root; a path that names an environment's folder is
    // written as that folder's name: "xdg/pulse/native".
    void socket(const std::string& path) {
        fs::path at = root / path;
        fs::create_directories(at.parent_path());
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string name = at.string();
        ASSERT_LT(name.size(), sizeof addr.sun_path) << name;
        std::copy(name.begin(), name.end(), addr.sun_path);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << at;
        sockets.push_back(fd);
    }
    void file(const std::string& path) {
        fs::path at = root / path;
        fs::create_directories(at.parent_path());
        std::ofstream(at) << "\n";
    }

    platform::Audibility look() {
        return platform::audibility(
            [this](const char* name) -> const char* {
                auto it = env.find(name);
                return it == env.end() ? nullptr : it->second.c_str();
            },
            root.string());
    }

    fs::path root;
    std::map<std::string, std::string> env;

private:
    std::vector<int> sockets;
};

}  // namespace

TEST(Audibility, WhatMakesSoundHeard) {
    struct Case {
        const char* name;
        std::vector<std::string> sockets, files;
        std::map<std::string, std::string> env;  // "" takes the variable away
        bool audible;
    } cases[] = {
        {"a machine without sound", {}, {}, {}, false},
        {"the pulse server's socket", {"xdg/pulse/native"}, {}, {}, true},
        {"a plain file where the socket would be", {}, {"xdg/pulse/native"}, {}, false},
        {"the pipewire server's socket", {"xdg/pipewire-0"}, {}, {}, true},
        {"a socket in another runtime folder", {"elsewhere/pulse/native"}, {}, {}, false},
        {"PULSE_RUNTIME_PATH", {"elsewhere/native"}, {},
         {{"PULSE_RUNTIME_PATH", "@/elsewhere"}}, true},
        {"no XDG_RUNTIME_DIR: the user's folder under /run/user", {"run/user/@uid/pulse/native"},
         {}, {{"XDG_RUNTIME_DIR", ""}}, true},
        {"the system-wide pulse server", {"run/pulse/native"}, {}, {}, true},
        {"an sndio server", {"tmp/sndio/sock0"}, {}, {}, true},
        {"a server named by PULSE_SERVER", {}, {}, {{"PULSE_SERVER", "tcp:elsewhere"}}, true},
        {"an ALSA device named by AUDIODEV", {}, {}, {{"AUDIODEV", "hw:1,0"}}, true},
        {"an ALSA playback device", {}, {"dev/snd/controlC0", "dev/snd/pcmC0D0p"}, {}, true},
        {"a card that only records", {}, {"dev/snd/controlC0", "dev/snd/pcmC0D0c", "dev/snd/timer"},
         {}, false},
        {"an OSS device", {}, {"dev/dsp"}, {}, true},
        {"the user's ALSA configuration", {}, {"home/.asoundrc"}, {}, true},
        {"the user's ALSA configuration under .config", {}, {"home/.config/alsa/asoundrc"}, {},
         true},
        {"the machine's ALSA configuration", {}, {"etc/asound.conf"}, {}, true},
        {"ALSA_CONFIG_PATH to nothing", {}, {"home/.asoundrc"},
         {{"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"}}, false},
        {"ALSA_CONFIG_PATH to a file", {}, {"home/mine.conf"},
         {{"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf:@/home/mine.conf"}}, true},
        {"SDL's dummy driver, whatever else there is", {"xdg/pulse/native"}, {"dev/snd/pcmC0D0p"},
         {{"SDL_AUDIODRIVER", "dummy"}}, false},
        {"the dummy driver twice, in capitals", {"xdg/pulse/native"}, {},
         {{"SDL_AUDIODRIVER", "DUMMY,dummy"}}, false},
        {"SDL's disk driver on a machine without sound", {}, {},
         {{"SDL_AUDIODRIVER", "disk"}}, true},
        {"the disk driver after the dummy one", {}, {}, {{"SDL_AUDIODRIVER", "dummy,disk"}}, true},
        {"a driver with nothing to play to", {}, {}, {{"SDL_AUDIODRIVER", "pulseaudio"}}, false},
        {"a driver beside the dummy one", {"xdg/pulse/native"}, {},
         {{"SDL_AUDIODRIVER", "pulseaudio,dummy"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        auto expand = [&](std::string s) {
            for (std::size_t at; (at = s.find("@uid")) != std::string::npos;)
                s.replace(at, 4, std::to_string(getuid()));
            for (std::size_t at; (at = s.find('@')) != std::string::npos;)
                s.replace(at, 1, m.root.string());
            return s;
        };
        for (const std::string& s : c.sockets) m.socket(expand(s));
        for (const std::string& f : c.files) m.file(expand(f));
        for (const auto& [name, value] : c.env) {
            if (value.empty())
                m.env.erase(name);
            else
                m.env[name] = expand(value);
        }
        platform::Audibility a = m.look();
        EXPECT_EQ(a.audible, c.audible) << a.why;
        EXPECT_FALSE(a.why.empty());
    }
}
