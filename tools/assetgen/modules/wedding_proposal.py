"""Level 1, the wedding proposal: its sound effects and the names the game asks
for (pictures in art/weddingProposal/ and art/book3/proposalBook/).
"""

from assetlib import sound
from assetlib.sound import Score


# ================================================================ sounds
def book_open(work):
    """A soft whoosh of pages, a thump of the cover, a little harp."""
    whoosh = sound.noise(work, 0.45, "pinknoise", ["bandpass", "1800", "1.2q", "fade", "q", "0.15", "0.45", "0.25"])
    thump = sound.sweep(work, 0.18, 160, 70, effects=["fade", "l", "0", "0.18", "0.16"])
    s = Score().wav(0.0, whoosh, 0.6).wav(0.32, thump, 0.8)
    for i, n in enumerate(("G5", "C6", "E6", "G6")):
        s.note(0.4 + i * 0.05, "pluck", n, 0.8, 0.35)
    return s.render(work, work.tmp("out"), tail=0.2, effects=["reverb", "25", "50", "40", "gain", "-n", "-1"])


def page_turn(work):
    flip = sound.noise(work, 0.28, "whitenoise", ["highpass", "1500", "lowpass", "7000",
                                                  "fade", "q", "0.05", "0.28", "0.2", "tremolo", "22", "60"])
    return Score().wav(0.0, flip, 0.8).render(work, work.tmp("out"), tail=0.05, effects=["gain", "-n", "-2"])


def flower_touch(work):
    s = Score()
    for i, n in enumerate(("E6", "G6", "B6", "E7")):
        s.note(i * 0.045, "musicbox", n, 0.5, 0.55)
    s.note(0.0, "bell", "E5", 0.7, 0.3)
    return s.render(work, work.tmp("out"), tail=0.3, effects=["reverb", "30", "50", "50", "gain", "-n", "-1"])


def phone_button(work):
    s = Score().note(0.0, "sine", 1336, 0.09, 0.6).note(0.0, "sine", 770, 0.09, 0.6)
    s.note(0.14, "sine", 1477, 0.09, 0.6).note(0.14, "sine", 852, 0.09, 0.6)
    s.note(0.3, "musicbox", "A6", 0.3, 0.4)
    return s.render(work, work.tmp("out"), tail=0.1, effects=["gain", "-n", "-2"])


def she_got_flowers(work):
    """A sparkling cascade and a warm chord: the happy moment."""
    s = Score()
    for i, n in enumerate(("C7", "G6", "E6", "C6", "G5", "E6", "G6", "C7")):
        s.note(i * 0.06, "musicbox", n, 0.4, 0.35)
    s.chord(0.05, "pad", ("C4", "E4", "G4", "C5"), 1.8, 0.3)
    s.chord(0.5, "bell", ("C6", "E6", "G6"), 1.4, 0.4, strum=0.03)
    applause = sound.noise(work, 1.4, "pinknoise", ["bandpass", "2500", "0.8q", "tremolo", "13", "80",
                                                    "fade", "q", "0.2", "1.4", "0.6"])
    s.wav(0.2, applause, 0.25)
    return s.render(work, work.tmp("out"), tail=0.4, effects=["reverb", "35", "50", "70", "gain", "-n", "-1"])


EFFECTS = {
    "sounds/purposal-scene/book-open.mp3": book_open,
    "sounds/purposal-scene/page-turn.mp3": page_turn,
    "sounds/purposal-scene/flower-touch.mp3": flower_touch,
    "sounds/purposal-scene/press-on-cell-button.mp3": phone_button,
    "sounds/purposal-scene/when-she-got-flowers.mp3": she_got_flowers,
}

# the names the game asks for, as it spells them
GAME_SOUNDS = [
    "purposal-scene/speaking/start.mp3", "purposal-scene/popups (1).mp3", "purposal-scene/book-open.mp3",
    "purposal-scene/page-turn.mp3", "purposal-scene/speaking/when-see-wedding-pics.mp3",
    "popUpSounds/purposal-scene/popups (2).mp3", "selection.mp3", "purposal-scene/flower-touch.mp3",
    "purposal-scene/speaking/when-flower-done.mp3", "purposal-scene/popups (3).mp3",
    "purposal-scene/popups (4).mp3", "purposal-scene/speaking/when-girl-take-flowwer.mp3",
    "purposal-scene/when-she-got-flowers.mp3", "purposal-scene/press-on-cell-button.mp3",
    "purposal-scene/speaking/phone-popup-2.mp3", "purposal-scene/speaking/phone-popup.mp3",
    "purposal-scene/speaking/phone-popup-3.mp3", "completion.mp3",
]
GAME_LAYOUTS = [
    "weddingProposal/weddingProposal.csb", "book3/proposalBook.csb", "butterfly/butterflyMove1.csb",
    "butterfly/butterfly_0.csb", "butterfly/butterfly_1.csb", "weddingProposal/girlSitting.csb",
    "skeleton/girl/girlSkeleton_0.csb", "weddingProposal/poup/seeAlison.csb",
    "weddingProposal/poup/wantToMarry.csb", "weddingProposal/poup/willU.csb", "weddingProposal/poup/yesIWill.csb",
    "weddingProposal/book/bookAnimation.csb", "skeleton/boy/boySkeleton.csb", "weddingProposal/flowerMaking.csb",
]


# ================================================================ build
def build(out):
    for path, fn in EFFECTS.items():
        out.job(path, sound.sound_job(fn))
    out.require(*GAME_SOUNDS, *GAME_LAYOUTS, "particles/explosion.plist", "particles/tinyExp.plist",
                "hand-XS.png", "black.png", "home.png", "next_btn.png", "capture.png")
