/*
 * Encodes an ARGB8888 surface as a PNG held in a string, with one of two bodies of encodePng
 * picked at compile time. Under Emscripten, SDL_image writes through a stream whose target is the
 * string. Elsewhere the pixels are scanned for transparency, the rows are split into up to four
 * slices, and each slice is deflated independently, the first on the calling thread and the others
 * on helpers. After the joins the pieces and their checksums are merged in row order into a single
 * IDAT chunk.
 */
#include "engine/png.h"

#include <SDL2/SDL.h>

#if defined(__EMSCRIPTEN__)
#include <SDL2/SDL_image.h>
#else
#include <zlib.h>

#include <algorithm>
#include <thread>
#include <vector>
#endif

namespace petal {

#if defined(__EMSCRIPTEN__)

namespace {
// An SDL stream that appends whatever is written to a string.
SDL_RWops* stringSink(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // Only the address is kept, so the string must outlive the stream.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* r) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: an encoder writes front to back.
    if (offset == 0 && whence != RW_SEEK_SET) return r->size(r);
    return SDL_SetError("cannot seek in a string stream");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(r->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* r) -> int {
    SDL_FreeRW(r);
    return 0;
  };
  return rw;
}

}  // namespace

// The page's build has neither zlib nor threads of its own: SDL_image encodes it.
bool encodePng(const SDL_Surface* surface, std::string& out) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  out.clear();
  SDL_RWops* sink = stringSink(out);
  if (!sink) return false;
  // The final 0 tells SDL_image not to close the stream, so the SDL_RWclose below frees it exactly
  // once, whether or not encoding worked.
  const bool ok = IMG_SavePNG_RW(const_cast<SDL_Surface*>(surface), sink, 0) == 0;
  SDL_RWclose(sink);
  return ok && !out.empty();
}

#else

namespace {

// Slices of rows compressed at once; each is a zlib stream ended on a byte boundary, so
// their concatenation is one deflate stream.
constexpr int kMaxSlices = 4;
constexpr int kRowsPerSlice = 64;  // smaller pictures are one slice

void putBig32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length field counts the data alone, while the CRC covers type and data, hence n + 4 bytes
// starting at `at`. With n = 0 the CRC is taken over the four type bytes.
void chunk(std::string& out, const char type[4], const unsigned char* data, size_t n) {
  putBig32(out, static_cast<uint32_t>(n));
  const size_t at = out.size();
  out.append(type, 4);
  if (n) out.append(reinterpret_cast<const char*>(data), n);
  putBig32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data() + at), static_cast<uInt>(n + 4))));
}

struct Slice {
  int firstRow = 0, rows = 0;
  std::vector<unsigned char> deflated;
  // Checksum of the uncompressed bytes; with rawSize it lets encodePng derive the checksum of the
  // whole picture without reading the rows again.
  uLong adler = 0;
  size_t rawSize = 0;
  bool ok = false;
};

// Filter byte 0 and the row's bytes (R, G, B[, A]) for every row of the slice, deflated raw.
void compressSlice(const SDL_Surface* s, bool alpha, bool last, Slice& slice) {
  const int bpp = alpha ? 4 : 3;
  // The extra 1 is the filter byte: 100 pixels take 301 bytes without alpha and 401 with it.
  const size_t rowBytes = 1 + static_cast<size_t>(s->w) * bpp;
  std::vector<unsigned char> raw(rowBytes * slice.rows);
  unsigned char* o = raw.data();
  for (int y = slice.firstRow; y < slice.firstRow + slice.rows; ++y) {
    const auto* px = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                       static_cast<ptrdiff_t>(y) * s->pitch);
    *o++ = 0;
    for (int x = 0; x < s->w; ++x) {
      const uint32_t c = px[x];
      *o++ = static_cast<unsigned char>(c >> 16);
      *o++ = static_cast<unsigned char>(c >> 8);
      *o++ = static_cast<unsigned char>(c);
      // Alpha is the top byte of the ARGB pixel but comes last in a PNG pixel.
      if (alpha) *o++ = static_cast<unsigned char>(c >> 24);
    }
  }
  slice.rawSize = raw.size();
  slice.adler = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
  z_stream z{};
  // Negative window bits give raw deflate with no zlib header or trailer, which is what lets
  // slices be joined; encodePng adds both once. An early return here leaves `ok` false.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  slice.deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = slice.deflated.data();
  z.avail_out = static_cast<uInt>(slice.deflated.size());
  const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  // Finishing reports Z_STREAM_END once all output is written. A sync flush reports only Z_OK, so
  // the input must also be used up.
  slice.ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
  slice.deflated.resize(z.total_out);
  deflateEnd(&z);
}

}  // namespace

bool encodePng(const SDL_Surface* s, std::string& file) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return false;
  bool alpha = false;
  for (int y = 0; y < s->h && !alpha; ++y) {
    const auto* px = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                       static_cast<ptrdiff_t>(y) * s->pitch);
    // ANDing a row keeps the top byte at 0xff only if every pixel is opaque: a single alpha of
    // 0x80 leaves at most 0x80. The outer loop stops at the first such row.
    uint32_t all = 0xffffffffu;
    for (int x = 0; x < s->w; ++x) all &= px[x];
    alpha = (all >> 24) != 0xff;
  }

  // 40 rows give 0, raised to 1 slice; 200 rows give 3; 1000 rows give 15, cut to 4.
  const int slices = std::clamp(s->h / kRowsPerSlice, 1, kMaxSlices);
  // Sized before any thread starts and not resized afterwards, so the references handed to the
  // helpers stay valid. Each thread writes only its own element.
  std::vector<Slice> parts(slices);
  for (int i = 0; i < slices; ++i) {
    // Each slice ends where the next begins, so rounding loses no row: 200 rows in 3 slices start
    // at 0, 66 and 133 and hold 66, 67 and 67.
    parts[i].firstRow = s->h * i / slices;
    parts[i].rows = s->h * (i + 1) / slices - parts[i].firstRow;
  }
  std::vector<std::thread> helpers;
  for (int i = 1; i < slices; ++i)
    helpers.emplace_back([&, i] { compressSlice(s, alpha, i == slices - 1, parts[i]); });
  compressSlice(s, alpha, slices == 1, parts[0]);
  for (auto& t : helpers) t.join();

  std::string idat("\x78\x01", 2);  // deflate, 32 KiB window, fastest
  uLong adler = adler32(0, nullptr, 0);
  for (const Slice& p : parts) {
    if (!p.ok) return false;
    idat.append(reinterpret_cast<const char*>(p.deflated.data()), p.deflated.size());
    // Combining depends on order and on the uncompressed length, so the parts must be taken top to
    // bottom.
    adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.rawSize));
  }
  putBig32(idat, static_cast<uint32_t>(adler));

  // The output is first touched here, so a failed slice leaves the caller's string as it was.
  file.assign("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBig32(header, static_cast<uint32_t>(s->w));
  putBig32(header, static_cast<uint32_t>(s->h));
  // Eight bits per sample, colour type 6 (RGBA) or 2 (RGB), then the standard compression and
  // filter methods and no interlacing.
  header.append({8, static_cast<char>(alpha ? 6 : 2), 0, 0, 0});
  auto bytes = [](const std::string& b) { return reinterpret_cast<const unsigned char*>(b.data()); };
  chunk(file, "IHDR", bytes(header), header.size());
  chunk(file, "IDAT", bytes(idat), idat.size());
  chunk(file, "IEND", nullptr, 0);
  return true;
}

#endif

}  // namespace petal
