#include "app/display_check.h"

#include <QtGlobal>

bool DisplayGiven(const CommandLine& command_line) {
  if (!command_line.platform.isEmpty() || !command_line.display.isEmpty()) return true;
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  }
  return false;
}
