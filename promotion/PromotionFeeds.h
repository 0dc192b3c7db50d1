// Parsers of the two promotion feeds, shared by the promotion object and the
// popups that build their tiles from the stored feed texts.
//
// Feeds come from a server we do not control: every function here takes any
// text (any length, any bytes) without reading past it, and never throws.
#pragma once
#include <string>
#include <string_view>

// The exit feed cut into its 14 slots. For "<ids>A,B,C,D</ids><img>U</img>":
// e[9] = A, e[10] = B, e[11] = C, e[12] = D, e[13] = U (the exit picture).
//
// The text is split at commas into at most 14 parts; a 15th part and everything
// after it is ignored (so a feed with more than 13 commas keeps its first 14
// parts). e[1] and e[2] are then copied to e[10] and e[11], and the marker cuts
// run as loops on strings, so repeated markers cost nothing but time:
// e[0] loses everything up to its last "<ids>" and becomes e[9]; e[12] takes
// what stood before the first "</ids>" of e[3] (left as split when e[3] has
// none); e[3] then drops through its last "</ids>" and its last "<img>"; e[13]
// takes the stretch of what is left between its last two "</img>" (before the
// only one; left as split when there is none).
struct ExitSlots {
  std::string e[14];
};
ExitSlots parseExitFeed(std::string_view text);

// The portrait feed's nine "|"-separated fields, each reduced to its value: the
// text after the field's last "=", or the whole field when it has no "=".
// Fields past the ninth are ignored; missing fields are empty. Values are not
// trimmed: p[0] == "on" is the switch test.
struct PortraitFields {
  std::string p[9];
};
PortraitFields parsePortraitFeed(std::string_view text);

// A decimal integer field (p[2] to p[4]): optional surrounding blanks (space,
// tab, CR, LF), an optional sign and at least one digit, nothing else, within
// 32 bits. Anything else (empty, "5s", "0x10", "1e3", out of range) gives
// `fallback`: the start value of the key it is stored under.
int feedInt(std::string_view value, int fallback);

// Start values of the keys the portrait feed sets, used for a non-number.
inline constexpr int kFeedUseCaseDefault = 2;
inline constexpr int kFeedLoadDefault = 5;
inline constexpr int kFeedShowDefault = 1;

// A picture address from a feed with surrounding blanks removed, or empty when
// it is not a web address by the engine's rule (petal::isWebUrl: http or https,
// a host, no spaces or control characters, no user name or password): such an
// address is never fetched and counts as no picture.
std::string feedPictureAddress(std::string_view value);
// Why a picture value that is not blank is not used, for the log: the refusal
// and the address with any user name and password taken out (left out when it
// does not parse at all); "" when the value is used or blank.
std::string feedPictureRefusal(std::string_view value);
