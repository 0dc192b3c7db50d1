# Empty compiler generated dependencies file for velvet-rose.
# This may be replaced when dependencies are built.
