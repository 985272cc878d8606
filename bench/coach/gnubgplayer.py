# Runs inside GNU Backgammon (gnubg -t -q -p gnubgplayer.py) and chooses its moves for the
# coach's benchmark, one request a line on standard input, for as long as requests come:
#
#     move POSITIONID D1 D2   ->  "move F1 T1 F2 T2 ..." (the mover's numbering: 25 the bar,
#                                 0 off; nothing after "move" when the roll cannot be played)
#     id POSITIONID           ->  "id ID" as GNU Backgammon prints the position back
#
# The player on roll is the one listed last in the ID.  Moves are chosen at 0-ply, cubeless,
# for money without the Jacoby rule, with GNU Backgammon's own pruning as its defaults have it.
# Everything GNU Backgammon prints itself goes to standard error, so that standard output
# carries only the answers.
import os
import sys

import gnubg

answers = os.fdopen(os.dup(sys.stdout.fileno()), "w", buffering=1)
os.dup2(sys.stderr.fileno(), sys.stdout.fileno())

for setting in ("set threads 1", "set jacoby off", "set player 0 human", "set player 1 human",
                "set display off", "new session"):
    gnubg.command(setting)
cube = gnubg.cubeinfo(1, -1, 0, 0, (0, 0), 0, 0)
zeroply = gnubg.evalcontext(0, 0, 1, 1, 0.0)

for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    try:
        if words[0] == "move" and len(words) == 4:
            board = gnubg.positionfromid(words[1])
            gnubg.command("set dice %d %d" % (int(words[2]), int(words[3])))
            move = gnubg.findbestmove(board, cube, zeroply)
            answers.write("move " + " ".join(str(x) for x in move) + "\n")
        elif words[0] == "id" and len(words) == 2:
            answers.write("id " + gnubg.positionid(gnubg.positionfromid(words[1])) + "\n")
        else:
            answers.write("error unknown request\n")
    except Exception as e:  # the benchmark stops on any answer it does not expect
        answers.write("error %s\n" % str(e).replace("\n", " "))
