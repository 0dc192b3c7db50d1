file(REMOVE_RECURSE
  "CMakeFiles/petal.dir/engine/files.cpp.o"
  "CMakeFiles/petal.dir/engine/files.cpp.o.d"
  "CMakeFiles/petal.dir/engine/trace.cpp.o"
  "CMakeFiles/petal.dir/engine/trace.cpp.o.d"
  "libpetal.a"
  "libpetal.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/petal.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
