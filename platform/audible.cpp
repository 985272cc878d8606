#include "platform/audible.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace platform {

namespace {

bool issocket(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           access(path.c_str(), W_OK) == 0;
}

bool isfile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writable(const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; }

std::vector<std::string> split(const std::string& text, const char* separators) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find_first_of(separators, at);
        if (end == std::string::npos) end = text.size();
        if (end > at) parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The first entry of `dir` whose name `fits`, for which `usable` holds; empty if none.
template <class Fits, class Usable>
std::string findin(const std::string& dir, Fits fits, Usable usable) {
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    while (struct dirent* e = readdir(d)) {
        if (!fits(e->d_name)) continue;
        std::string path = dir + "/" + e->d_name;
        if (usable(path)) {
            found = path;
            break;
        }
    }
    closedir(d);
    return found;
}

// An ALSA playback device node: pcmC<card>D<device>p.
bool alsaplayback(const char* name) {
    if (std::strncmp(name, "pcmC", 4) != 0) return false;
    std::size_t n = std::strlen(name);
    return n > 4 && name[n - 1] == 'p' && std::strchr(name, 'D') != nullptr;
}

}  // namespace

Audibility audibility(const std::function<const char*(const char*)>& envfn,
                      const std::string& root) {
    auto env = [&](const char* name) -> std::string {
        const char* value = envfn ? envfn(name) : std::getenv(name);
        return value ? value : "";
    };
    auto yes = [](std::string why) { return Audibility{true, std::move(why)}; };

    // SDL tries the drivers named here and no others; "dummy" plays nothing, "disk" writes
    // what is played to a file (which is heard, by whoever reads it).
    std::string drivers = env("SDL_AUDIODRIVER");
    if (!drivers.empty()) {
        std::vector<std::string> names = split(drivers, ",");
        bool allsilent = !names.empty();
        for (const std::string& name : names) {
            if (strcasecmp(name.c_str(), "disk") == 0)
                return yes("SDL_AUDIODRIVER names SDL's disk driver");
            if (strcasecmp(name.c_str(), "dummy") != 0) allsilent = false;
        }
        if (allsilent) return {false, "SDL_AUDIODRIVER names only SDL's dummy driver"};
    }

    // A server or device named by the user may be anywhere, another machine included.
    for (const char* name : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEV", "AUDIODEVICE"})
        if (!env(name).empty()) return yes(std::string(name) + " is set");

    // The sound servers' sockets, where their clients look for them.
    std::string runtime = env("XDG_RUNTIME_DIR");
    if (runtime.empty()) runtime = root + "/run/user/" + std::to_string(getuid());
    std::string pulse = env("PULSE_RUNTIME_PATH");
    if (pulse.empty()) pulse = runtime + "/pulse";
    std::string pipewire = env("PIPEWIRE_RUNTIME_DIR");
    if (pipewire.empty()) pipewire = runtime;
    for (const std::string& socket :
         {pulse + "/native", pipewire + "/pipewire-0", root + "/run/pulse/native",
          root + "/var/run/pulse/native"})
        if (issocket(socket)) return yes("the sound server's socket " + socket);
    std::string sndio = findin(
        root + "/tmp/sndio", [](const char* n) { return std::strncmp(n, "sock", 4) == 0; },
        issocket);
    if (!sndio.empty()) return yes("the sound server's socket " + sndio);

    // Sound cards this user may open: ALSA's playback devices and OSS's.
    std::string card = findin(root + "/dev/snd", alsaplayback, writable);
    if (!card.empty()) return yes("the sound device " + card);
    for (int n = -1; n < 16; ++n) {
        std::string dsp = root + "/dev/dsp" + (n < 0 ? "" : std::to_string(n));
        if (writable(dsp)) return yes("the sound device " + dsp);
    }

    // An ALSA configuration of the user's or the machine's own can define a device that is
    // neither a card nor a server (a file, another machine).
    std::string alsapath = env("ALSA_CONFIG_PATH");
    std::vector<std::string> configs;
    if (!alsapath.empty()) {
        configs = split(alsapath, ": ");
    } else {
        std::string home = env("HOME"), config = env("XDG_CONFIG_HOME");
        if (config.empty() && !home.empty()) config = home + "/.config";
        if (!home.empty()) configs.push_back(home + "/.asoundrc");
        if (!config.empty()) configs.push_back(config + "/alsa/asoundrc");
        configs.push_back(root + "/etc/asound.conf");
    }
    for (const std::string& file : configs)
        if (isfile(file)) return yes("the ALSA configuration " + file);

    return {false, "no sound device, no sound server socket and no ALSA configuration"};
}

}  // namespace platform
