# Runs inside GNU Backgammon (gnubg -t -q -p checkids.py) with idtable's rows on standard
# input, and holds each row against GNU Backgammon's own encoding:
#
#   P rows: the ID gnubg makes of the listed stones must be ours, and the stones gnubg reads
#           from our ID must be the listed ones;
#   M rows: gnubg set to our match ID must show that same ID, and hold the listed cube, score,
#           dice and turn.
#
# Prints "FAIL ..." for each row that disagrees and then "N passed, N failed" to the real
# standard output; what gnubg prints itself goes to standard error.
import os
import sys

import gnubg

out = os.fdopen(os.dup(sys.stdout.fileno()), "w", buffering=1)
os.dup2(sys.stderr.fileno(), sys.stdout.fileno())

for setting in ("set player 0 human", "set player 1 human", "set display off", "new session"):
    gnubg.command(setting)

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
passed = failed = 0


def fail(why):
    global failed
    failed += 1
    out.write("FAIL " + why + "\n")


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "P":
        ours = words[1]
        counts = [int(w) for w in words[3:]]
        board = (tuple(counts[:25]), tuple(counts[25:]))
        theirs = gnubg.positionid(board)
        back = gnubg.positionfromid(ours)
        if theirs != ours:
            fail("position %s: gnubg's ID of the stones is %s" % (ours, theirs))
        elif tuple(tuple(s) for s in back) != board:
            fail("position %s: gnubg reads %r, not %r" % (ours, back, board))
        else:
            passed += 1
    elif words[0] == "M":
        ours = words[1]
        (cube, owner, onroll, crawford, state, turn, doubled, resigned,
         die1, die2, length, score0, score1) = (int(w) for w in words[2:])
        if doubled:
            # gnubg drops a pending double when it is set from an ID: its own encoding of the
            # state must be ours instead (its scripting sets a bit past the 66 of the fields).
            ci = gnubg.cubeinfo(cube, owner, onroll, length, (score0, score1), crawford, 0)
            pi = gnubg.posinfo(turn, resigned, doubled, state, (die1, die2))
            theirs = gnubg.matchid(ci, pi)
            if theirs[:11] != ours[:11] or (ALPHABET.index(theirs[11]) & ~4) != ALPHABET.index(ours[11]):
                fail("match %s: gnubg's ID of the state is %s" % (ours, theirs))
            else:
                passed += 1
            continue
        gnubg.command("set matchid " + ours)
        shown = gnubg.matchid()
        ci, pi = gnubg.cubeinfo(), gnubg.posinfo()
        want_ci = {"cube": cube, "cubeowner": owner, "matchto": length, "score": (score0, score1),
                   "crawford": crawford}
        # gnubg holds the larger die first.
        want_pi = {"dice": (max(die1, die2), min(die1, die2)), "turn": turn, "doubled": doubled, "gamestate": state}
        got_ci = {k: ci[k] for k in want_ci}
        got_pi = {k: pi[k] for k in want_pi}
        # gnubg's own turn and dice owner: the cube information's 'move' is the player on roll.
        if shown != ours:
            fail("match %s: gnubg shows %s" % (ours, shown))
        elif got_ci != want_ci or got_pi != want_pi or ci["move"] != onroll:
            fail("match %s: gnubg holds %r %r (on roll %r), not %r %r (on roll %r)"
                 % (ours, got_ci, got_pi, ci["move"], want_ci, want_pi, onroll))
        else:
            passed += 1
    else:
        fail("unknown row " + line.strip())

out.write("%d passed, %d failed\n" % (passed, failed))
