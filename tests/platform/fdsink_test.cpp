// The terminal's output descriptor: a write cut short by a signal, one that would block and a
// partial one are all completed; a descriptor that cannot take bytes fails the update.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/screenoutput.h"
#include "platform/terminal.h"

namespace {

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

// Reads everything from fd in small bites with pauses, so the writer keeps finding the pipe full.
std::string slowreader(int fd) {
    std::string got;
    char buf[1000];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
        if (got.size() % 7 == 0) usleep(200);
    }
    return got;
}

TEST(FdSink, AWriteThatWouldBlockWaitsAndGoesOn) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    fcntl(p[1], F_SETFL, O_NONBLOCK);  // as a careless neighbour might leave the tty
    std::string sent = pattern(400000);
    std::string got;
    std::thread reader([&] { got = slowreader(p[0]); });
    platform::term::fdsink sink(p[1]);
    platform::screenoutput out;
    EXPECT_TRUE(out.send(sent, sink));
    close(p[1]);
    reader.join();
    close(p[0]);
    EXPECT_TRUE(got == sent) << "got " << got.size() << " of " << sent.size() << " bytes";
}

std::atomic<int> alarms{0};
void onalarm(int) { alarms.fetch_add(1); }

TEST(FdSink, AWriteCutShortBySignalsIsCompleted) {
    struct sigaction sa, old;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onalarm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART, as the terminal backend installs its handlers
    sigaction(SIGUSR1, &sa, &old);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    std::string sent = pattern(400000);
    std::string got;
    std::atomic<bool> done{false};
    pthread_t writer = pthread_self();
    std::thread reader([&] { got = slowreader(p[0]); });
    std::thread pester([&] {
        while (!done) {
            pthread_kill(writer, SIGUSR1);
            usleep(100);
        }
    });
    platform::term::fdsink sink(p[1]);
    platform::screenoutput out;
    EXPECT_TRUE(out.send(sent, sink));
    done = true;
    pester.join();
    close(p[1]);
    reader.join();
    close(p[0]);
    sigaction(SIGUSR1, &old, nullptr);
    EXPECT_GT(alarms.load(), 0);
    EXPECT_TRUE(got == sent) << "got " << got.size() << " of " << sent.size() << " bytes";
}

TEST(FdSink, ADescriptorThatCannotTakeBytesFails) {
    struct sigaction ign, old;
    std::memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ign, &old);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    close(p[0]);
    platform::term::fdsink sink(p[1]);
    platform::screenoutput out;
    out.shown.cellsvalid = true;
    out.shown.needclear = false;
    EXPECT_FALSE(out.send("bytes", sink));
    EXPECT_FALSE(out.shown.cellsvalid);
    EXPECT_TRUE(out.shown.needclear);
    close(p[1]);
    sigaction(SIGPIPE, &old, nullptr);
}

}  // namespace
