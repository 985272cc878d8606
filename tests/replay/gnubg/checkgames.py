# Runs inside GNU Backgammon (gnubg -t -q -p checkgames.py) with recordgames' lines on standard
# input, imports every match file they name and holds each game against what our game went
# through: the games are all there, each roll is the player's and the dice ours, the position
# before each move is ours, the position after the last move is ours, and the score after each
# game is ours (what GNU Backgammon counts for the win times the cube our tied tosses doubled).  Prints "FAIL ..." for each disagreement and then "N games passed, N failed" to
# the real standard output; what gnubg prints itself goes to standard error.
import os
import sys

import gnubg

out = os.fdopen(os.dup(sys.stdout.fileno()), "w", buffering=1)
os.dup2(sys.stderr.fileno(), sys.stdout.fileno())

# Our gammons count with the cube in the middle too; a money session imports with the
# current setting.
for setting in ("set jacoby off", "set display off"):
    gnubg.command(setting)

SIDE = {"X": 1, "O": 2}   # gnubg's first player is the computer, the left column
passed = failed = 0


def fail(where, why):
    global failed
    failed += 1
    out.write("FAIL %s: %s\n" % (where, why))


def after(boardid, move):
    """The position after a move of the player on roll, as GNU Backgammon's ID for him."""
    board = [list(side) for side in gnubg.positionfromid(boardid)]
    mine, theirs = board[1], board[0]
    for frm, to in move:
        mine[frm - 1] -= 1
        if to <= 0:
            continue
        if theirs[24 - to] == 1:   # a blot of the other side on that point goes to its bar
            theirs[24 - to] = 0
            theirs[24] += 1
        mine[to - 1] += 1
    return gnubg.positionid((tuple(theirs), tuple(mine)))


# The games as our game played them, grouped by the match file they were written to.
games = {}     # file -> [(rolls, end)]
order = []
rolls = []
for line in sys.stdin:
    w = line.split()
    if not w:
        continue
    if w[0] == "SCRIPT":
        rolls = []
    elif w[0] == "ROLL":
        rolls.append((int(w[1]), sorted((int(w[2]), int(w[3]))), w[4]))
    elif w[0] in ("SKIP", "NEW"):
        rolls = []
    elif w[0] == "END":
        path = w[1]
        if path not in games:
            games[path] = []
            order.append(path)
        end = {"winner": int(w[2]), "points": int(w[3]), "startcube": int(w[4]), "score": (int(w[5]), int(w[6])),
               "final": {1: w[7], 2: w[8]}, "crawford": w[9] == "1"}
        games[path].append((rolls, end))
        rolls = []

for path in order:
    gnubg.command('import mat "%s"' % path)
    match = gnubg.match(0, 1, 0, 0)
    length = match["match-info"]["match-length"]
    imported = match["games"]
    ours = games[path]
    name = os.path.basename(path)
    if len(imported) != len(ours):
        fail(name, "%d games read, %d written" % (len(imported), len(ours)))
        continue
    for number, (game, (ourrolls, end)) in enumerate(zip(imported, ours), 1):
        where = "%s game %d" % (name, number)
        wrong = []
        played = [a for a in game["game"] if a["action"] in ("move", "set")]
        if len(played) != len(ourrolls):
            wrong.append("%d rolls read, %d played" % (len(played), len(ourrolls)))
        for k, (action, (side, dice, boardid)) in enumerate(zip(played, ourrolls), 1):
            if SIDE[action["player"]] != side or sorted(action["dice"]) != dice:
                wrong.append("roll %d is %s %r, not side %d %r" % (k, action["player"], action["dice"], side, dice))
            elif action["action"] == "move" and action["board"] != boardid:
                wrong.append("roll %d is played from %s, not %s" % (k, action["board"], boardid))
        moves = [a for a in played if a["action"] == "move"]
        if moves:
            last = moves[-1]
            final = after(last["board"], last["move"])
            if final != end["final"][SIDE[last["player"]]]:
                wrong.append("the last move leaves %s, not %s" % (final, end["final"][SIDE[last["player"]]]))
        info = game["info"]
        # The file does not say which game is the Crawford game: the importer works it out from
        # the scores, and must find the one that our game played without the cube.
        if length > 0 and bool(info.get("crawford")) != end["crawford"]:
            wrong.append("read as %sthe Crawford game" % ("" if info.get("crawford") else "not "))
        score = [info["score-X"], info["score-O"]]
        winner = SIDE.get(info["winner"])
        if winner != end["winner"]:
            wrong.append("won by %s, not side %d" % (info["winner"], end["winner"]))
        elif not (info["resigned"] and end["startcube"] > 1):
            # A tied opening toss doubles our cube in the middle, which the format cannot say:
            # GNU Backgammon plays the game for the stake without it.  A game given up ends on
            # the points the file says, which are ours; but with the cube doubled so those
            # are more than a resignation can offer on its cube, and it cannot be held to them.
            score[winner - 1] += info["points-won"] * (1 if info["resigned"] else end["startcube"])
            if length > 0:
                score = [min(s, length) for s in score]
            if tuple(score) != end["score"]:
                wrong.append("the score after it is %r, not %r" % (tuple(score), end["score"]))
        if wrong:
            fail(where + (" (our cube started at %d)" % end["startcube"] if end["startcube"] > 1 else ""), "; ".join(wrong))
        else:
            passed += 1

out.write("%d games passed, %d failed\n" % (passed, failed))
