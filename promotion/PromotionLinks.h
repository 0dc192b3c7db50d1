// Addresses the popups open or fetch: the promotion server's feeds, the store
// pages of the promoted apps and of the game itself, and the privacy page.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace promo {

// The game's own package id (its store page is the rate button's target).
inline constexpr const char* kGamePackage = "com.kelvra.VelvetRoseAtelierPlay";
inline constexpr const char* kStorePrefix = "market://details?id=";
inline constexpr const char* kExitFeedPath = "/kelvra_extra/universal/back_exit.xml";
inline constexpr const char* kPortraitFeedPath = "/kelvra_extra/universal/start_universal_portrait.txt";
inline constexpr const char* kRequestTag = "Get Response";
inline constexpr double kConnectTimeoutSeconds = 4.0;

// The promotion server's base address (trailing slashes dropped) followed by `path`.
std::string feedAddress(const char* path);
// The maker's privacy page on its web site.
std::string privacyPageAddress();

// Longest package id accepted, in characters.
inline constexpr std::size_t kMaxPackageLength = 255;
// A package name: two or more segments separated by dots, each a letter followed
// by letters, digits or underscores (ASCII only), at most kMaxPackageLength long.
bool isPackageName(std::string_view id);
// Ids come from the promotion feeds, which we do not control: the id, with
// surrounding blanks (space, tab, CR, LF) removed, is put into a store address
// only when it is a package name. Anything else opens nothing and writes the
// log line "store link refused". Returns whether a page was opened.
bool openStorePage(std::string_view id);

}  // namespace promo
