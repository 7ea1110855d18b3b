/*
 * Drives a real main window through Qt's own widgets and events. Four constant records give the
 * object names by which a puzzle's panel, buttons and counter are found, so the same helpers serve
 * each puzzle. Clicks, keys and drags go in as QTest events, while the checks read captions and
 * the window's puzzle state directly. Teardown has an order to keep: frame hook off, window gone,
 * then the wait for searches on the shared solver.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <chrono>

#include "app/paint_box.h"
#include "app/puzzle_panel.h"
#include "cylinder/cylinder.h"
#include "puzzle/notation.h"
#include "support/prebuilt_tables.h"

namespace {

const PuzzleUi kCube3Ui{"Cube3", "R1", "zekor3", "pb1", "L4",    "D2", "D1",
                        "D3",    "D4", "D5",     "D11", &kCube3, false};
const PuzzleUi kCube2Ui{"Cube2", "R2",   "zekor2", "pb2", "L12",   "D18", "D6",
                        "D3_2",  "D4_2", "D5_2",   "D8",  &kCube2, false};
const PuzzleUi kCube4Ui{"Cube4", "R3",   "zekor4", "pb3", "L13",   "D19", "D7",
                        "D3_4",  "D4_4", "D9",     "D10", &kCube4, false};
const PuzzleUi kCylinderUi{"Cylinder", "R4",  "walze", "wpb1", "wL4",      "wD2", "wD1",
                           "wD3",      "wD4", "wD5",   "wD11", &kCylinder, true};
// The size is fixed by kPuzzleCount: a missing entry would be a null pointer that the loops over
// AllPuzzles dereference.
const PuzzleUi* const kAll[kPuzzleCount] = {&kCube3Ui, &kCube2Ui, &kCube4Ui, &kCylinderUi};

// GoogleTest makes a new fixture for each test, so the sequence starts afresh in each one,
// whichever tests ran before.
constexpr std::uint64_t kSeed = 20240607;

// One solver for all windows of the binary, so that each table is built once.
Solver& SharedSolver() {
  return SolverWithPrebuiltTables();
}

}  // namespace

const PuzzleUi& Cube3Ui() {
  return kCube3Ui;
}
const PuzzleUi& Cube2Ui() {
  return kCube2Ui;
}
const PuzzleUi& Cube4Ui() {
  return kCube4Ui;
}
const PuzzleUi& CylinderUi() {
  return kCylinderUi;
}
const PuzzleUi* const* AllPuzzles() {
  return kAll;
}

WindowTest::WindowTest()
    : random_(kSeed),
      window_(
          std::make_unique<MainWindow>(MainWindowOptions{.frame_time = std::chrono::milliseconds(0),
                                                         .random = &random_,
                                                         .solver = &SharedSolver()})) {
  // OnFrame sets the base to the frames counted so far: with 80 behind it, the next frame, the
  // 81st, is passed on as 81 - 80 = 1.
  window_->Pump().frame_hook = [this] {
    ++frames_;
    if (on_frame_) on_frame_(frames_ - on_frame_base_);
  };
  window_->show();
}

WindowTest::~WindowTest() {
  // The callback may refer to locals of the test body, which are gone by now, so no frame may
  // reach it while the window closes.
  window_->Pump().frame_hook = nullptr;
  // A search cancelled as the window goes ends on its own thread; the solver lives on in this
  // binary, so wait for it here, before the next test or the end of the program.
  window_.reset();
  SharedSolver().WaitForSearches();
}

QAbstractButton* WindowTest::Button(const char* name) {
  auto* button = window_->findChild<QAbstractButton*>(name);
  if (!button) throw std::runtime_error(std::string("no button ") + name);
  return button;
}

QString WindowTest::Caption(const char* name) {
  if (auto* label = window_->findChild<QLabel*>(name)) return label->text();
  return Button(name)->text();
}

void WindowTest::Click(const char* name) {
  QTest::mouseClick(Button(name), Qt::LeftButton);
}

void WindowTest::Select(const PuzzleUi& ui) {
  Click(ui.radio);
}

void WindowTest::Type(Qt::Key key, Qt::KeyboardModifiers mods, const char* focus) {
  // The window's shortcuts answer only while it is the active window.
  if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
  QWidget* target = focus ? static_cast<QWidget*>(Button(focus)) : window_.get();
  target->setFocus();
  QTest::keyClick(target, key, mods);
}

QWidget* WindowTest::Picture() {
  return window_->ShownPanel()->Picture();
}

void WindowTest::Drag(QPoint from, QPoint to) {
  QTest::mousePress(Picture(), Qt::LeftButton, {}, from);
  // The move stops halfway: a drag from (10, 10) to (30, 50) passes (40, 60) / 2 = (20, 30).
  QTest::mouseMove(Picture(), (from + to) / 2);
  QTest::mouseRelease(Picture(), Qt::LeftButton, {}, to);
}

std::string WindowTest::Log() {
  return FormatMoves(State().MoveLog, window_->ShownPanel()->Kind().n);
}

void WindowTest::OnFrame(std::function<void(int)> f) {
  on_frame_ = std::move(f);
  on_frame_base_ = frames_;
}

void WindowTest::DrawPictures(bool on) {
  for (const PuzzleUi* ui : std::span(AllPuzzles(), kPuzzleCount)) {
    if (auto* box = window_->findChild<QWidget*>(ui->paint_box)) box->setUpdatesEnabled(on);
  }
}

std::unique_ptr<PuzzleState> WindowTest::Solved(const PuzzleUi& ui) {
  return SolvedState(*ui.kind, ui.cylinder);
}

void WindowTest::ExpectFreshPuzzle(const PuzzleUi& ui) {
  // Panels are matched by address, so ui must be one of the four shared records; with a copy, the
  // panel shown would count as one that should be hidden.
  for (const PuzzleUi* other : std::span(AllPuzzles(), kPuzzleCount)) {
    auto* panel = window_->findChild<QWidget*>(other->panel);
    // A fatal check leaves this function only; the calling test goes on.
    ASSERT_NE(panel, nullptr) << other->panel;
    EXPECT_EQ(panel->isVisible(), other == &ui) << other->panel;
  }
  ASSERT_NE(window_->ShownPanel(), nullptr);
  EXPECT_EQ(window_->ShownPanel()->objectName(), ui.panel);
  EXPECT_TRUE(Button(ui.radio)->isChecked());
  const auto solved = Solved(ui);
  EXPECT_TRUE(SameModel(State().ModelGrid, solved->ModelGrid, ui.kind->n, 1e-9, ui.cylinder));
  EXPECT_TRUE(SameModel(State().ViewGrid, solved->ViewGrid, ui.kind->n, 1e-9, ui.cylinder))
      << "the picture is not that of the solved puzzle";
  EXPECT_EQ(Caption(ui.counter), "0");
  EXPECT_EQ(State().MoveCount, 0);
  EXPECT_EQ(State().MoveHistory, "");
  ExpectIdle();
}

void WindowTest::ExpectIdle() {
  EXPECT_FALSE(State().TurnBusy);
  EXPECT_FALSE(State().SolveRunning);
  EXPECT_EQ(State().ReplayLayer, 0);
}
