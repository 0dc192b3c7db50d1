// PNG files of drawn frames (shots and captures), written fast: unfiltered rows, zlib's
// fastest level, the rows compressed in slices on a few threads, RGB when nothing is
// transparent. Any PNG reader takes them.
#pragma once
#include <string>

struct SDL_Surface;

namespace petal {

// An ARGB8888 surface as the bytes of a PNG file, into `out`. False when the surface is of
// another format or cannot be encoded.
bool encodePng(const SDL_Surface* surface, std::string& out);

}  // namespace petal
