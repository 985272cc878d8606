#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds, and then starts the game or runs the tests.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat <<'EOF'
usage: ./setup.sh [COMMAND]
  run [ARGS...]  install what the game needs, build it and start it in this folder, where its
                 manual lives; ARGS are passed on to dorvale (the default command)
  test           install what the tests need, build everything, run every test, then the unit
                 tests again under AddressSanitizer and UndefinedBehaviorSanitizer
  build          install what the tests need and build everything, without running anything
  web [PORT]     install what the web page needs, build it (WebAssembly, into build-web/page)
                 and serve it on http://127.0.0.1:PORT/ (8000 unless given) until Ctrl-C
  -h, --help     this text
Missing Debian packages are installed with apt-get, through sudo when you are not root; the
page's npm packages (xterm.js, and puppeteer-core for its tests) with npm ci from
web/package-lock.json.
EOF
}

command=${1:-run}
case "$command" in
    -h | --help | help) usage; exit 0 ;;
    run | test | build | web) ;;
    *)
        echo "setup.sh: unknown command \"$command\"" >&2
        usage >&2
        exit 2
        ;;
esac

# What building and playing needs; ncurses-term holds the terminfo of the terminals that a
# fresh Debian lacks (alacritty, kitty, st, putty, ...).
gamepackages=(cmake ninja-build g++ pkg-config libncurses-dev ncurses-term libsdl2-dev)
# Installed where this Debian has them, and skipped where it does not: foot's terminfo, which
# Debian 12's ncurses-term lacks, is a package of its own there.
terminalpackages=(foot-terminfo)
# GNU Backgammon: the position and match IDs are checked against its own.
testpackages=(libgtest-dev googletest tmux python3 locales gnubg)
# The page: Emscripten, and acorn for its JavaScript optimizer; Python serves it.  Its tests run
# in Chromium.  Node.js and npm come from Debian only where there are none, since Debian's npm
# conflicts with other builds of Node.js.
webpackages=(emscripten node-acorn python3)
browserpackages=(chromium)
command -v node >/dev/null 2>&1 || webpackages+=(nodejs)
command -v npm >/dev/null 2>&1 || webpackages+=(npm)

optional=("${terminalpackages[@]}")
case "$command" in
    run) packages=("${gamepackages[@]}") ;;
    web) packages=(cmake ninja-build "${webpackages[@]}"); optional=() ;;
    *) packages=("${gamepackages[@]}" "${testpackages[@]}" "${webpackages[@]}" "${browserpackages[@]}") ;;
esac

# apt-get waits for a package manager that holds its lock instead of failing at once; the lock
# of the package lists is not covered by that option everywhere, so a failed update that names a
# lock is tried again.
LOCKWAITSECONDS=600
apt() {
    local started=$SECONDS out said=0
    while :; do
        if out=$("${asroot[@]}" env DEBIAN_FRONTEND=noninteractive \
                 apt-get -o DPkg::Lock::Timeout=$LOCKWAITSECONDS "$@" 2>&1); then
            return 0
        fi
        if grep -qiE 'could not get lock|unable to lock|is another process using it' <<<"$out" &&
           ((SECONDS - started < LOCKWAITSECONDS)); then
            ((said)) || echo "setup: waiting for another package manager to finish"
            said=1
            sleep 5
            continue
        fi
        echo "$out" >&2
        return 1
    done
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Whether apt has a version of the package to install ("Candidate: (none)" or nothing at all
# when it has not).
available() {
    local policy
    policy=$(apt-cache policy "$1" 2>/dev/null) || return 1
    [[ $policy == *"Candidate: "[!\(]* ]]
}

install() {
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "setup: no apt here; make sure these (or your system's equivalents) are installed:"
        echo "  ${packages[*]}"
        return 0
    fi
    local missing=() unknown=() needed=0 p
    for p in "${packages[@]}"; do
        installed "$p" || missing+=("$p")
    done
    needed=${#missing[@]}
    # One that the package lists do not know yet may be in them after the update below.
    for p in "${optional[@]}"; do
        installed "$p" && continue
        if available "$p"; then missing+=("$p"); else unknown+=("$p"); fi
    done
    ((${#missing[@]})) || return 0
    asroot=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            asroot=(sudo)
        elif ((needed == 0)); then
            # Only what some terminals want: the game itself can go without it.
            echo "setup: not installing ${missing[*]} (that needs root); install it as root for its terminal"
            return 0
        else
            echo "setup: these Debian packages are missing, and installing them needs root:" >&2
            echo "  ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}) and run ./setup.sh again." >&2
            exit 1
        fi
    fi
    echo "setup: installing ${missing[*]}"
    apt update -qq
    for p in "${unknown[@]}"; do
        if available "$p"; then
            echo "setup: and $p"
            missing+=("$p")
        fi
    done
    apt install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

jobs=$(nproc 2>/dev/null || echo 2)

configure() {  # folder, extra cmake options...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# The page's npm packages, exactly as locked; again only when the lock file has changed.
npmpackages() {
    local stamp=web/node_modules/.dorvale-lock
    if [ -f "$stamp" ] && cmp -s web/package-lock.json "$stamp"; then
        return 0
    fi
    echo "setup: installing the page's npm packages (npm ci)"
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
    cp web/package-lock.json "$stamp"
}

# The page in build-web/page.  An optimised build: the debugging information alone would
# triple the WebAssembly.
buildweb() {
    npmpackages
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-web -j "$jobs"
}

install
case "$command" in
    run)
        # Only the game: the first start need not wait for every test program.
        configure build -DDORVALE_TESTS=OFF
        cmake --build build -j "$jobs" --target dorvale
        exec ./build/dorvale "${@:2}"
        ;;
    web)
        buildweb
        port=${2:-8000}
        python=python3
        [ -x /usr/bin/python3 ] && python=/usr/bin/python3
        echo "setup: the page is in build-web/page; open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
        exec "$python" -m http.server --bind 127.0.0.1 --directory build-web/page "$port"
        ;;
    build)
        buildweb
        configure build -DDORVALE_TESTS=ON -DDORVALE_WEB_PAGE="$PWD/build-web/page"
        cmake --build build -j "$jobs"
        ;;
    test)
        # The page first: the browser tests of the native build run it in Chromium.
        buildweb
        configure build -DDORVALE_TESTS=ON -DDORVALE_WEB_PAGE="$PWD/build-web/page"
        cmake --build build -j "$jobs"
        (cd build && ctest --output-on-failure -j "$jobs")
        # -O1: the sanitizers find the same faults, and the build takes a fraction of the time.
        configure build-sanitize -DDORVALE_TESTS=ON -DDORVALE_SANITIZE=ON \
            -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g"
        cmake --build build-sanitize -j "$jobs"
        (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --output-on-failure -j "$jobs" -E '^(e2e|web)_')
        ;;
esac
