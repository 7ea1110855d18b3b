/*
 * Builds the main window and switches between its puzzles. Radio buttons, panel buttons and the
 * first show lead to BuildChosenPuzzle, which hides the panels, rebuilds the shared PuzzleState
 * solved and points the dispatcher at the panel now shown. Turns, scrambles and solutions go
 * through the dispatcher instead. Panels are made once, on demand or all together, and then
 * reused.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/paint_box.h"
#include "app/puzzle_panel.h"
#include "app/step_panel.h"
#include "app/ui_style.h"
#include "cylinder/cylinder.h"
#include "puzzle/build.h"

namespace {

constexpr int kClientWidth = 1008;
constexpr int kClientHeight = 699;
constexpr int kTopBarHeight = 32;

}  // namespace

MainWindow::MainWindow(MainWindowOptions options)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(std::make_unique<PuzzleState>()),
      pump_(options.frame_time),
      engine_(*state_, pump_, options.random ? *options.random : own_random_),
      dispatcher_(*state_, engine_),
      keeper_(options.keeper),
      fresh_(options.fresh) {
  setObjectName("zekor");
  setWindowTitle(kWindowTitle);
  setFont(WindowFont());
  SetBackground(this, colours::kWhite);
  setFixedSize(kClientWidth, kClientHeight);

  BuildTopBar();
  // When deferred, no panel exists after construction; BuildChosenPuzzle makes the one it needs
  // through BuildPanel.
  if (options.hidden_panels_after_first_picture) {
    panels_pending_ = true;
  } else {
    BuildAllPanels();
  }
  engine_.at_rest = [this] {
    Keep();
    StepFollow();
  };
  ConnectKeeper();
  SetUpSolving(options.solver);
  BuildActions();

  // Centres the window on the area left free by task bars. With 1920 by 1040 free from the origin,
  // the centres (959, 519) and (503, 349) put the corner at (456, 170).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() {
  // The panel is a child: it goes after this body, and must not call back into the window.
  if (step_panel_) step_panel_->changed = {};
  ReleaseKeeper();
}

void MainWindow::BuildTopBar() {
  auto* bar = new QFrame(this);
  bar->setObjectName("P3");
  bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  bar->setLineWidth(1);
  SetBackground(bar, colours::kPanelGrey);
  bar->setGeometry(0, 0, kClientWidth, kTopBarHeight);

  auto* title = new QLabel("Würfelart", bar);
  title->setObjectName("L5");
  MakeTitle(title);
  title->move(16, 10);
  title->adjustSize();

  // RadioOf looks a button up by the value of its PuzzleChoice, while this loop stores it by
  // position, so kPuzzles must stay in the order of the enum values.
  for (int m = 0; m < kPuzzleChoices; ++m) {
    auto* radio = new QRadioButton(QString::fromUtf8(kPuzzles[m].caption), bar);
    radio->setObjectName(kPuzzles[m].radio_name);
    radio->setGeometry(128 + 152 * m, 8, 113, 17);
    radios_[m] = radio;
    // Checked before the signal is connected: otherwise the first button would already build a
    // puzzle during construction.
    radio->setChecked(m == 0);
    // The selection runs when a button becomes checked, not on a click of the checked one.
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      // A change of choice toggles two buttons, the old one off and the new one on; only the
      // latter may build.
      if (!checked) return;
      dispatcher_.Clear();
      EndStepWay("Ein anderes Puzzle wurde gewählt: der Lösungsweg ist beendet.");
      BuildChosenPuzzle();
      Keep();
    });
  }
  auto* quit = new QPushButton("Beenden", bar);
  quit->setObjectName("Button1");
  quit->setGeometry(888, 4, 113, 25);
  quit->setAutoDefault(false);
  connect(quit, &QPushButton::clicked, this, [this] { QuitOrStop(); });

  for (int m = 1; m < kPuzzleChoices; ++m) setTabOrder(radios_[m - 1], radios_[m]);
  setTabOrder(radios_.back(), quit);
}

// The slot is a reference into panels_, so assigning to it registers the panel. A second call for
// the same choice returns the existing one.
PuzzlePanel* MainWindow::BuildPanel(PuzzleChoice choice) {
  PuzzlePanel*& slot = PanelOf(choice);
  if (slot) return slot;
  slot = new PuzzlePanel(EntryOf(choice), *state_, this);
  slot->move(0, kTopBarHeight);
  slot->hide();
  ConnectPanel(slot);
  // While a panel is still missing the call ends here, so the ordering below runs once, with the
  // last panel built.
  for (PuzzlePanel* panel : panels_) {
    if (!panel) return slot;
  }

  // All are built, perhaps the chosen one first: the tab stops and the stacking follow the
  // fixed order of the panels, whichever order they were built in.
  QWidget* previous = findChild<QPushButton*>("Button1");
  // The tab chain continues from the quit button, so BuildTopBar must have run before.
  for (PuzzlePanel* panel : panels_) {
    for (QPushButton* button : panel->Buttons()) {
      setTabOrder(previous, button);
      previous = button;
    }
    panel->raise();
  }
  return slot;
}

void MainWindow::BuildAllPanels() {
  panels_pending_ = false;
  for (const PuzzleEntry& puzzle : kPuzzles) BuildPanel(puzzle.choice);
}

void MainWindow::ConnectPanel(PuzzlePanel* panel) {
  for (const PuzzlePanel::ButtonRole& b : panel->Roles()) {
    std::function<void()> act;
    const int n = panel->Kind().n;
    switch (b.role) {
      case Role::Layer:
        // The move is worked out now and stored in the lambda, so a later click does not depend on
        // the loop variable.
        act = [this, move = LayerMove(b.axis, b.layer, +1)] {
          if (!dispatcher_.Turn(move)) Refused();
        };
        break;
      case Role::WholeY:
      case Role::WholeX:
        act = [this, move = WholeMove(b.role == Role::WholeY ? Axis::Y : Axis::X, n, +1)] {
          if (!dispatcher_.Turn(move)) Refused();
        };
        break;
      case Role::Scramble:
        act = [this] {
          EndStepWay("Das Puzzle wurde verdreht: der Lösungsweg ist beendet.");
          dispatcher_.Scramble();
        };
        break;
      case Role::Reset:
        act = [this, panel] { Reset(panel); };
        break;
      case Role::Solution:
        act = [this] { dispatcher_.Solution(); };
        break;
      default:
        // This continues the loop, not the switch: a button with another role gets neither a
        // connection nor a tip here.
        continue;
    }
    connect(b.button, &QPushButton::clicked, this, act);
    SetButtonTip(b, n);
  }
  panel->Picture()->installEventFilter(this);
}

PuzzlePanel* MainWindow::ShownPanel() const {
  return shown_;
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window shown again after closing must not keep the flag that closeEvent set.
  state_->Closing = false;
  // Show events can come more than once; only the first may set up the puzzle, or a later one
  // would replace the user's state.
  if (!activated_) {
    activated_ = true;
    ShowFirstPuzzle();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A running turn ends at its next frame, without the frames left, and a playback stops
  // after it, so closing ends the program at once and leaves the history in step.
  state_->Closing = true;
  state_->SolveRunning = false;
  dispatcher_.Clear();
  event->accept();
}

void MainWindow::ShowFirstPuzzle() {
  if (!RestoreKept()) BuildChosenPuzzle();
  RestoreStepWay();
}

// Expects one radio button to be checked. Hiding all panels first leaves just the chosen one
// unhidden, which is how the last loop finds it.
void MainWindow::BuildChosenPuzzle() {
  for (PuzzlePanel* panel : panels_) {
    if (panel) panel->hide();
  }
  BeginSelection(*state_);
  for (const PuzzleEntry& puzzle : kPuzzles) {
    if (!RadioOf(puzzle.choice)->isChecked()) continue;
    if (IsCylinder(puzzle.choice)) {
      PuzzlePanel* panel = BuildPanel(puzzle.choice);
      panel->ShowMoveCount(state_->MoveCount);
      BuildCylinder(*state_);
      panel->show();
    } else {
      ShowCube(BuildPanel(puzzle.choice));
    }
    break;
  }
  for (PuzzlePanel* panel : panels_) {
    // isHidden asks about the panel itself; isVisible would also be false while the window is not
    // on screen.
    if (panel && !panel->isHidden()) shown_ = panel;
  }
  dispatcher_.Show(shown_->Kind(), *shown_);
  UpdateSolveActions();
}

void MainWindow::ShowCube(PuzzlePanel* panel) {
  panel->show();
  panel->ShowMoveCount(state_->MoveCount);
  BuildCube(*state_, panel->Kind().n);
}

void MainWindow::QuitOrStop() {
  // During a playback the first click only stops it; closing takes another click.
  if (state_->SolveRunning) {
    state_->SolveRunning = false;
    return;
  }
  close();
}

// Waiting requests and the step way go before the rebuild, so neither carries on with the solved
// puzzle. Keep comes last and therefore stores the new state. The rebuild follows the checked
// radio button, not the panel passed in.
void MainWindow::Reset(PuzzlePanel* panel) {
  dispatcher_.Clear();
  EndStepWay("Das Puzzle wurde zurückgesetzt: der Lösungsweg ist beendet.");
  BuildChosenPuzzle();
  panel->Paint();
  Keep();
}
