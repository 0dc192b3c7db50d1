// The gate downloaded pictures pass: PNG by signature, the header read and the
// size capped before any decoding, then a decode.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/picture_gate.h"
#include "tests/support/test_support.h"

namespace {

using petal::kMaxPictureSide;
using petal::pictureRefusal;
using petal::pngHeaderRefusal;

// A real PNG of w x h pixels, as the encoder writes it.
std::string encodedPng(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0xff000000u | (x * 7919u + y * 104729u);
  std::string out(static_cast<std::size_t>(w) * h * 4 + 4096, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const bool ok = IMG_SavePNG_RW(s, rw, 0) == 0;
  out.resize(ok ? static_cast<std::size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

void put32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

// `png` with its header's width and height, depth and colour type replaced.
std::string withHeader(std::string png, std::uint32_t w, std::uint32_t h, int depth = -1, int colour = -1) {
  put32(png, 16, w);
  put32(png, 20, h);
  if (depth >= 0) png[24] = static_cast<char>(depth);
  if (colour >= 0) png[25] = static_cast<char>(colour);
  return png;
}

TEST(PictureGate, HeaderDecidesBeforeAnyDecoding) {
  const std::string png = encodedPng(16, 8);
  ASSERT_GT(png.size(), 33u);
  struct Case {
    const char* name;
    std::string bytes;
    std::string refusal;
  };
  const std::string tooLarge = "picture of 30000 x 30000 pixels is larger than 2048 x 2048";
  const Case cases[] = {
      {"empty", "", "not a PNG picture"},
      {"text", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "not a PNG picture"},
      {"jpeg", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) + std::string(40, '\0'), "not a PNG picture"},
      {"gif", "GIF89a\x01\x00\x01\x00" + std::string(40, '\0'), "not a PNG picture"},
      {"signature only", png.substr(0, 8), "PNG picture cut short"},
      {"header cut", png.substr(0, 30), "PNG picture cut short"},
      {"another first chunk", [&] { std::string b = png; b[12] = 'I'; b[13] = 'D'; b[14] = 'A'; b[15] = 'T'; return b; }(),
       "PNG picture without its header"},
      {"header of another length", [&] { std::string b = png; put32(b, 8, 14); return b; }(),
       "PNG picture without its header"},
      {"zero width", withHeader(png, 0, 8), "PNG picture with a damaged header"},
      {"zero height", withHeader(png, 16, 0), "PNG picture with a damaged header"},
      {"RGB at 4 bits", withHeader(png, 16, 8, 4, 2), "PNG picture with a damaged header"},
      {"colour type 5", withHeader(png, 16, 8, 8, 5), "PNG picture with a damaged header"},
      {"30000 x 30000", withHeader(png, 30000, 30000), tooLarge},
      {"4 G x 4 G", withHeader(png, 0xffffffffu, 0xffffffffu), "picture of 4294967295 x 4294967295 pixels is larger than 2048 x 2048"},
      {"one too wide", withHeader(png, kMaxPictureSide + 1, 1), "picture of 2049 x 1 pixels is larger than 2048 x 2048"},
      {"one too high", withHeader(png, 1, kMaxPictureSide + 1), "picture of 1 x 2049 pixels is larger than 2048 x 2048"},
      {"largest", withHeader(png, kMaxPictureSide, kMaxPictureSide), ""},
      {"the real one", png, ""},
  };
  for (const Case& c : cases) {
    petal::PngSize size;
    EXPECT_EQ(pngHeaderRefusal(c.bytes, &size), c.refusal) << c.name;
    if (c.refusal.empty()) {
      EXPECT_GT(size.width * size.height, 0u) << c.name;
    }
  }
}

TEST(PictureGate, AcceptedOnlyWhenTheWholePictureDecodes) {
  const std::string png = encodedPng(64, 48);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(pictureRefusal(png), "");
  EXPECT_EQ(pictureRefusal(encodedPng(static_cast<int>(kMaxPictureSide), 2)), "");
  // A header that passes, and then no whole picture behind it.
  EXPECT_EQ(pictureRefusal(png.substr(0, 60)), "PNG picture does not decode");
  EXPECT_EQ(pictureRefusal(png.substr(0, png.size() / 2)), "PNG picture does not decode");
  // A header that lies about the size of the stream behind it.
  EXPECT_NE(pictureRefusal(withHeader(png, 2048, 2048)), "");
  EXPECT_EQ(pictureRefusal(withHeader(png, 3000, 3000)), "picture of 3000 x 3000 pixels is larger than 2048 x 2048");
}

// `png` with a chunk of `type` declaring `length` data bytes put after the header; only
// its first `carried` data bytes (and no CRC) are there when it runs past the end.
std::string withChunkAfterHeader(const std::string& png, const char* type, std::uint32_t length,
                                 std::uint32_t carried) {
  std::string chunk(8, '\0');
  put32(chunk, 0, length);
  chunk.replace(4, 4, type, 4);
  chunk += std::string(carried, '\x11');
  return png.substr(0, 33) + chunk + png.substr(33);
}

// A downloaded file is whole: every chunk must end inside it, and it must end with IEND.
// The decoder reads past the end as if the bytes were there, so a chunk that claims a
// gigabyte in a small file had it checksum a gigabyte (over 20 s with the sanitizers).
TEST(PictureGate, ChunksEndInsideTheFile) {
  const std::string png = encodedPng(16, 16);
  ASSERT_FALSE(png.empty());
  ASSERT_EQ(png.compare(png.size() - 8, 4, "IEND"), 0);
  const struct {
    const char* what;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"a chunk claiming a gigabyte", withChunkAfterHeader(png, "bKGD", 1u << 30, 120), false},
      {"a chunk claiming the largest length", withChunkAfterHeader(png, "tEXt", 0x7fffffffu, 3), false},
      {"a length beyond the largest", withChunkAfterHeader(png, "tEXt", 0xfffffff0u, 3), false},
      {"no IEND", png.substr(0, png.size() - 12), false},
      {"bytes after IEND", png + "trailing", true},
  };
  for (const auto& c : cases) {
    if (c.accepted)
      EXPECT_EQ(pictureRefusal(c.bytes), "") << c.what;
    else
      EXPECT_EQ(pictureRefusal(c.bytes), "PNG picture does not decode") << c.what;
  }
}

TEST(PictureGate, FilesAreReadWhole) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/p.png";
  EXPECT_EQ(petal::pictureFileRefusal(path), "cannot read " + path);
  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const std::string png = encodedPng(5, 5);
  SDL_RWwrite(out, png.data(), 1, png.size());
  SDL_RWclose(out);
  EXPECT_EQ(petal::pictureFileRefusal(path), "");
}

}  // namespace
