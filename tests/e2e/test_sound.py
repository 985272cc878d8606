"""When the real program brings its audio library in, read from /proc/PID/maps: with a device
that plays to a file (SDL's disk driver) on the first jingle (the menu's) and not before, and
where no sound can be heard never, with no thread beside the game's.  That Tone off loads
nothing either is the speaker's unit test (the first jingle comes before Tone can be
pressed)."""
import glob
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import MENU, QUESTION, Session, binary, in_parallel  # noqa: E402
from test_faults import to_move_from  # noqa: E402

AUDIO_LIBRARIES = re.compile(r"libSDL2|libasound|libpulse|libpipewire")
REVERSED = re.compile(r"^HOME", re.M)
UNREVERSED = re.compile(r"HOME $", re.M)


def mapped(pid):
    """The shared objects the process has mapped."""
    with open("/proc/%d/maps" % pid) as f:
        return sorted({line.split()[-1] for line in f if ".so" in line})


def audio_mapped(pid):
    return [name for name in mapped(pid) if AUDIO_LIBRARIES.search(name)]


def threads(pid):
    return len(os.listdir("/proc/%d/task" % pid))


def eventually(what, timeout=30):
    until = time.monotonic() + timeout
    while not what():
        if time.monotonic() > until:
            return False
        time.sleep(0.02)
    return True


def sounding(path):
    """Whether the file holds any sample that is not silence."""
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        return any(b != 0 for b in f.read())


def reverse(s, shows):
    s.send("r")                         # Reverse: the persona's jingle, where Tone allows it
    s.wait_for(shows)


def test_disk_driver_loads_sdl_on_the_first_jingle():
    audio = os.path.join(Session.emptydir(), "audio.raw")
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio}
    with Session(binary(), cwd=Session.dirwith({"dorvale6.doc": "manual\r\n"}), env=env) as s:
        s.wait_for(QUESTION, timeout=30)
        pid = s.pid()
        # The speaker used to load SDL 0.3 s into the run, tone or none: give it longer.
        time.sleep(1)
        assert audio_mapped(pid) == [], audio_mapped(pid)
        assert threads(pid) == 1, threads(pid)
        assert not os.path.exists(audio), "the device was opened before a tone"
        s.send("n")
        s.wait_for(MENU, timeout=30)     # the menu's jingle
        assert eventually(lambda: any("libSDL2" in n for n in mapped(pid))), mapped(pid)
        assert eventually(lambda: sounding(audio)), "the jingle was not written to the file"
        assert threads(pid) > 1
        s.send("q")
        assert s.wait_exit() == 0


def machine_without_sound():
    """Whether this machine itself has none of the sound devices, system sockets and ALSA
    configuration the game looks for (the rest comes from the environment, set below)."""
    found = (glob.glob("/dev/snd/pcmC*D*p") + glob.glob("/dev/dsp*") +
             glob.glob("/tmp/sndio/sock*") +
             [p for p in ("/run/pulse/native", "/var/run/pulse/native", "/etc/asound.conf")
              if os.path.exists(p)])
    return not found, found


def nothing_loaded(name, env):
    with Session(binary(), cwd=Session.emptydir(), env=env) as s:
        s.wait_for(MENU, timeout=30)
        pid = s.pid()
        before = mapped(pid)
        # Two jingles, and a game's story with its jingle and the chirps of two moves.
        reverse(s, REVERSED)
        reverse(s, UNREVERSED)
        to_move_from(s)
        s.type("8")
        s.send("Enter")
        s.type("5")
        s.send("Enter")
        s.wait_for("have [1] left")
        assert audio_mapped(pid) == [], "%s: %s" % (name, audio_mapped(pid))
        assert mapped(pid) == before, "%s: %s, then %s" % (name, before, mapped(pid))
        assert threads(pid) == 1, "%s: %d threads" % (name, threads(pid))
        s.signal(15)
        s.wait_exit()


def test_nothing_is_loaded_where_no_sound_can_be_heard():
    empty = Session.emptydir()
    cases = [("SDL's dummy driver", {"SDL_AUDIODRIVER": "dummy"})]
    without, found = machine_without_sound()
    if without:
        cases.append(("no device and no sound server", {
            "XDG_RUNTIME_DIR": empty, "HOME": empty, "XDG_CONFIG_HOME": None,
            "SDL_AUDIODRIVER": None, "PULSE_SERVER": None, "PULSE_RUNTIME_PATH": None,
            "PIPEWIRE_REMOTE": None, "PIPEWIRE_RUNTIME_DIR": None, "AUDIODEV": None,
            "AUDIODEVICE": None, "ALSA_CONFIG_PATH": None}))
    else:
        print("  (this machine has sound, %s: only the dummy driver is tried)" % found[0])
    in_parallel(cases, nothing_loaded)


def test_the_maths_library_comes_with_the_coach():
    """The coach's nets need expf, and the maths library that has it is loaded by their first
    evaluation, not mapped at every start for a coach that is off unless asked for."""
    maths = re.compile(r"/libm\.so")
    with Session(binary(), cwd=Session.emptydir(), env={"SDL_AUDIODRIVER": "dummy"}) as s:
        s.wait_for(MENU, timeout=30)
        pid = s.pid()
        assert not [n for n in mapped(pid) if maths.search(n)], mapped(pid)
        s.send("v")
        s.wait_for("The coach is on")
        to_move_from(s)
        assert not [n for n in mapped(pid) if maths.search(n)], mapped(pid)
        s.type("?")
        s.send("Enter")
        s.wait_for("The coach's play of this roll: ", timeout=20)
        assert [n for n in mapped(pid) if maths.search(n)], mapped(pid)
        s.signal(15)
        s.wait_exit()


if __name__ == "__main__":
    harness.main(globals())
