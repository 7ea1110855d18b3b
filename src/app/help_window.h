#pragma once

class QWidget;

// Opens (or raises) the short help window that lists the keys and mouse gestures.
void ShowHelpWindow(QWidget* parent);
