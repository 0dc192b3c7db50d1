"""The level map: the camera shutter "sounds/camera.mp3" of the photo screen and the
names the game asks for (layout "Selection/selection.csb", the sparkle
"particles/successSparkle_small.plist").
"""


DIR = "Selection/"
LAYOUT = DIR + "selection.csb"
SPARKLE = "particles/successSparkle_small.plist"


# ==================================================================== build
def build(out):

    out.require(LAYOUT, DIR + "boatAnim.csb", DIR + "car.csb", DIR + "treeAnimation.csb",
                *[f"{DIR}pigeon{k}.csb" for k in range(4)], DIR + "cloudsAnimation.csb",
                DIR + "fishAnimation.csb", SPARKLE, "sounds/ex_0.mp3", "sounds/ex_1.mp3",
                "sounds/camera.mp3", "selection.mp3", "sounds/selection.mp3", "bg.mp3", "home.png",
                "save.png", "black.png", "soundOn.png", "soundOff.png")
