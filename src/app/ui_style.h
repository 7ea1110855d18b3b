#pragma once

#include <QColor>
#include <QFont>

#include "puzzle/colour.h"

class QWidget;

// The one conversion from the $00BBGGRR colour values to Qt's colours.
QColor ToQColor(Colour colour);

// Verdana at a character height of 12 pixels, or the closest font the system has.
QFont WindowFont();
// The turn counter: bold, 21 pixels.
QFont CounterFont();
// Makes Verdana fall back to fonts of similar metrics where it is missing.
void InstallFontFallbacks();
// The application's name and desktop entry, its widget style, the font fallbacks, what
// assistive technology is told, and Qt's own texts in German.
void SetUpApplication();

// Fills the widget's background with the colour.
void SetBackground(QWidget* widget, Colour colour);
// Sets the colour of the widget's text.
void SetTextColour(QWidget* widget, Colour colour);
// Makes a label a title: bold navy at the window font.
void MakeTitle(QWidget* label);
