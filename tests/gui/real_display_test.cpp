// The real program on a real X display: Xvfb, started here, with real pointer events from
// xdotool and screenshots from ImageMagick's import. Xvfb runs no window manager, so the
// window stays where the program put it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/colour.h"
#include "render/view.h"
#include "store/state_file.h"
#include "support/child_process.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kWindowWidth = 1008;
constexpr int kWindowHeight = 699;
constexpr int kTopBar = 32;
constexpr int kPictureWidth = 815;  // the 3x3x3's paint box, left of its 193-pixel column
constexpr int kPictureHeight = 667;
const char* const kTitle = "Zekor-Würfel usw.";

// The current environment with DISPLAY and the Qt platform set for the display under test.
std::vector<std::string> DisplayEnv(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("DISPLAY=") || entry.starts_with("QT_QPA_PLATFORM=")) continue;
    env.push_back(entry);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back("QT_QPA_PLATFORM=xcb");
  return env;
}

// The environment for the X tools: that of the program plus a UTF-8 locale, so that they read
// and print the window's title the same way whatever locale the test runs in. C.UTF-8 is
// always there with glibc.
std::vector<std::string> ToolEnv(std::vector<std::string> env) {
  std::erase_if(env, [](const std::string& e) { return e.starts_with("LC_ALL="); });
  env.push_back("LC_ALL=C.UTF-8");
  return env;
}

struct Output {
  int status = -1;  // exit code, or -1 if it could not run or did not exit normally
  std::string text;
};

// Runs a short command to its end and returns its standard output.
Output RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  const Finished run = RunToEnd(argv, env, 30s);
  Output out;
  if (run.wait_status && WIFEXITED(*run.wait_status)) out.status = WEXITSTATUS(*run.wait_status);
  out.text = run.out;
  return out;
}

std::optional<int> Field(const std::string& text, const std::string& pattern) {
  const QRegularExpressionMatch m =
      QRegularExpression(QString::fromStdString(pattern)).match(QString::fromStdString(text));
  if (!m.hasMatch()) return std::nullopt;
  return std::stoi(m.captured(1).toStdString(), nullptr, 0);
}

QColor Rgb(Colour c) {
  const auto rgb = ToRgb(c);
  return QColor(rgb.r, rgb.g, rgb.b);
}

class RealDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FindInPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    if (!FindInPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
    tmp_ =
        std::filesystem::temp_directory_path() / ("zekor-real-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(tmp_);

    // Xvfb picks a free display number and writes it to the pipe, whose write end it inherits,
    // once it accepts clients.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const bool started =
        xvfb_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                     "-nolisten", "tcp", "-noreset"},  // no reset when a killed client was the last
                    DisplayEnv(""), tmp_ / "xvfb.log");
    close(fds[1]);
    std::string number;
    if (started) {
      pollfd p{fds[0], POLLIN, 0};
      const auto end = Clock::now() + 10s;
      while (Clock::now() < end && number.find('\n') == std::string::npos) {
        if (poll(&p, 1, 100) > 0) {
          char buffer[16];
          const ssize_t got = read(fds[0], buffer, sizeof buffer);
          if (got <= 0) break;
          number.append(buffer, got);
        }
      }
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos)
      GTEST_SKIP() << "Xvfb could not be started (see " << (tmp_ / "xvfb.log") << ")";
    display_ = std::string(":").append(number, 0, number.find('\n'));
    env_ = DisplayEnv(display_);
    // A data folder of its own: the program starts afresh and keeps nothing of the user's.
    std::erase_if(env_, [](const std::string& e) { return e.starts_with("XDG_DATA_HOME="); });
    env_.push_back("XDG_DATA_HOME=" + (tmp_ / "data").string());
    tool_env_ = ToolEnv(env_);

    Launch();
  }

  // Starts the program and finds its window.
  void Launch() {
    window_.clear();
    ASSERT_TRUE(program_.Start({ZEKOR_PROGRAM}, env_, tmp_ / "program.log"))
        << "cannot start " << ZEKOR_PROGRAM;
    // The window, once it is mapped: found by the program's process, not by its title, whose
    // encoding depends on the locale.
    const auto end = Clock::now() + 15s;
    while (Clock::now() < end && window_.empty() && program_.Running()) {
      const Output found = RunCommand(
          {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program_.Pid())},
          tool_env_);
      if (found.status == -1) GTEST_SKIP() << "xdotool cannot be started";
      std::istringstream ids(found.text);
      ids >> window_;
      if (window_.empty()) std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(window_.empty()) << "no window of the program on " << display_
                                  << "; the program's output: "
                                  << ReadWholeFile(tmp_ / "program.log");
    const Output info = RunCommand({"xwininfo", "-id", window_}, tool_env_);
    ASSERT_EQ(info.status, 0) << "xwininfo (package x11-utils) failed";
    const auto x = Field(info.text, R"(Absolute upper-left X:\s*(-?\d+))");
    const auto y = Field(info.text, R"(Absolute upper-left Y:\s*(-?\d+))");
    const auto w = Field(info.text, R"(Width:\s*(\d+))");
    const auto h = Field(info.text, R"(Height:\s*(\d+))");
    ASSERT_TRUE(x && y && w && h) << info.text;
    window_rect_ = QRect(*x, *y, *w, *h);
  }

  // Types keys into the window, as xdotool names them ("r", "shift+u", "ctrl+z").
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> argv{"xdotool", "key", "--window", window_, "--delay", "20"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    EXPECT_EQ(RunCommand(argv, tool_env_).status, 0) << "xdotool key failed";
  }

  void TearDown() override {
    program_.Stop();
    xvfb_.Stop();
    if (!tmp_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(tmp_, ignored);
    }
  }

  // A real click at a point of the window's client area.
  void ClickAt(QPoint in_window) {
    const QPoint p = window_rect_.topLeft() + in_window;
    const Output out = RunCommand({"xdotool", "mousemove", "--sync", std::to_string(p.x()),
                                   std::to_string(p.y()), "click", "1"},
                                  tool_env_);
    EXPECT_EQ(out.status, 0) << "xdotool click failed";
  }
  // A button of the 3x3x3's control column (at x 815 of the panel below the top bar).
  void ClickControl(QRect control) { ClickAt(QPoint(815, kTopBar) + control.center()); }

  // The whole screen as the X server has it.
  QImage Screen() {
    const std::string file = (tmp_ / "screen.png").string();
    const Output out = RunCommand({"import", "-window", "root", "png:" + file}, tool_env_);
    EXPECT_EQ(out.status, 0) << "import (package imagemagick) failed";
    QImage image(QString::fromStdString(file));
    EXPECT_FALSE(image.isNull()) << "cannot read the screenshot";
    return image.convertToFormat(QImage::Format_RGB32);
  }
  QRect PictureRect() const {
    return QRect(window_rect_.topLeft() + QPoint(0, kTopBar), QSize(kPictureWidth, kPictureHeight));
  }
  QImage Picture() { return Screen().copy(PictureRect()); }

  // Takes pictures until `done` holds for one and the next 200 ms later is the same; the last
  // picture taken.
  template <typename Done>
  QImage SettledPicture(Done done, std::chrono::seconds timeout) {
    const auto end = Clock::now() + timeout;
    QImage last = Picture();
    while (Clock::now() < end) {
      std::this_thread::sleep_for(200ms);
      QImage next = Picture();
      if (next == last && done(next)) return next;
      last = std::move(next);
    }
    return last;
  }

  // Where a point of the 3x3x3 at rest lands in its picture: the fixed view rotation and the
  // scale of a 667-pixel-high box (667 * 62 / 696 = 59.4, rounded, made even: 60).
  static QPoint Pixel(TPoint3 p) {
    RotateView(p);
    const ScreenPoint s = ScreenMap::For(kPictureWidth, kPictureHeight, 60).ToScreen(p);
    return {s.x, s.y};
  }

  ChildProcess xvfb_;
  ChildProcess program_;
  std::filesystem::path tmp_;
  std::string display_;
  std::vector<std::string> env_;       // the program's: the user's environment and the display
  std::vector<std::string> tool_env_;  // the X tools': with a UTF-8 locale
  std::string window_;
  QRect window_rect_;
};

TEST_F(RealDisplayTest, FixedWindowTurnedAndSolvedWithRealClicks) {
  // The window: its size, centred on the screen, and its size hints fixed.
  EXPECT_EQ(window_rect_.size(), QSize(kWindowWidth, kWindowHeight));
  EXPECT_NEAR(window_rect_.x(), (kScreenWidth - kWindowWidth) / 2, 1);
  EXPECT_NEAR(window_rect_.y(), (kScreenHeight - kWindowHeight) / 2, 1);
  const Output hints = RunCommand(
      {"xprop", "-id", window_, "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS", "_NET_WM_NAME", "WM_CLASS"},
      tool_env_);
  ASSERT_EQ(hints.status, 0) << "xprop (package x11-utils) failed";
  EXPECT_EQ(Field(hints.text, R"(minimum size: (\d+) by)"), kWindowWidth) << hints.text;
  EXPECT_EQ(Field(hints.text, R"(minimum size: \d+ by (\d+))"), kWindowHeight) << hints.text;
  EXPECT_EQ(Field(hints.text, R"(maximum size: (\d+) by)"), kWindowWidth) << hints.text;
  EXPECT_EQ(Field(hints.text, R"(maximum size: \d+ by (\d+))"), kWindowHeight) << hints.text;
  EXPECT_NE(hints.text.find(std::string("\"") + kTitle + "\""), std::string::npos) << hints.text;
  // The desktop entry's StartupWMClass, so that the dock shows the entry's icon.
  EXPECT_NE(hints.text.find(std::string("WM_CLASS(STRING) = \"") + ZEKOR_WM_CLASS + "\","),
            std::string::npos)
      << hints.text;
  // Motif hints: flags, functions, decorations. No minimise (function 8, decoration 32) and
  // no maximise (16, 64).
  const auto flags = Field(hints.text, R"(_MOTIF_WM_HINTS\S* = (0x[0-9a-f]+))");
  const auto functions = Field(hints.text, R"(_MOTIF_WM_HINTS\S* = 0x[0-9a-f]+, (0x[0-9a-f]+))");
  const auto decorations =
      Field(hints.text, R"(_MOTIF_WM_HINTS\S* = 0x[0-9a-f]+, 0x[0-9a-f]+, (0x[0-9a-f]+))");
  ASSERT_TRUE(flags && functions && decorations) << hints.text;
  if (*flags & 1) {
    EXPECT_EQ(*functions & (8 | 16), 0) << hints.text;
  }
  if (*flags & 2) {
    EXPECT_EQ(*decorations & (32 | 64), 0) << hints.text;
  }
  EXPECT_TRUE((*flags & 1) || (*flags & 2)) << "no motif functions or decorations set";

  // The solved cube: the front stickers yellow, the top red, the right blue.
  const QPoint top_front_middle = Pixel({0, 3, -2});
  const QPoint right_front_middle = Pixel({3, 0, -2});
  const QPoint front_centre = Pixel({0, 0, -3});
  const QImage solved = SettledPicture(
      [&](const QImage& p) { return p.pixelColor(top_front_middle) == Rgb(colours::kRed); }, 10s);
  ASSERT_EQ(solved.size(), QSize(kPictureWidth, kPictureHeight));
  EXPECT_EQ(solved.pixelColor(top_front_middle), Rgb(colours::kRed));
  EXPECT_EQ(solved.pixelColor(right_front_middle), Rgb(colours::kBlue));
  EXPECT_EQ(solved.pixelColor(front_centre), Rgb(colours::kYellow));
  EXPECT_EQ(solved.pixelColor(0, 0), Rgb(colours::kWhite));
  const QImage counter_before = Screen().copy(
      QRect(window_rect_.topLeft() + QPoint(815 + 112, kTopBar + 440), QSize(30, 25)));

  // "vorn": the front layer's right stickers come to the top, the bottom ones to the right.
  ClickControl(QRect(16, 320, 49, 25));
  const QImage turned = SettledPicture(
      [&](const QImage& p) {
        return p.pixelColor(top_front_middle) == Rgb(colours::kBlue) &&
               p.pixelColor(right_front_middle) == Rgb(colours::kOrange);
      },
      10s);
  EXPECT_EQ(turned.pixelColor(top_front_middle), Rgb(colours::kBlue));
  EXPECT_EQ(turned.pixelColor(right_front_middle), Rgb(colours::kOrange));
  EXPECT_EQ(turned.pixelColor(front_centre), Rgb(colours::kYellow));
  EXPECT_FALSE(turned == solved);

  // "Lösung" plays three quarter turns back to the solved picture, pixel for pixel.
  ClickControl(QRect(32, 480, 129, 25));
  const QImage played = SettledPicture([&](const QImage& p) { return p == solved; }, 20s);
  EXPECT_TRUE(played == solved) << "the picture after the solution differs from the solved one";
  const QImage counter_after = Screen().copy(
      QRect(window_rect_.topLeft() + QPoint(815 + 112, kTopBar + 440), QSize(30, 25)));
  EXPECT_FALSE(counter_after == counter_before) << "the counter should read 3, not 0";

  // "Beenden" with nothing playing closes the window, which ends the program.
  ClickAt(QPoint(888, 4) + QRect(0, 0, 113, 25).center());
  const auto status = program_.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// Killed at random moments of turns, scrambles and undos, the program leaves a kept file that
// reads whole, and the next start shows it without a complaint.
TEST_F(RealDisplayTest, KilledAtAnyMomentKeepsTheLastCompleteState) {
  std::mt19937 rng(20261216);
  const char* const kKeys[] = {"r", "u", "f", "shift+r", "x", "m", "ctrl+z", "ctrl+y", "l"};
  const QString data = QString::fromStdString((tmp_ / "data" / "Zekor-Würfel").string());
  int kept = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> keys;
    for (int k = 0; k < 6; ++k) keys.push_back(kKeys[rng() % std::size(kKeys)]);
    Keys(keys);
    if (round % 3 == 1) ClickControl(QRect(32, 24, 129, 25));  // "Würfel verdrehen"
    std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 700));
    ASSERT_TRUE(program_.Signal(SIGKILL, 5s).has_value());

    const LoadResult loaded = LoadKept(data);
    EXPECT_NE(loaded.outcome, LoadResult::Outcome::Refused) << loaded.reason.toStdString();
    if (loaded.outcome == LoadResult::Outcome::Kept) ++kept;
    Launch();
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ReadWholeFile(tmp_ / "program.log").find("could not read"), std::string::npos)
        << ReadWholeFile(tmp_ / "program.log");
  }
  EXPECT_GT(kept, 0) << "no kill came after a completed action";
}

}  // namespace
