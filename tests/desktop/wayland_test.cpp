// The program on a Wayland compositor: Weston's headless backend, started here with a runtime
// folder of its own. The program's Wayland messages (WAYLAND_DEBUG) show that it talks
// Wayland itself, with the desktop entry's id as app_id, and that the compositor maps its
// window: the window's surface gets a buffer and enters the output.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QLibraryInfo>
#include <QRegularExpression>
#include <QString>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The toplevel's surface once it is mapped: empty while it is not, or not yet.
struct Toplevel {
  QString surface;   // "wl_surface@N"
  QString toplevel;  // "xdg_toplevel@N"
};

Toplevel FindToplevel(const QString& log) {
  static const QRegularExpression surface(
      R"(xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\))");
  const QRegularExpressionMatch s = surface.match(log);
  if (!s.hasMatch()) return {};
  const QRegularExpression toplevel(
      QString(R"(xdg_surface@%1\.get_toplevel\(new id xdg_toplevel@(\d+)\))").arg(s.captured(1)));
  const QRegularExpressionMatch t = toplevel.match(log);
  if (!t.hasMatch()) return {};
  return {"wl_surface@" + s.captured(2), "xdg_toplevel@" + t.captured(1)};
}

bool Mapped(const QString& log, const Toplevel& window) {
  return !window.surface.isEmpty() && log.contains(window.surface + ".attach(wl_buffer@") &&
         log.contains(window.surface + ".enter(wl_output@");
}

class WaylandTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!FindInPath("weston")) GTEST_SKIP() << "Weston is not installed (package weston)";
    const std::filesystem::path plugins =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    if (!exists(plugins / "platforms" / "libqwayland-generic.so"))
      GTEST_SKIP() << "no Qt Wayland plugin in " << plugins << " (package qt6-wayland)";
    ASSERT_FALSE(dir_.Path().empty());
    socket_ = "zekor-test-" + std::to_string(getpid());
    const std::vector<std::string> env =
        EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"},
                           {"XDG_RUNTIME_DIR=" + dir_.Path().string()});
    ASSERT_TRUE(weston_.Start({"weston", "--backend=headless-backend.so", "--socket=" + socket_,
                               "--width=1280", "--height=1024", "--idle-time=0", "--no-config"},
                              env, dir_.Path() / "weston.log"));
    const auto end = Clock::now() + 15s;
    while (Clock::now() < end && weston_.Running() && !exists(dir_.Path() / socket_))
      std::this_thread::sleep_for(50ms);
    if (!weston_.Running() || !exists(dir_.Path() / socket_))
      GTEST_SKIP() << "Weston could not start: " << ReadWholeFile(dir_.Path() / "weston.log");
  }

  TempDir dir_;
  std::string socket_;
  ChildProcess weston_;
};

// Started as on a Wayland desktop (the session type and the display, nothing for Qt), and with
// the Wayland platform asked for by name.
INSTANTIATE_TEST_SUITE_P(Start, WaylandTest,
                         ::testing::Values("XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=wayland"));

TEST_P(WaylandTest, RunsNativelyAndMapsItsWindow) {
  const std::filesystem::path log_file = dir_.Path() / "program.log";
  ChildProcess program;
  ASSERT_TRUE(program.Start(
      {ZEKOR_PROGRAM},
      EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                          "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"},
                         {"XDG_RUNTIME_DIR=" + dir_.Path().string(), "WAYLAND_DISPLAY=" + socket_,
                          "WAYLAND_DEBUG=1", GetParam()}),
      log_file));
  QString log;
  Toplevel window;
  const auto end = Clock::now() + 30s;
  while (Clock::now() < end && program.Running()) {
    log = QString::fromUtf8(ReadWholeFile(log_file));
    window = FindToplevel(log);
    if (Mapped(log, window)) break;
    std::this_thread::sleep_for(100ms);
  }
  log = QString::fromUtf8(ReadWholeFile(log_file));
  ASSERT_TRUE(program.Running()) << "the program ended; it printed:\n" << log.toStdString();
  ASSERT_FALSE(window.surface.isEmpty()) << "no toplevel window:\n" << log.toStdString();
  EXPECT_TRUE(Mapped(log, window)) << "the window was not mapped:\n" << log.toStdString();

  // The desktop entry's id, the title and the fixed size, as the compositor is told them.
  EXPECT_TRUE(log.contains(window.toplevel + R"(.set_app_id(")" + ZEKOR_APP_ID + R"("))"));
  EXPECT_TRUE(log.contains(window.toplevel + R"(.set_title("Zekor-Würfel usw."))"));
  EXPECT_TRUE(log.contains(window.toplevel + ".set_min_size(1008, 699)"));
  EXPECT_TRUE(log.contains(window.toplevel + ".set_max_size(1008, 699)"));

  // Still running a moment later; SIGTERM ends it by that signal, without a core dump.
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(program.Running());
  const auto status = program.Signal(SIGTERM, 10s);
  ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM && !WCOREDUMP(*status))
      << "wait status " << *status;
}

}  // namespace
