/*
 * Looks for a display by emptiness alone: an option or variable that is present but blank counts
 * as not given.
 */
#include "app/display_check.h"

#include <QtGlobal>

bool DisplayGiven(const QString& platform, const QString& display) {
  if (!platform.isEmpty() || !display.isEmpty()) return true;
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  }
  return false;
}
