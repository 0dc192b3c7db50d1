#include "host/notice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace host {

namespace {

struct Glyph {
  char c;
  const char* rows[7];
};

// 5 x 7 capitals, digits and the punctuation of addresses and short messages.
constexpr Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};

const Glyph* glyph(char c) {
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kFont)
    if (g.c == up) return &g;
  return nullptr;  // a space, or a character the font lacks: left blank
}

constexpr int kAdvance = 6;  // glyph and one column of space, in font pixels

}  // namespace

int pixelTextWidth(const std::string& text, int cell) {
  return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * cell;
}

int drawPixelText(SDL_Renderer* r, const std::string& text, int x, int y, int cell) {
  int pen = x;
  for (char c : text) {
    if (const Glyph* g = glyph(c))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[row][col] == '#') {
            const SDL_Rect px{pen + col * cell, y + row * cell, cell, cell};
            SDL_RenderFillRect(r, &px);
          }
    pen += kAdvance * cell;
  }
  return pixelTextWidth(text, cell);
}

void Notice::show(std::string text, double now, bool flash) {
  text_ = std::move(text);
  from_ = now;
  until_ = now + kSeconds;
  flash_ = flash;
}

void Notice::draw(SDL_Renderer* r, int w, int h, float scale, double now) const {
  if (!r || !shown(now) || w <= 0 || h <= 0) return;
  SDL_BlendMode mode;
  SDL_GetRenderDrawBlendMode(r, &mode);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const double age = now - from_;
  if (flash_ && age < kFlashSeconds) {
    SDL_SetRenderDrawColor(r, 255, 255, 255, static_cast<Uint8>(200 * (1.0 - age / kFlashSeconds)));
    SDL_RenderFillRect(r, nullptr);
  }
  // Fades out over its last half second.
  const double left = until_ - now;
  const double fade = std::clamp(left / 0.5, 0.0, 1.0);
  // The largest cell at which the text fits 90 % of the width, at most 3 device pixels.
  const int cap = std::max(1, static_cast<int>(std::lround(3.0f * scale)));
  int cell = cap;
  while (cell > 1 && pixelTextWidth(text_, cell) > w * 9 / 10) --cell;
  const int tw = pixelTextWidth(text_, cell);
  const int pad = 4 * cell;
  const SDL_Rect box{(w - tw) / 2 - pad, h - 7 * cell - 2 * pad - h / 12, tw + 2 * pad, 7 * cell + 2 * pad};
  SDL_SetRenderDrawColor(r, 0x2b, 0x2b, 0x36, static_cast<Uint8>(220 * fade));
  SDL_RenderFillRect(r, &box);
  SDL_SetRenderDrawColor(r, 0xff, 0xf8, 0xea, static_cast<Uint8>(255 * fade));
  drawPixelText(r, text_, box.x + pad, box.y + pad, cell);
  SDL_SetRenderDrawBlendMode(r, mode);
}

}  // namespace host
