// The promotion feeds come from a server we do not control: any text must parse
// without a crash or a read out of bounds, numbers and picture addresses must
// come out only in their safe forms, and a well-formed exit feed built from the
// input must always give back its ids and address.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promotion/PromotionFeeds.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool isWebAddress(const std::string& a) {
  if (a.empty()) return true;  // "no picture"
  auto lower = [&](std::size_t n) {
    std::string s = a.substr(0, n);
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  if (lower(7) != "http://" && lower(8) != "https://") return false;
  for (char c : a)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

// A piece of input made safe for one id or address slot: no separators, no markers.
std::string plain(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ',' && c != '<' && c != '>' && c != '|' && c != '=') out.push_back(c);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  ExitSlots e = parseExitFeed(text);
  PortraitFields p = parsePortraitFeed(text);
  for (const std::string& f : p.p) check(f.size() <= size);
  for (const std::string& s : e.e) check(s.size() <= size);
  check(isWebAddress(feedPictureAddress(e.e[13])));
  check(isWebAddress(feedPictureAddress(p.p[6])));
  check(isWebAddress(feedPictureAddress(p.p[8])));
  for (int i = 2; i <= 4; ++i) {
    int n = feedInt(p.p[i], -7);
    if (n != -7) check(feedInt(std::to_string(n), -8) == n);
  }
  feedInt(text, 0);

  // A well-formed exit feed from five pieces of the input, with any prefix and suffix.
  if (size >= 6) {
    std::string_view rest = text.substr(6);
    std::string pieces[7];
    std::size_t at = 0;
    for (int i = 0; i < 7; ++i) {
      std::size_t n = std::min<std::size_t>(data[i % 6] % 24, rest.size() - std::min(at, rest.size()));
      pieces[i] = plain(rest.substr(std::min(at, rest.size()), n));
      at += n;
    }
    std::string feed = pieces[5] + "<ids>" + pieces[0] + "," + pieces[1] + "," + pieces[2] + "," + pieces[3] +
                       "</ids><img>" + pieces[4] + "</img>" + pieces[6];
    ExitSlots w = parseExitFeed(feed);
    check(w.e[9] == pieces[0]);
    check(w.e[10] == pieces[1]);
    check(w.e[11] == pieces[2]);
    check(w.e[12] == pieces[3]);
    check(w.e[13] == pieces[4]);

    std::string portrait;
    for (int i = 0; i < 9; ++i) portrait += (i ? "|f=" : "f=") + pieces[i % 7];
    PortraitFields q = parsePortraitFeed(portrait);
    for (int i = 0; i < 9; ++i) check(q.p[i] == pieces[i % 7]);
  }
  return 0;
}
