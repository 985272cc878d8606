/* Preloaded into the program by the end-to-end tests to bring about the console library's
 * fatal errors, which only a failed allocation reaches: DORVALE_FAILALLOC="SIZE:NTH" makes
 * the NTH allocation of exactly SIZE bytes (and every later one) fail.  The screen blocks
 * are 4000 bytes: the first is the library's off-screen page, the second the screen the game
 * saves at start-up, the third the one the pager or the attribute screen saves. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>

extern void *__libc_malloc(size_t size);

static size_t failsize;
static long failnth = -1;
static long seen;

static void configure(void) {
    const char *wanted = getenv("DORVALE_FAILALLOC");
    char *end;
    failnth = 0;
    if (!wanted) return;
    failsize = strtoul(wanted, &end, 10);
    if (*end == ':') failnth = strtol(end + 1, NULL, 10);
}

void *malloc(size_t size) {
    if (failnth < 0) configure();
    if (failnth > 0 && size == failsize && ++seen >= failnth) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_malloc(size);
}
