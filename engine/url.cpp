// The web-address rule, checked by the parser of the backend that fetches:
// libcurl's URL API natively, the page's URL parser in the browser (fetch).
#include "engine/url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#else
#include <curl/curl.h>

#include <memory>
#endif

namespace petal {

namespace {

// What the fetching backend's parser makes of an address.
struct Parsed {
  bool ok = false;           // it parses at all
  std::string scheme;        // lower case
  bool host = false;         // it names a host
  bool credentials = false;  // user name, password or login options
  std::string shown;         // the address without credentials
};

#ifdef __EMSCRIPTEN__

// "scheme|host?|credentials?|address without credentials", or null when it does not parse.
EM_JS(char*, vr_parse_url, (const char* text), {
  try {
    var u = new URL(UTF8ToString(text));
    var credentials = u.username !== "" || u.password !== "";
    u.username = "";
    u.password = "";
    return stringToNewUTF8(u.protocol.replace(":", "").toLowerCase() + "|" + (u.hostname ? 1 : 0) + "|" +
                           (credentials ? 1 : 0) + "|" + u.href);
  } catch (e) {
    return 0;
  }
});

Parsed parse(const std::string& text) {
  Parsed p;
  char* raw = vr_parse_url(text.c_str());
  if (!raw) return p;
  std::string s(raw);
  std::free(raw);
  const std::size_t a = s.find('|'), b = s.find('|', a + 1), c = s.find('|', b + 1);
  if (c == std::string::npos) return p;
  p.ok = true;
  p.scheme = s.substr(0, a);
  p.host = s.substr(a + 1, b - a - 1) == "1";
  p.credentials = s.substr(b + 1, c - b - 1) == "1";
  p.shown = s.substr(c + 1);
  return p;
}

#else

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

bool hasPart(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  const bool present = curl_url_get(u, part, &value, 0) == CURLUE_OK;
  curl_free(value);
  return present;
}

std::string part(CURLU* u, CURLUPart which) {
  char* value = nullptr;
  std::string out;
  if (curl_url_get(u, which, &value, 0) == CURLUE_OK && value) out = value;
  curl_free(value);
  return out;
}

Parsed parse(const std::string& text) {
  Parsed p;
  std::unique_ptr<CURLU, UrlFree> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return p;
  p.ok = true;
  p.scheme = part(u.get(), CURLUPART_SCHEME);
  p.host = hasPart(u.get(), CURLUPART_HOST);
  p.credentials =
      hasPart(u.get(), CURLUPART_USER) || hasPart(u.get(), CURLUPART_PASSWORD) || hasPart(u.get(), CURLUPART_OPTIONS);
  for (CURLUPart which : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS}) curl_url_set(u.get(), which, nullptr, 0);
  p.shown = part(u.get(), CURLUPART_URL);
  return p;
}

#endif

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Where the host part starts in an address written "http://" or "https://" (any
// case), 0 otherwise. Parsers also read "http:/h" and "http:///h" as http://h/;
// only the plain form is ours.
std::size_t hostStart(std::string_view url) {
  std::size_t at = 0;
  if (lowered(url.substr(0, 7)) == "http://") {
    at = 7;
  } else if (lowered(url.substr(0, 8)) == "https://") {
    at = 8;
  } else {
    return 0;
  }
  return url.size() > at && url[at] != '/' && url[at] != '\\' ? at : 0;
}

bool hasBlankOrControl(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return true;
  }
  return false;
}

// An "@" before the path, even with an empty name: some parsers keep no user then.
bool authorityHasAt(std::string_view url, std::size_t host) {
  const std::size_t end = url.find_first_of("/?#", host);
  return url.substr(host, end == std::string_view::npos ? std::string_view::npos : end - host).find('@') !=
         std::string_view::npos;
}

}  // namespace

std::string webUrlRefusal(std::string_view url) {
  const char* notWeb = "not an http or https address";
  const std::size_t host = hostStart(url);
  if (host == 0 || hasBlankOrControl(url)) return notWeb;
  const Parsed p = parse(std::string(url));
  if (!p.ok || (p.scheme != "http" && p.scheme != "https") || !p.host) return notWeb;
  if (p.credentials || authorityHasAt(url, host)) return "address carries a user name or password";
  return {};
}

std::string urlWithoutCredentials(std::string_view url) {
  if (hasBlankOrControl(url)) return {};
  const Parsed p = parse(std::string(url));
  return p.ok ? p.shown : std::string();
}

}  // namespace petal
