/*
 * Turns a short message into filled squares near the bottom of the frame. Notice::show stores the
 * text and its times; Notice::draw checks them against the game time it is given, wraps the text
 * with wrapPixelText at smaller and smaller cell sizes until it fits, and passes the lines to
 * drawPixelText. That looks letters up in a constant table and fills one rectangle per lit font
 * pixel. Measuring, wrapping and drawing share one advance per byte, so the computed widths match
 * what is drawn.
 */
#include "host/notice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace host {

namespace {

// Rows run from top to bottom, and '#' marks a lit pixel. drawPixelText reads exactly five
// characters from each of the seven rows without looking for an end, so a shorter or missing row
// would be read out of bounds.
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

// The lookup raises the character to a capital first, so a letter must be stored in the table as a
// capital to be found. The cast to unsigned char is needed because toupper is undefined for
// negative values, which bytes beyond ASCII can have.
const Glyph* glyph(char c) {
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kFont)
    if (g.c == up) return &g;
  return nullptr;  // a space, or a character the font lacks: left blank
}

// The -1 in pixelTextWidth and the +1 in wrapPixelText both stand for the one empty column counted
// here; a wider gap means changing them too.
constexpr int kAdvance = 6;  // glyph and one column of space, in font pixels

}  // namespace

// The last glyph has no gap after it: two characters at cell 3 take (2 * 6 - 1) * 3 = 33 pixels,
// not 36.
int pixelTextWidth(const std::string& text, int cell) {
  return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * cell;
}

std::vector<std::string> wrapPixelText(const std::string& text, int width, int cell) {
  // The inverse of pixelTextWidth: 576 pixels at cell 3 are 192 font pixels, and (192 + 1) / 6
  // gives 32 characters, which need 191. At least one character is allowed however narrow the
  // width, since the cutting loop below would never end with zero. The cell must not be zero.
  const size_t perLine = static_cast<size_t>(std::max(1, (width / cell + 1) / kAdvance));
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end + 1;
    // The extra 1 is the space that would join the word to the line. With room for 5, "go
    // abcdefgh" first gives up "go", then the long word is cut to "abcde", and "fgh" stays open
    // for the words that follow.
    if (!line.empty() && line.size() + 1 + word.size() > perLine) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (line.size() > perLine) {  // a word longer than a line (an address) is cut
      lines.push_back(line.substr(0, perLine));
      line.erase(0, perLine);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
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
    // A byte without a glyph still moves the pen, as pixelTextWidth counts it too. A character of
    // several UTF-8 bytes therefore leaves several blanks.
    pen += kAdvance * cell;
  }
  return pixelTextWidth(text, cell);
}

// An empty text hides the notice at once and suppresses the flash as well, because shown() is then
// false and draw returns before either.
void Notice::show(std::string text, double now, bool flash) {
  text_ = std::move(text);
  from_ = now;
  until_ = now + kSeconds;
  flash_ = flash;
}

void Notice::draw(SDL_Renderer* r, int w, int h, float scale, double now) const {
  if (!r || !shown(now) || w <= 0 || h <= 0) return;
  SDL_BlendMode mode;
  // The blend mode is saved here and put back at the end, so later drawing by the caller is
  // unaffected. The draw colour is not restored.
  SDL_GetRenderDrawBlendMode(r, &mode);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const double age = now - from_;
  // The flash starts at alpha 200 and falls evenly, reaching 100 after 0.15 seconds. It covers the
  // whole target and is drawn first, so the message box stays on top of it.
  if (flash_ && age < kFlashSeconds) {
    SDL_SetRenderDrawColor(r, 255, 255, 255, static_cast<Uint8>(200 * (1.0 - age / kFlashSeconds)));
    SDL_RenderFillRect(r, nullptr);
  }
  // Fades out over its last half second.
  const double left = until_ - now;
  // With 0.25 seconds left this is 0.5, giving the box alpha 110 and the text 127; earlier than
  // the last half second the clamp holds it at 1.
  const double fade = std::clamp(left / 0.5, 0.0, 1.0);
  // The largest cell (at most 3 device pixels) at which the text takes two lines of
  // 90 % of the width or fewer; at the smallest, as many lines as it needs.
  const int cap = std::max(1, static_cast<int>(std::lround(3.0f * scale)));
  // At scale 1 on a frame 640 wide, a line holds 32 characters at cell 3, 48 at cell 2 and 96 at
  // cell 1. Shrinking stops at 1, as a zero cell would divide by zero in wrapPixelText.
  int cell = cap;
  std::vector<std::string> lines = wrapPixelText(text_, w * 9 / 10, cell);
  while (cell > 1 && lines.size() > 2) lines = wrapPixelText(text_, w * 9 / 10, --cell);
  int tw = 0;
  for (const auto& line : lines) tw = std::max(tw, pixelTextWidth(line, cell));
  const int pad = 4 * cell, lineH = 9 * cell;
  // A line is 7 rows plus 2 of spacing, and the last line needs no spacing: two lines at cell 3
  // take 2 * 27 - 6 = 48 pixels. The box bottom then lies h / 12 above the frame's lower edge.
  const int th = static_cast<int>(lines.size()) * lineH - 2 * cell;
  const SDL_Rect box{(w - tw) / 2 - pad, h - th - 2 * pad - h / 12, tw + 2 * pad, th + 2 * pad};
  SDL_SetRenderDrawColor(r, 0x2b, 0x2b, 0x36, static_cast<Uint8>(220 * fade));
  SDL_RenderFillRect(r, &box);
  SDL_SetRenderDrawColor(r, 0xff, 0xf8, 0xea, static_cast<Uint8>(255 * fade));
  for (size_t i = 0; i < lines.size(); ++i)
    drawPixelText(r, lines[i], (w - pixelTextWidth(lines[i], cell)) / 2, box.y + pad + static_cast<int>(i) * lineH, cell);
  SDL_SetRenderDrawBlendMode(r, mode);
}

}  // namespace host
