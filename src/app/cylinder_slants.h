#pragma once

#include <vector>

#include "solve/pieces/facelets.h"

// The cylinder's net as its picture shows it. Its wedges (the eight corners and the four edges
// of the middle layer) each show one slanted face where the 3x3x3 beneath has two stickers,
// in the colour of the side that follows the wedge's own column going round front, right,
// back, left; the other of the two colours is hidden. The net takes the slant in its colour
// on both stickers, and the hidden colour follows from the piece: a corner's from its colour
// on top or bottom and the slant's, its three colours running round as on the built puzzle;
// an edge's from the slant's alone, lying the way that lets the edges' flip add up (the
// picture does not show which way it lies).

// The sheet with each wedge's hidden sticker in its slant's colour.
FaceletSheet SlantsShown(const FaceletSheet& sheet);
// The stickers painted as slants: two of one piece in the same side colour, ascending.
std::vector<int> SlantStickers(const FaceletSheet& shown);
// The 3x3x3's sheet beneath: each slant's hidden colour found; everything else as painted.
FaceletSheet HiddenFound(const FaceletSheet& shown);
