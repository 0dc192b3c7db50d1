file(REMOVE_RECURSE
  "CMakeFiles/hostlib.dir/host/desktop_host.cpp.o"
  "CMakeFiles/hostlib.dir/host/desktop_host.cpp.o.d"
  "libhostlib.a"
  "libhostlib.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/hostlib.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
