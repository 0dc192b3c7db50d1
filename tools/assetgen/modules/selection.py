"""The level map: the camera shutter "sounds/camera.mp3" of the photo screen and the
names the game asks for (layout "Selection/selection.csb", the sparkle
"particles/successSparkle_small.plist").
"""

from assetlib import sound
from assetlib.sound import Score
from modules import frame_sounds

DIR = "Selection/"
LAYOUT = DIR + "selection.csb"
SPARKLE = "particles/successSparkle_small.plist"


# =================================================================== sounds
def camera_shutter(work):
    """Shutter: a sharp click, the blades closing a beat later, and a short film wind."""
    click = sound.noise(work, 0.03, "whitenoise", ["highpass", "1800", "lowpass", "9000",
                                                   "fade", "l", "0", "0.03", "0.026"])
    thump = sound.noise(work, 0.05, "pinknoise", ["lowpass", "1500", "fade", "l", "0", "0.05", "0.045"])
    wind = sound.sweep(work, 0.16, 500, 900, "square", ["lowpass", "2500", "tremolo", "38", "90",
                                                       "fade", "q", "0.02", "0.16", "0.05"])
    s = (Score()
         .wav(0.0, click, 0.9).wav(0.004, thump, 0.6)
         .wav(0.085, click, 0.7).wav(0.09, thump, 0.4)
         .wav(0.2, wind, 0.18))
    return s.render(work, work.tmp("out"), tail=0.05, effects=frame_sounds.finish())


# ==================================================================== build
def build(out):
    out.job("sounds/camera.mp3", sound.sound_job(camera_shutter))

    out.require(LAYOUT, DIR + "boatAnim.csb", DIR + "car.csb", DIR + "treeAnimation.csb",
                *[f"{DIR}pigeon{k}.csb" for k in range(4)], DIR + "cloudsAnimation.csb",
                DIR + "fishAnimation.csb", SPARKLE, "sounds/ex_0.mp3", "sounds/ex_1.mp3",
                "sounds/camera.mp3", "selection.mp3", "sounds/selection.mp3", "bg.mp3", "home.png",
                "save.png", "black.png", "soundOn.png", "soundOff.png")
