// The trace file: every line is a JSON object whatever bytes the traced texts hold.
#include <gtest/gtest.h>
#include <jansson.h>

#include <fstream>
#include <string>

#include "engine/trace.h"
#include "tests/support/test_support.h"

namespace {

// The text a JSON string literal stands for, or "<invalid>" when jansson refuses it.
std::string decoded(const std::string& literal) {
  json_error_t err;
  json_t* v = json_loads(literal.c_str(), JSON_DECODE_ANY | JSON_ALLOW_NUL, &err);
  if (!v || !json_is_string(v)) {
    json_decref(v);
    return "<invalid>";
  }
  std::string out(json_string_value(v), json_string_length(v));
  json_decref(v);
  return out;
}

const std::string kReplacement = "\xef\xbf\xbd";

TEST(JsonQuote, WellFormedTextIsKeptAndOtherBytesReplaced) {
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"plain ascii", "plain ascii"},
      {"quote \" backslash \\ tab \t nl \n", "quote \" backslash \\ tab \t nl \n"},
      {std::string("nul \0 and \x1f", 12), std::string("nul \0 and \x1f", 12)},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb9", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb9"},
      {"\xef\xbf\xbf \xf4\x8f\xbf\xbf", "\xef\xbf\xbf \xf4\x8f\xbf\xbf"},  // U+FFFF, U+10FFFF
      {"a\xff" "b", "a" + kReplacement + "b"},
      {"\x80", kReplacement},                                      // stray continuation byte
      {"\xc0\xaf", kReplacement + kReplacement},                   // overlong "/"
      {"\xe0\x80\xaf", kReplacement + kReplacement + kReplacement},  // overlong, 3 bytes
      {"\xed\xa0\x80", kReplacement + kReplacement + kReplacement},  // surrogate U+D800
      {"\xf4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // past U+10FFFF
      {"cut \xe2\x82", "cut " + kReplacement + kReplacement},      // sequence cut by the end
      {"\xe2\x82" "x", kReplacement + kReplacement + "x"},         // cut by an ASCII byte
      {"\xf5\xf8\xfe", kReplacement + kReplacement + kReplacement},
  };
  for (const Case& c : cases) EXPECT_EQ(decoded(petal::jsonQuote(c.text)), c.want) << petal::jsonQuote(c.text);
}

TEST(TraceFile, EveryLineParsesWhateverTheFieldsHold) {
  testsupport::TempDir dir;
  const std::string file = dir.path() + "/trace.jsonl";
  ASSERT_TRUE(petal::Trace::open(file));
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  petal::Trace::event("store", {{"key", "rulesMetaResponce"}, {"type", "text"}, {"value", everyByte}});
  petal::Trace::event("log", {{"text", std::string("feed \xc3(\xa0\xff")}});
  petal::Trace::event(std::string("odd\xfe" "kind"), {{std::string("k\x80"), 1}});
  petal::Trace::close();

  std::ifstream in(file);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    json_error_t err;
    json_t* v = json_loads(line.c_str(), JSON_ALLOW_NUL, &err);
    EXPECT_TRUE(v && json_is_object(v)) << err.text << ": " << line;
    json_decref(v);
  }
  EXPECT_EQ(lines, 3);
}

}  // namespace
