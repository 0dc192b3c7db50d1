CMakeFiles/hostlib.dir/host/desktop_host.cpp.o: \
 /work/main/host/desktop_host.cpp /usr/include/stdc-predef.h
