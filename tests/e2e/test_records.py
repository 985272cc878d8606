"""The records from the command line of the real binary: --stats prints the table of the match
files in the data folder (what does not read named on standard error), and --position starts
with a position ID arranged, or refuses what is none before the terminal is touched."""
import os
import subprocess

from harness import MENU, Session, binary, main

GAME = """ Game 1
 KORBUL : 0                     ann : 0
  1)                             31: 8/5 6/5
  2)  Doubles => 2                Drops
      Wins 1 point

"""


def test_stats_prints_the_table_of_the_records():
    d = Session.emptydir()
    records = os.path.join(d, "dorvale")
    os.makedirs(records)
    with open(os.path.join(records, "2026-01-01-100000-KORBUL.mat"), "w") as f:
        f.write("\n 0 point match\n\n" + GAME + GAME.replace("Game 1", "Game 2").replace("KORBUL : 0", "KORBUL : 1"))
    with open(os.path.join(records, "2026-01-02-100000-NESSALY.mat"), "w") as f:
        f.write("\n 0 point match\n\n Game 1\n NESSALY : 0    ann : 0\n  1) 31: 8/5 6/9\n")
    out = subprocess.run([binary(), "--stats"], env=dict(os.environ, XDG_DATA_HOME=d), stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, timeout=10)
    assert out.returncode == 0, out
    rows = [line.split() for line in out.stdout.splitlines()]
    assert rows[0][:4] == ["opponent", "games", "won", "lost"], out.stdout
    assert len(rows) == 2 and all(len(r) == len(rows[0]) for r in rows), out.stdout
    row = dict(zip(rows[0], rows[1]))
    assert (row["opponent"], row["games"], row["lost"], row["pointslost"], row["theydoubled"],
            row["youdropped"], row["yourrolls"], row["yourdice"]) == ("KORBUL", "2", "2", "2", "2", "2", "2", "8"), row
    assert out.stderr == "dorvale: 1 game in %s did not read and are not counted\n" % records, out.stderr


def test_position_starts_arranged_and_a_wrong_one_is_refused():
    # Two stones of each side on the bar, one of the computer's borne off.
    with Session(binary(), args=("--position", "sHPCATDgc/ABMA"), cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=30)
        rows = s.screen()
        assert [rows[5][38:40], rows[6][38:40], rows[7][38:40]] == ["[]", "[]", "\u2502\u2551"], rows
        assert [rows[16][38:40], rows[17][38:40], rows[18][38:40]] == ["()", "()", "\u2502\u2551"], rows
        assert rows[5][75:77] == "[]" and rows[6][75:77] == "  ", rows
        s.send("p")
        s.wait_for("(Hit any key to continue)", timeout=15)
        s.send("Space")
        s.wait_for("Who will be your opponent?")
        s.send("d")
        s.wait_for("turn or your [] turn? ")
    out = subprocess.run([binary(), "--position", "4HPwATDgc/AB"], stdin=subprocess.DEVNULL, capture_output=True,
                         text=True, timeout=10)
    assert out.returncode == 2, out
    assert out.stderr.splitlines()[0] == "dorvale: --position: a position ID has 14 characters", out.stderr


main(globals())
