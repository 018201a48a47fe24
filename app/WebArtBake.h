#pragma once
// fleetforge --paint-web-art DIR: the pictures of the browser build. The browser build has no
// Cairo; it shows these atlas pages instead, painted here by the same painters for a screen
// `height` pixels high (the density cap of the web: see web/README.md), and reads the few
// picture layouts the game takes from the art code from the same file.
//
//   DIR/pages/art.json          every atlas: its sprites (name, size, pivot, density, nine-slice
//                               borders, page and place on it), the combat ships' crew and
//                               weapon slots and the enemies' layouts
//   DIR/pages/<atlas>-<n>.png   the atlas's pages, straight alpha
//   DIR/icon-192.png, DIR/icon-512.png   the page's icons
#include <string>

// The exit code: 0, or 4 when a file cannot be written.
int PaintWebArt(const std::string& dir, int height);
