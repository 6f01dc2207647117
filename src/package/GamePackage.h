#ifndef ORVANE_PACKAGE_GAMEPACKAGE_H
#define ORVANE_PACKAGE_GAMEPACKAGE_H

// The names a game is found by. A packed game is a package beside the player; inside it, the
// encoded game description and the loading screen settings. A game folder holds the description
// as XML and, optionally, the loading screen settings.
inline constexpr char packageFileName[] = "gam.eov";
inline constexpr char srcEntryName[] = "src";
inline constexpr char loadingScreenEntryName[] = "loadingscreen";
inline constexpr char gameFileName[] = "game.xml";
inline constexpr char loadingScreenFileName[] = "loadingscreen.xml";

#endif
