# Empty dependencies file for hostlib.
# This may be replaced when dependencies are built.
