// What the engine asks of the platform it runs on: opening addresses.
#pragma once
#include <string>

namespace petal {

// Asks the platform to open an address (traced). In a window, web addresses open in the
// desktop's browser; other schemes (store pages) are only traced.
void openUrl(const std::string& url);
// Whether openUrl may start the desktop's browser (window mode only).
void setBrowserAllowed(bool on);

}  // namespace petal
