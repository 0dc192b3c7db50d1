// What the engine asks of the platform it runs on: opening addresses, handing a
// file to the user, making writes last, and time for the platform's own work.
// Natively most of these are small; in the browser they go to the page.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace petal {

// Asks the platform to open an address (traced). In a window, web addresses (isWebUrl,
// engine/url.h) open in the desktop's browser (or a new tab of the page's); anything else
// (store pages) is only traced.
void openUrl(const std::string& url);
// Whether openUrl may start the desktop's browser (window mode only).
void setBrowserAllowed(bool on);
// Where the browser is allowed, called (on the caller's thread) with each address
// openUrl cannot open there (store pages), so the host can tell the player. Empty: none.
void setUnopenedUrlHandler(std::function<void(const std::string&)> handler);

// Offers the file at `path` to the user as a download named `name`, where the
// platform has downloads (the browser). False where it has none, or the file is unreadable.
bool offerDownload(const std::string& path, const std::string& name);

// Called after each committed write to the writable folder: where files live in
// memory first (the browser), they are copied to durable storage. Natively the
// write is already durable.
void persistWrites();

// Host code only: gives the platform about `seconds` of wall-clock time for its
// own work (the network, the page's events) before returning.
void waitWallClock(double seconds);
// Host code only: a frame is done; the page gets to show it and run its events
// (natively nothing).
void frameDone();

// False where the engine has one thread only (the browser build): work meant for
// worker threads is then done at once on the calling thread.
bool workerThreadsAvailable();

// Where assets arrive in parts (the browser's packs), brings in the part that
// holds `path` (a path under the asset root). True if new files arrived.
bool fetchAssetsFor(std::string_view path);

}  // namespace petal
