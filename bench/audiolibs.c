/* What an audio library costs the game once sound plays, measured by hand (not built by the
 * project, not a test): SDL2's audio against PulseAudio's simple API and ALSA's PCM, each
 * loaded with dlopen as the speaker loads SDL, playing the sound of a two-move computer turn
 * (four chirps of 8 ms at 48 kHz, mono, 16 bits) and keeping the device open a second after.
 *
 *     cc -O2 -o /tmp/audiolibs bench/audiolibs.c -ldl
 *     SDL_AUDIODRIVER=pulseaudio /tmp/audiolibs sdl   # or disk, with SDL_DISKAUDIOFILE
 *     /tmp/audiolibs pulse                            # PulseAudio's simple API
 *     /tmp/audiolibs alsa [DEVICE]                    # ALSA's PCM, "default" unless named
 *
 * Printed: the time to load the library and open the device, the CPU of all threads from the
 * loading to the sound's end, the CPU of a second with the device open and idle, then the
 * process's peak resident memory (VmHWM) and the shared objects it has mapped.  A sound
 * server of one's own will do for the server's runs, e.g. XDG_RUNTIME_DIR=DIR pulseaudio -D -n
 * --load=module-native-protocol-unix --load=module-null-sink --exit-idle-time=-1. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#define RATE 48000
#define LEAD 1536 /* samples the game keeps queued ahead */

static double nowms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static double cpums(void) {
    struct rusage r;
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
           (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

static void memory(void) {
    char line[512], seen[256][256];
    long hwm = 0;
    int n = 0;
    FILE* f = fopen("/proc/self/status", "r");
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) hwm = atol(line + 6);
    if (f) fclose(f);
    f = fopen("/proc/self/maps", "r");
    while (f && fgets(line, sizeof line, f)) {
        char* path = strchr(line, '/');
        if (!path || !strstr(path, ".so")) continue;
        path[strcspn(path, "\n")] = 0;
        int known = 0;
        for (int i = 0; i < n && !known; ++i) known = strcmp(seen[i], path) == 0;
        if (!known && n < 256) snprintf(seen[n++], sizeof seen[0], "%s", path);
    }
    if (f) fclose(f);
    printf("VmHWM %ld kB, %d shared objects\n", hwm, n);
}

/* A chirp as the console library plays it: 200 counts of 40 us in six notes. */
static int chirp(int16_t* out, int hz) {
    static const int counts[6] = {38, 27, 60, 30, 28, 17};
    int k = 0;
    for (int i = 0; i < 6; ++i) {
        int f = i % 2 ? 4 * hz : hz, samples = counts[i] * 40 * RATE / 1000000, half = RATE / f / 2;
        for (int j = 0; j < samples; ++j, ++k) out[k] = (k / half) % 2 ? -8000 : 8000;
    }
    return k;
}

static int16_t buffer[RATE];
static double start, startcpu;

static void report(const char* what, double openms, double soundcpu) {
    double idle = cpums();
    sleep(1);
    printf("%s: load and open %.1f ms; CPU to the sound's end %.2f ms; CPU of 1 s open and idle "
           "%.2f ms; ", what, openms, soundcpu, cpums() - idle);
    memory();
}

static void* need(void* lib, const char* name) {
    void* f = dlsym(lib, name);
    if (!f) {
        fprintf(stderr, "no %s\n", name);
        exit(1);
    }
    return f;
}

typedef struct {
    int freq;
    uint16_t format;
    uint8_t channels, silence;
    uint16_t samples, padding;
    uint32_t size;
    void *callback, *userdata;
} sdlformat;

static int sdl(void) {
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return fprintf(stderr, "no SDL2\n"), 1;
    void (*hint)(const char*, const char*) = need(lib, "SDL_SetHint");
    int (*init)(uint32_t) = need(lib, "SDL_InitSubSystem");
    uint32_t (*open)(const char*, int, const sdlformat*, sdlformat*, int) = need(lib, "SDL_OpenAudioDevice");
    void (*pause)(uint32_t, int) = need(lib, "SDL_PauseAudioDevice");
    int (*queue)(uint32_t, const void*, uint32_t) = need(lib, "SDL_QueueAudio");
    uint32_t (*queued)(uint32_t) = need(lib, "SDL_GetQueuedAudioSize");
    hint("SDL_NO_SIGNAL_HANDLERS", "1");
    if (init(0x10 /* SDL_INIT_AUDIO */) != 0) return fprintf(stderr, "no SDL audio\n"), 1;
    sdlformat want = {RATE, 0x8010 /* AUDIO_S16LSB */, 1, 0, 512, 0, 0, NULL, NULL}, have;
    uint32_t device = open(NULL, 0, &want, &have, 0);
    if (!device) return fprintf(stderr, "no SDL audio device\n"), 1;
    double openms = nowms() - start;
    pause(device, 0);
    for (int c = 0; c < 4; ++c) {
        usleep(1000);
        queue(device, buffer, 2 * chirp(buffer, c % 2 ? 466 : 392));
        while (queued(device) > 2 * LEAD) usleep(1000);
    }
    while (queued(device) > 0) usleep(1000);
    usleep(25000); /* the device's own buffers */
    double soundcpu = cpums() - startcpu;
    pause(device, 1);
    report("SDL2", openms, soundcpu);
    return 0;
}

static int pulse(void) {
    void* lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return fprintf(stderr, "no libpulse-simple\n"), 1;
    struct {
        int format;
        uint32_t rate;
        uint8_t channels;
    } format = {3 /* PA_SAMPLE_S16LE */, RATE, 1};
    void* (*open)(const char*, const char*, int, const char*, const char*, const void*,
                  const void*, const void*, int*) = need(lib, "pa_simple_new");
    int (*write)(void*, const void*, size_t, int*) = need(lib, "pa_simple_write");
    int (*drain)(void*, int*) = need(lib, "pa_simple_drain");
    int error;
    void* s = open(NULL, "audiolibs", 1 /* PA_STREAM_PLAYBACK */, NULL, "tones", &format, NULL,
                   NULL, &error);
    if (!s) return fprintf(stderr, "no PulseAudio server (%d)\n", error), 1;
    double openms = nowms() - start;
    for (int c = 0; c < 4; ++c) {
        usleep(1000);
        write(s, buffer, 2 * chirp(buffer, c % 2 ? 466 : 392), &error);
    }
    drain(s, &error);
    report("PulseAudio simple", openms, cpums() - startcpu);
    return 0;
}

static int alsa(const char* name) {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return fprintf(stderr, "no libasound\n"), 1;
    int (*open)(void**, const char*, int, int) = need(lib, "snd_pcm_open");
    int (*set)(void*, int, int, unsigned, unsigned, int, unsigned) = need(lib, "snd_pcm_set_params");
    long (*writei)(void*, const void*, unsigned long) = need(lib, "snd_pcm_writei");
    int (*delay)(void*, long*) = need(lib, "snd_pcm_delay");
    int (*drain)(void*) = need(lib, "snd_pcm_drain");
    void* pcm;
    if (open(&pcm, name, 0 /* playback */, 0) < 0) return fprintf(stderr, "no ALSA %s\n", name), 1;
    if (set(pcm, 2 /* S16_LE */, 3 /* RW_INTERLEAVED */, 1, RATE, 1, 50000) < 0)
        return fprintf(stderr, "ALSA %s takes no 48 kHz mono\n", name), 1;
    double openms = nowms() - start;
    for (int c = 0; c < 4; ++c) {
        usleep(1000);
        writei(pcm, buffer, chirp(buffer, c % 2 ? 466 : 392));
        long left;
        while (delay(pcm, &left) == 0 && left > LEAD) usleep(1000);
    }
    drain(pcm);
    char what[300];
    snprintf(what, sizeof what, "ALSA %s", name);
    report(what, openms, cpums() - startcpu);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) return fprintf(stderr, "usage: %s sdl | pulse | alsa [DEVICE]\n", argv[0]), 2;
    printf("before loading: ");
    memory();
    start = nowms();
    startcpu = cpums();
    if (strcmp(argv[1], "sdl") == 0) return sdl();
    if (strcmp(argv[1], "pulse") == 0) return pulse();
    if (strcmp(argv[1], "alsa") == 0) return alsa(argc > 2 ? argv[2] : "default");
    return fprintf(stderr, "%s: no such library\n", argv[1]), 2;
}
