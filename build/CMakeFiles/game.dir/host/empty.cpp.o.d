CMakeFiles/game.dir/host/empty.cpp.o: /work/main/host/empty.cpp \
 /usr/include/stdc-predef.h
