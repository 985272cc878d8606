#!/usr/bin/python3
"""The picture of training: the strength of each snapshot the trainer wrote against games
played, as points per game against GNU Backgammon at 0-ply with a 95% interval.

    curve.py --bench COACH-BENCH --snapshots DIR [--pairs N] [--csv FILE] --out FILE.svg
    curve.py --from FILE.csv --out FILE.svg

Each snapshot DIR/net-GAMES.bin is measured with COACH-BENCH (duplicate dice, N pairs,
the same seed for every snapshot) and the results are written to the CSV (games, pairs, ppg,
interval); --from draws a CSV written before.  Standard library only.
"""
import argparse
import csv
import math
import os
import re
import subprocess
import sys


def measure(bench, snapshots, pairs):
    files = []
    for name in os.listdir(snapshots):
        m = re.fullmatch(r"net-(\d+)\.bin", name)
        if m:
            files.append((int(m.group(1)), os.path.join(snapshots, name)))
    rows = []
    for games, path in sorted(files):
        run = subprocess.run([bench, "--weights", path, "--pairs", str(pairs), "--label", str(games)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("curve.py: %s failed:\n%s" % (bench, run.stderr))
        label, n, ppg, half = run.stdout.strip().splitlines()[-1].split(",")
        rows.append((int(label), int(n), float(ppg), float(half)))
        print("%9d games: %+.3f +- %.3f" % (rows[-1][0], rows[-1][2], rows[-1][3]), file=sys.stderr)
    return rows


def svg(rows, title):
    width, height, left, right, top, bottom = 720, 420, 70, 20, 40, 50
    xs = [r[0] for r in rows]
    lows = [r[2] - r[3] for r in rows]
    highs = [r[2] + r[3] for r in rows]
    xmax = max(xs) if xs else 1
    ymin = min([0.0] + lows) - 0.05
    ymax = max([0.0] + highs) + 0.05

    def px(x):
        return left + (width - left - right) * x / xmax

    def py(y):
        return top + (height - top - bottom) * (ymax - y) / (ymax - ymin)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" '
           'font-size="12">' % (width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="22" font-size="14">%s</text>' % (left, title)]
    # Axes, the zero line and ticks.
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>' % (left, top, left, height - bottom))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>'
               % (left, height - bottom, width - right, height - bottom))
    out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#888" stroke-dasharray="4 3"/>'
               % (left, py(0), width - right, py(0)))
    step = 0.1 if ymax - ymin < 1.2 else 0.2
    y = math.ceil(ymin / step - 1e-9) * step
    while y <= ymax:
        label = "0" if abs(y) < step / 2 else "%+.1f" % y
        out.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (left - 6, py(y) + 4, label))
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#eee"/>' % (left, py(y), width - right, py(y)))
        y += step
    # Round ticks: 1, 2 or 5 times a power of ten, four to ten of them.
    tick = 1
    while xmax / tick > 10:
        tick *= 5 / 2 if str(tick)[0] == "2" else 2
        tick = int(tick)
    x = 0
    while x <= xmax:
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>'
                   % (px(x), height - bottom + 18, "%gM" % (x / 1e6) if x else "0"))
        x += tick
    out.append('<text x="%d" y="%d" text-anchor="middle">games of self-play</text>'
               % ((left + width - right) // 2, height - 10))
    out.append('<text x="16" y="%d" transform="rotate(-90 16 %d)" text-anchor="middle">points per game '
               'against gnubg 0-ply</text>' % ((top + height - bottom) // 2, (top + height - bottom) // 2))
    # The intervals, then the line through the means.
    for g, n, ppg, half in rows:
        out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#69c"/>'
                   % (px(g), py(ppg - half), px(g), py(ppg + half)))
    points = " ".join("%.1f,%.1f" % (px(g), py(ppg)) for g, n, ppg, half in rows)
    out.append('<polyline points="%s" fill="none" stroke="#036" stroke-width="2"/>' % points)
    for g, n, ppg, half in rows:
        out.append('<circle cx="%.1f" cy="%.1f" r="3" fill="#036"/>' % (px(g), py(ppg)))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bench")
    p.add_argument("--snapshots")
    p.add_argument("--pairs", type=int, default=500)
    p.add_argument("--csv")
    p.add_argument("--from", dest="source")
    p.add_argument("--out", required=True)
    a = p.parse_args(argv)
    if a.source:
        with open(a.source) as f:
            rows = [(int(r[0]), int(r[1]), float(r[2]), float(r[3])) for r in csv.reader(f) if r and r[0].isdigit()]
    elif a.bench and a.snapshots:
        rows = measure(a.bench, a.snapshots, a.pairs)
        if a.csv:
            with open(a.csv, "w") as f:
                f.write("games,pairs,ppg,interval\n")
                for r in rows:
                    f.write("%d,%d,%.4f,%.4f\n" % r)
    else:
        p.error("give --bench and --snapshots, or --from")
    pairs = rows[0][1] if rows else 0
    with open(a.out, "w") as f:
        f.write(svg(rows, "The coach in training: %d duplicate pairs a point, 95%% intervals" % pairs))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
