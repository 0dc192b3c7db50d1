// Every settings-store key the game uses: its name (spelled exactly as stored,
// misspellings included), its type and the default given when it is read.
// Screens read and write the store only through these.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace keys {

struct BoolKey {
  const char* name;
  bool fallback;
};
struct IntKey {
  const char* name;
  int32_t fallback;
};
struct TextKey {
  const char* name;
  const char* fallback;
};

// Written at every start (the start values are the defaults below).
inline constexpr BoolKey scaleY{"scaleY", false};              // a banner height is known
inline constexpr IntKey adData{"adData", 0};                   // banner height, device pixels
inline constexpr IntKey totalCoins{"totalCoins", 20};          // start value only; not read
inline constexpr IntKey currentLevel{"currentLevel", 0};       // start value only; not read
inline constexpr BoolKey soundState{"soundState", true};       // background music on
inline constexpr BoolKey effectState{"effectState", true};     // sound effects on
inline constexpr BoolKey touchState{"touchState", true};       // the scene touch lock is open
inline constexpr BoolKey bannerAllowed{"bannerAllowed", false};  // banners may be requested
inline constexpr IntKey useCase{"useCase", 2};                 // which interstitial overlay path runs
inline constexpr IntKey load{"load", 5};                       // seconds the overlay's bar takes to fill
inline constexpr IntKey show{"show", 1};                       // seconds (plus 1) before the interstitial
// "scene_0" .. "scene_9": level n + 1 open (start values only; every level is open).
std::string sceneKeyName(int index);

// Screen flags, kept across starts until their screens write them.
inline constexpr BoolKey isOnMain{"isOnMain", false};
inline constexpr BoolKey isOnLoading{"isOnLoading", false};
inline constexpr BoolKey isAdShowing{"isAdShowing", false};

// Promotion state, reset by the splash screen at every start.
inline constexpr TextKey rulesMetaResponce{"rulesMetaResponce", "NULL"};
inline constexpr TextKey rulesExitMetaResponce{"rulesExitMetaResponce", "NULL"};
inline constexpr TextKey adImagePath{"adImagePath", "NULL"};
inline constexpr TextKey exitImagePath{"exitImagePath", "NULL"};
inline constexpr TextKey newImagePath{"newImagePath", "NULL"};
inline constexpr BoolKey laodingImages{"laodingImages", false};
inline constexpr BoolKey downloadAdImageComplete{"downloadAdImageComplete", false};
inline constexpr BoolKey downloadExitImageComplete{"downloadExitImageComplete", false};
inline constexpr BoolKey downloadThumbImageComplete{"downloadThumbImageComplete", false};

bool get(BoolKey k);
int32_t get(IntKey k);
std::string get(TextKey k);
// For keys whose readers give their own default.
std::string get(TextKey k, std::string_view fallback);
void set(BoolKey k, bool v);
void set(IntKey k, int32_t v);
void set(TextKey k, std::string_view v);

// Writes the start values of every run, in order: "scaleY", "adData", "totalCoins",
// "currentLevel", "soundState", "effectState", "touchState", "bannerAllowed",
// "scene_0" .. "scene_9", "useCase", "load", "show".
void writeStartValues();

}  // namespace keys
