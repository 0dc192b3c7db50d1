"""The main menu: the names the game asks for (layout "mainPage/mainScene.csb", its
timelines, the groom "skeleton/boy/boySkeleton_0.csb", particles, voice lines).
"""


DIR = "mainPage/"
BOY = "skeleton/boy/"
LAYOUT = DIR + "mainScene.csb"


def build(out):
    out.require(LAYOUT, DIR + "titleAnimation.csb", DIR + "playBtnAnimation.csb", DIR + "flower.csb",
                DIR + "moreFunAnim.csb", DIR + "lampAnim.csb", BOY + "boySkeleton_0.csb",
                "particles/tinyExp.plist", "particles/starsExplosion.plist", "particles/playHeart.plist",
                "newStars.plist", "bg.mp3", "main-page/welcome.mp3", "expressions/girl-expressions (5).mp3",
                "sounds/selection.mp3", "black.png", "soundOn.png", "soundOff.png")
