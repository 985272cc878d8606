"""A short game in a real terminal: typed dice, the player's first turn, the computer's reply,
then ESC back to the command menu and Quit."""

import re

from harness import MENU, Session, binary, main


def test_first_turns_with_typed_dice_then_escape_to_the_menu():
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for("Select:  Play", timeout=30)
        s.start_typed_game()                 # the player's own dice, against DRAVELIN
        s.wait_for("Is it my () turn or your [] turn? ")
        s.send("m")
        s.wait_for("You Roll:  Double, Quit, or <AnyKey> to Roll")
        s.send("Space")
        s.wait_for("<> Your roll, using your dice:  First? ")
        s.type("3")
        s.wait_for("First? 3  Second? ")
        s.type("1")
        s.wait_for("Second? 1  All Ok? ")
        s.send("y")
        s.wait_for("You () have [3] [1] left, moving from high to low.")
        s.wait_for("Move from? ")
        s.type("13")
        s.send("Enter")
        s.wait_for("Move from? 13 To? ")
        s.type("10")
        s.send("Enter")
        s.wait_for("You () have [1] left, moving from high to low.")
        s.type("10")
        s.send("Enter")
        s.type("9")
        s.send("Enter")
        s.wait_for("All ok?  Y/N ")
        screen = s.screen()
        # The stone from 13 stands on the player's 9 point: its number on row 20, the stone
        # above it on row 18.
        labels = screen[20]
        col = labels.index(" 9")
        assert screen[18][col:col + 2] == "()", screen[18]
        s.send("y")

        s.wait_for("<> My roll, using your dice:  First? ")
        s.type("6")
        s.type("5")
        s.wait_for("All Ok? ")
        s.send("Enter")
        screen = s.wait_for(re.compile(r"I move( (\d+|Bar) to (\d+|Home),)* (\d+|Bar) to (\d+|Home)\."))
        assert "My Roll> [5] [6]" in screen, screen
        s.wait_for("You Roll:  Double, Quit, or <AnyKey> to Roll")

        s.send("Escape")
        s.wait_for("Ok.")
        s.wait_for("Select:  Play", timeout=10)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()



def arrange(s, moves):
    """Arrange mode: each (from, to) moves one stone by hand; Esc ends it.  The keys queue up
    and are read in order, so only the end is waited for."""
    s.send("a")
    s.wait_for("Move a Stone From? ")
    for source, target in moves:
        s.type(source)
        s.send("Enter")
        s.type(target)
        s.send("Enter")
    s.send("Escape")


def test_the_computers_double_question_stands_alone_after_all_ok():
    # A race the computer leads by far (the position of the recorded game
    # nessaly-retry-gammon): after the player's "All ok?" it doubles, and the answered
    # question must not stand on row 23 under its offer, where a second Y would accept the
    # cube unseen.
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=30)
        s.send("u")
        home = [("1", "home")] * 2 + [("12", "home")] * 5 + [("17", "16")] + \
            [("17", "home")] * 2 + [("19", "23")] + [("19", "home")] * 4
        arrange(s, home)
        s.wait_for(MENU)
        s.send("p")
        s.wait_for("(Hit any key to continue)", timeout=15)
        s.send("x")
        s.wait_for("Who will be your opponent?  (N, D, or K)")
        s.send("n")
        s.wait_for("turn or your [] turn? ")
        s.send("y")
        s.wait_for("First? ")
        s.type("26")
        s.wait_for("All Ok? ")
        s.send("y")
        s.wait_for("You Roll:  Double, Quit, or <AnyKey> to Roll", timeout=15)
        s.send("Space")
        s.wait_for("First? ")
        s.type("66")
        s.wait_for("All Ok? ")
        s.send("y")
        for source, target in (("24", "18"), ("24", "18"), ("18", "12"), ("18", "12")):
            s.wait_for(re.compile(r"Move from\? *$", re.M))
            s.type(source)
            s.send("Enter")
            s.type(target)
            s.send("Enter")
        s.wait_for("All ok?  Y/N ")
        s.send("y")
        s.wait_for("I double.  Will you accept the cube at 2 points?", timeout=15)
        rows = s.screen()
        assert rows[22].startswith("     I double.  Will you accept the cube at 2 points?"), \
            "\n".join(rows)
        assert rows[23].strip() == "", "row 23 under the offer: %r" % rows[23]
        s.send("y")
        s.wait_for("My roll, using your dice:  First? ")
        s.send("Escape")
        s.wait_for(MENU, timeout=15)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


main(globals())
