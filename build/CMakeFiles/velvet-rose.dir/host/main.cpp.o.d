CMakeFiles/velvet-rose.dir/host/main.cpp.o: /work/main/host/main.cpp \
 /usr/include/stdc-predef.h
