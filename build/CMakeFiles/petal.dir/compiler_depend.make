# Empty compiler generated dependencies file for petal.
# This may be replaced when dependencies are built.
