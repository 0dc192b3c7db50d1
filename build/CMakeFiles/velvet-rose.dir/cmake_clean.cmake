file(REMOVE_RECURSE
  "CMakeFiles/velvet-rose.dir/host/main.cpp.o"
  "CMakeFiles/velvet-rose.dir/host/main.cpp.o.d"
  "velvet-rose"
  "velvet-rose.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/velvet-rose.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
