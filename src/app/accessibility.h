#pragma once

#include <cstdint>

class QLabel;
class QWidget;

// What assistive technology (screen readers) learns about the window beyond the captions that
// buttons and labels already give it. Changes nothing on screen.

// Lets the paint boxes present themselves as graphics. Once, before the first window.
void InstallAccessibility();

// Names the parts of a puzzle panel that have no caption of their own: the picture after
// `puzzle` (UTF-8), the puzzle the panel shows, and the goal text.
void NamePanelParts(const char* puzzle, QWidget* panel, QWidget* picture);

// The counter reads "Drehungen: <count>" and the picture's description names the puzzle and
// its count of turns.
void DescribeTurns(const char* puzzle, QLabel* counter, QWidget* picture, std::int32_t count);
