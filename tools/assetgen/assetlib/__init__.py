"""Building blocks shared by the asset modules: output tree, drawing, sound,
particle definitions and layout files."""
