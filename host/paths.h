// Where the desktop game keeps its things: the assets that come with the binary,
// the per-user data folder and the user's pictures folder.
#pragma once
#include <string>

namespace host {

// The asset root found relative to the running binary: <prefix>/share/velvet-rose
// for an installed <prefix>/bin/velvet-rose, or the share/velvet-rose folder beside
// the binary in a build tree. Empty when there is none.
std::string assetsBesideBinary();

// $XDG_DATA_HOME/velvet-rose, else ~/.local/share/velvet-rose.
std::string userDataDir();

// The game's folder in the user's pictures folder: the XDG pictures directory
// (from the environment or user-dirs.dirs, else ~/Pictures) + "/Velvet Rose Atelier".
std::string userPhotoDir();

}  // namespace host
