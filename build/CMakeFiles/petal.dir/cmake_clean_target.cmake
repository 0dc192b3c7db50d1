file(REMOVE_RECURSE
  "libpetal.a"
)
