// The one rule for an address the engine fetches (HTTP client, downloader) or
// hands to the desktop's browser, checked with libcurl's own URL parser, so what
// is checked is what is fetched.
#pragma once
#include <string>
#include <string_view>

namespace petal {

// Why `url` is not a web address the engine uses, or "" when it is one: an
// absolute http:// or https:// address (scheme in any case) written with its
// two slashes and a host, that libcurl parses (no spaces or control characters,
// a valid port), and without a user name, password or login options: an
// address from outside has no reason to carry credentials, and they would be
// sent and traced.
std::string webUrlRefusal(std::string_view url);
inline bool isWebUrl(std::string_view url) { return webUrlRefusal(url).empty(); }

// The address with its user name, password and login options taken out, for
// logs; "" when libcurl cannot parse it (its text is then not shown at all).
std::string urlWithoutCredentials(std::string_view url);

}  // namespace petal
