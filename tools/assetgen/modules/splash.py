"""The publisher's splash screen: the publisher jingle ("allPubSounds/kelvra.mp3")
and the names the game asks for (layout "splashPortKV.csb", its particles).
"""

from assetlib import sound
from assetlib.sound import Score

JINGLE = "sounds/allPubSounds/kelvra.mp3"


# ---------------------------------------------------------------------- sound
def jingle(work):
    """The publisher's jingle: a rising music-box motif over a soft chord."""
    s = Score()
    for i, n in enumerate(("E5", "G5", "B5", "E6", "D6", "B5")):
        s.note(i * 0.13, "musicbox", n, 0.6, 0.5)
    s.chord(0.8, "bell", ("E5", "G#5", "B5", "E6"), 1.6, 0.4, strum=0.03)
    s.chord(0.0, "pad", ("E3", "B3", "G#4"), 2.2, 0.2)
    return s.render(work, work.tmp("out"), tail=0.4, effects=["reverb", "35", "50", "70", "gain", "-n", "-2"])


def build(out):
    out.job(JINGLE, sound.sound_job(jingle))
    out.require("splashPortKV.csb", "particles/onPodium.plist", "particles/candy_0.plist",
                "allPubSounds/kelvra.mp3")
