"""The statistics over many recorded games, run by hand (not a test; ctest runs only test_*.py):

    /usr/bin/python3 tests/e2e/bench_stats.py build [GAMES] [RUNS]

The random player of build/tests/recordgames plays until its match files hold a few hundred
games; copies of those files, each under a name of its own, fill a data folder up to GAMES
games (default 10,000); then build/dorvale --stats reads them all RUNS times (default 5).
Prints the games counted and the median, least and most seconds of a run."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def main(argv):
    build = argv[0] if argv else "build"
    want = int(argv[1]) if len(argv) > 1 else 10000
    runs = int(argv[2]) if len(argv) > 2 else 5
    with tempfile.TemporaryDirectory(prefix="dorvale-stats-") as top:
        subprocess.run([os.path.join(build, "tests", "recordgames"), "--random", "5", "200000", top],
                       check=True, stdout=subprocess.DEVNULL)
        played = os.path.join(top, "random-5", "data")
        files = sorted(os.listdir(played))
        games = {}
        for name in files:
            with open(os.path.join(played, name)) as f:
                games[name] = sum(1 for line in f if line.startswith(" Game "))
        if not sum(games.values()):
            sys.exit("bench_stats: the random player recorded no game")
        data = os.path.join(top, "xdg")
        folder = os.path.join(data, "dorvale")
        os.makedirs(folder)
        total, copy = 0, 0
        while total < want:
            copy += 1
            for name in files:
                shutil.copy(os.path.join(played, name), os.path.join(folder, "%d-%s" % (copy, name)))
                total += games[name]
        env = dict(os.environ, XDG_DATA_HOME=data, XDG_STATE_HOME=os.path.join(top, "state"))
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            out = subprocess.run([os.path.join(build, "dorvale"), "--stats"], env=env, check=True,
                                 capture_output=True, text=True).stdout
            times.append(time.perf_counter() - start)
        counted = sum(int(line.split()[1]) for line in out.splitlines()[1:])
        print("%d games in %d files: --stats in %.3f s (median of %d; %.3f to %.3f)"
              % (counted, len(os.listdir(folder)), statistics.median(times), runs, min(times), max(times)))


if __name__ == "__main__":
    main(sys.argv[1:])
