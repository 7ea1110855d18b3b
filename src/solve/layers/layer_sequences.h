#pragma once

// The named sequences of the layer-by-layer method: each stage after the first two uses only
// these, with setup turns of the top face and whole turns about the vertical axis.

#include <string>

struct NamedSequence {
  const char* name;   // German, as the person learns it
  const char* turns;  // in the notation
};

// Takes the edge at the top of the front face down into the middle layer, right of the front.
inline constexpr NamedSequence kEdgeRight{"Kante nach rechts einsetzen", "U R U' R' U' F' U F"};
// The same to the left of the front.
inline constexpr NamedSequence kEdgeLeft{"Kante nach links einsetzen", "U' L' U L U F U' F'"};
// Turns up two top edges: a dot becomes an angle, the angle (at the back left) a line, the
// line (left to right) the cross.
inline constexpr NamedSequence kTopCross{"Kreuz oben: F R U R' U' F'", "F R U R' U' F'"};
// Moves three top edges round (and the top layer with them); the top corners stay among
// themselves.
inline constexpr NamedSequence kEdgeCycle{"Kanten tauschen: R U R' U R U2 R'", "R U R' U R U2 R'"};
// Moves three top corners round; the front right one stays in place, the edges stay.
inline constexpr NamedSequence kCornerCycle{"Ecken tauschen: U R U' L' U R' U' L",
                                            "U R U' L' U R' U' L"};
// R' D' R D twice: the front right top corner turns once, the lower layers are left
// muddled until the last corner is turned.
inline constexpr NamedSequence kCornerTwist{"Ecke drehen: zweimal R' D' R D",
                                            "R' D' R D R' D' R D"};
// The same backwards (D' R' D R twice, or R' D' R D four times): the corner turns the other
// way.
inline constexpr NamedSequence kCornerTwistBack{"Ecke zurückdrehen: zweimal D' R' D R",
                                                "D' R' D R D' R' D R"};

// The names of the other blocks of turns.
inline constexpr const char* kSearchedName = "Kürzester Weg für ein Teil";
inline constexpr const char* kSetupName = "Oben ausrichten";
inline constexpr const char* kWholeName = "Ganzen Würfel drehen";
inline constexpr const char* kUprightName = "Aufrichten wie gebaut";
