// Shots and captures as PNG files: SDL_image reads back exactly the pixels written, for
// opaque frames (written as RGB) and transparent ones (RGBA), of sizes that give one
// slice or several; every chunk's CRC and the pixel stream's own checksum hold.
#include "engine/png.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

uint32_t big32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<unsigned char>(b[at + 3]);
}

// Noise-like colours (so compression has work), and alpha that is opaque or varies.
SDL_Surface* frame(int w, int h, bool transparent) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
      uint32_t a = transparent ? (x + y) & 0xff : 0xff;
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | (v & 0xffffff);
    }
  return s;
}

TEST(Png, ReadsBackExactlyAndEveryChecksumHolds) {
  struct Case {
    int w, h;
    bool transparent;
    uint8_t colourType;
  } cases[] = {
      {640, 960, false, 2}, {640, 960, true, 6}, {7, 3, false, 2}, {33, 129, true, 6}, {1, 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.transparent ? " transparent" : " opaque"));
    SDL_Surface* src = frame(c.w, c.h, c.transparent);
    std::string b;
    ASSERT_TRUE(petal::encodePng(src, b));

    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* back = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(back->w, c.w);
    ASSERT_EQ(back->h, c.h);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        wrong += static_cast<uint32_t*>(back->pixels)[y * back->pitch / 4 + x] !=
                 static_cast<uint32_t*>(src->pixels)[y * src->pitch / 4 + x];
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(back);
    SDL_FreeSurface(src);

    // Chunk by chunk: lengths, CRCs, then the pixel stream inflated with its checksum checked.
    ASSERT_EQ(b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
    std::string idat, types;
    for (size_t at = 8; at + 12 <= b.size();) {
      const uint32_t n = big32(b, at);
      ASSERT_LE(at + 12 + n, b.size());
      const std::string type = b.substr(at + 4, 4);
      types += type + " ";
      EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), n + 4), big32(b, at + 8 + n)) << type;
      if (type == "IHDR") {
        EXPECT_EQ(static_cast<uint8_t>(b[at + 8 + 9]), c.colourType);
      }
      if (type == "IDAT") idat += b.substr(at + 8, n);
      at += 12 + n;
    }
    EXPECT_EQ(types, "IHDR IDAT IEND ");
    const size_t rowBytes = 1 + static_cast<size_t>(c.w) * (c.transparent ? 4 : 3);
    std::vector<Bytef> pixels(rowBytes * c.h + 1);
    uLongf got = pixels.size();
    EXPECT_EQ(uncompress(pixels.data(), &got, reinterpret_cast<const Bytef*>(idat.data()), idat.size()), Z_OK);
    EXPECT_EQ(got, rowBytes * c.h);
  }
}

TEST(Png, RefusesOtherFormats) {
  SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
  std::string out;
  EXPECT_FALSE(petal::encodePng(abgr, out));
  SDL_FreeSurface(abgr);
}

}  // namespace
