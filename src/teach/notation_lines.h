#pragma once

// The notation explained for the help: one line per side and per kind of turn.

#include <string>
#include <vector>

// "R – die rechte Seite …", "R' – …", "R2 – …", "M – …", "2R – …", "x – …": the six sides
// and every kind of turn the notation has, each line made by TurnLine.
std::vector<std::string> NotationLines();
