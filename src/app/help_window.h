#pragma once

class QWidget;

// Opens (or raises) the short help window that lists the keys and mouse gestures and explains
// the notation.
void ShowHelpWindow(QWidget* parent);
