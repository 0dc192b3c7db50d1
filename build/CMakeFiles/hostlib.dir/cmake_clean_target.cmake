file(REMOVE_RECURSE
  "libhostlib.a"
)
