// The page's side of the browser backend: each call a call into the page's JavaScript, which
// the module finds as Module.page (web/page.js makes it, one for each run of the program).
// Built for Emscripten only, with -sASYNCIFY: the two waits give the browser back its events
// until the promise they await is settled.
#include <emscripten.h>

#include <string>

#include "platform/backends.h"
#include "platform/browser.h"
#include "platform/files.h"

namespace {

EM_JS(void, pagewrite, (const char* bytes, int n), {
    Module.page.write(HEAPU8.slice(bytes, bytes + n));
});

EM_JS(int, pageinputlength, (), { return Module.page.inputlength(); });

EM_JS(void, pageinputtake, (char* to), { HEAPU8.set(Module.page.takeinput(), to); });

EM_JS(double, pagenow, (), { return performance.now(); });

EM_JS(double, pagetimeofday, (), { return Date.now(); });

EM_ASYNC_JS(void, pagewait, (double ms), { await Module.page.wait(ms); });

EM_ASYNC_JS(void, pagesleep, (double ms), { await Module.page.sleep(ms); });

EM_JS(int, pageaudible, (), { return Module.page.audible() ? 1 : 0; });

EM_JS(void, pageplay, (const short* samples, int n, int rate, int firstnote, int notes), {
    Module.page.play(HEAP16.subarray(samples >> 1, (samples >> 1) + n), rate, firstnote, notes);
});

EM_JS(void, pagedecoded, (int code), { Module.page.decoded(code); });

EM_JS(void, pageended, (), { Module.page.ended(); });

// The game's files: the folder the program keeps them in mounted on the browser's storage and
// read from it before the program looks for its save; each change sent on to it.
EM_ASYNC_JS(void, pageopenfiles, (), { await Module.page.openfiles(FS, IDBFS); });

EM_JS(void, pagefilechanged, (), { Module.page.filechanged(); });

EM_JS(void, pagedownload, (const char* name, const char* bytes, int n), {
    Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + n));
});

void filechanged() { pagefilechanged(); }

void download(const std::string& name, const std::string& bytes) {
    pagedownload(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

class jspage final : public platform::web::Page {
public:
    void write(const std::string& bytes) override {
        pagewrite(bytes.data(), static_cast<int>(bytes.size()));
    }
    std::string input() override {
        int n = pageinputlength();
        if (n <= 0) return {};
        std::string s(static_cast<std::size_t>(n), '\0');
        pageinputtake(s.data());
        return s;
    }
    double nowms() override { return pagenow(); }
    long long timeofdayms() override { return static_cast<long long>(pagetimeofday()); }
    void wait(double ms) override { pagewait(ms); }
    void sleep(double ms) override { pagesleep(ms); }
    bool audible() override { return pageaudible() != 0; }
    void play(const std::int16_t* samples, std::size_t count, int rate, long firstnote,
              long notes) override {
        pageplay(samples, static_cast<int>(count), rate, static_cast<int>(firstnote),
                 static_cast<int>(notes));
    }
    void decoded(int code) override { pagedecoded(code); }
    void ended() override { pageended(); }
};

// One page and one backend for the run; the first call decides the tone loop's time.
platform::web::Browser& browser(long countus = platform::TONECOUNTUS) {
    static jspage page;
    static platform::web::Browser b(page, countus);
    return b;
}

}  // namespace

namespace platform {

Console* openterminal(std::string&, bool mouse) {
    pageopenfiles();
    files::onchange(filechanged);
    files::onoffer(download);
    browser().reportclicks(mouse);
    return &browser();
}

Speaker* openspeaker(long countus) { return &browser(countus); }

}  // namespace platform
