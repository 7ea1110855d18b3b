#pragma once

#include <QString>

// Whether there is anything to open the window on: a Qt platform (-platform) or an X display
// (-display) on the command line, or QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY set in the
// environment. Without any of them QApplication aborts, with a core dump, on the default
// platform.
bool DisplayGiven(const QString& platform, const QString& display);

// The line printed, to standard error, when there is none; the program then ends with status 1.
inline constexpr char kNoDisplayMessage[] =
    "zekor: needs a graphical desktop, but neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) "
    "is set.\n";
