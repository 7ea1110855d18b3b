#pragma once

#include <QWidget>
#include <array>
#include <chrono>
#include <memory>

#include "app/app_pump.h"
#include "app/puzzle_panel.h"
#include "play/dispatcher.h"
#include "play/turn_engine.h"
#include "puzzle/puzzle_choice.h"
#include "puzzle/random_source.h"
#include "puzzle/state.h"
#include "store/kept_way.h"

class ColourEntryDialog;
class StepPanel;
class QRadioButton;
class QAction;
class ThreadMailbox;
class QMenu;
class QTimer;

class StateKeeper;

struct MainWindowOptions {
  std::chrono::milliseconds frame_time = kFrameTime;
  RandomSource* random = nullptr;  // null: a generator seeded from the clock
  // Keeps the puzzle between runs; null keeps nothing. With `fresh` the window starts with the
  // solved 3x3x3 and leaves the kept state alone until the first action.
  StateKeeper* keeper = nullptr;
  bool fresh = false;
  // The program builds the panels not shown only once its first picture has been painted, so
  // that it shows sooner; until then the one chosen is built when it is needed. Off, every
  // control exists as soon as the window does.
  bool hidden_panels_after_first_picture = false;
  // Finds short solutions; null: the window makes its own, which keeps its tables in memory
  // only.
  Solver* solver = nullptr;
};

// The one window: the top bar with the choice of puzzle and "Beenden", and the four puzzle
// panels, of which the chosen one is shown. Buttons, keys, drags on the picture and the menu
// all become requests to one dispatcher.
class MainWindow final : public QWidget {
 public:
  static constexpr const char* kWindowTitle = "Zekor-Würfel usw.";
  explicit MainWindow(MainWindowOptions options = {});
  ~MainWindow() override;

  PuzzleState& State() { return *state_; }
  AppPump& Pump() { return pump_; }
  Dispatcher& Requests() { return dispatcher_; }
  // The panel of the puzzle shown.
  PuzzlePanel* ShownPanel() const;

  // "Farben eingeben" (Ctrl+E): the dialog, once opened.
  ColourEntryDialog* ColourEntry() const;
  void OpenColourEntry();

  // "Schritt für Schritt" (Ctrl+Shift+H): the panel, once opened.
  StepPanel* Steps() const;
  // With `learning`, "Lernen: Schicht für Schicht" (Ctrl+T): the same panel teaching the
  // layer-by-layer method.
  void OpenStepPanel(bool learning = false);
  // "Optimale Lösung" (Ctrl+Shift+O): the same panel following the shortest answer, which is
  // searched for in the background; the short one is shown meanwhile.
  void OpenOptimalPanel();

  // At the first show: the kept puzzle, or else the one whose radio button is checked.
  void ShowFirstPuzzle();
  // The choice of puzzle and the reset buttons: shows the panel whose radio button is checked,
  // with its puzzle built solved.
  void BuildChosenPuzzle();
  // "Beenden": stops a playback, or closes the window.
  void QuitOrStop();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTopBar();
  // The panel of that puzzle, built if it is not yet.
  PuzzlePanel* BuildPanel(PuzzleChoice choice);
  void BuildAllPanels();
  void ConnectPanel(PuzzlePanel* panel);
  void SetButtonTip(const PuzzlePanel::ButtonRole& b, int n);
  void BuildActions();
  void ShowCube(PuzzlePanel* panel);
  void Reset(PuzzlePanel* panel);
  // Plays notation text on the puzzle shown; a message box says what is wrong with bad text.
  void PlayNotation(const QString& text, bool from_keys);
  void CopyMoves();
  void PasteMoves();
  void ShowHelp();
  // Short solutions (window_solving.cpp): the three actions, a search asked of the dispatcher,
  // its answer, and the busy cursor while it runs.
  void SetUpSolving(Solver* solver);
  void BuildSolveActions();
  void UpdateSolveActions();
  void AskSolution(Dispatcher::SolveUse use);
  void SolutionAnswered(Dispatcher::SolveUse use, const SolveResult& result);
  void ShowSearching();
  // The window title while tables are built, and once if they cannot be kept.
  void ShowBuildProgress();
  // Colours entered by hand (window_colours.cpp): the action, "Übernehmen" as one request, and
  // how the request ended.
  void BuildColourEntry();
  void ApplyColours();
  void ColoursSetUp(Dispatcher::SetUpOutcome outcome, const SolveResult& result);
  // Following a solution turn by turn (window_stepping.cpp): the action, the panel and its
  // requests, the search for its way, where the puzzle stands after each change, the arrow
  // on the picture, and the way kept between runs.
  void BuildStepActions();
  void MakeStepPanel();
  void OpenStepPanelAs(bool learning, bool optimal);
  void AskStepWay();
  void StepAnswered(const SolveResult& result);
  void StepFollow();
  void StepSearchChanged();
  // The search for the shortest answer: its best answer so far onto the panel, and how far it
  // has come in the panel and the title.
  void ShowOptimalSearch();
  QString OptimalLine() const;
  void EndStepWay(const QString& why);
  void BackToStepWay();
  void UpdateStepCue();
  void KeepStepWay();
  void RestoreStepWay();
  // Hands the puzzle shown to the keeper after a completed action. A failed write opens a
  // message box once it has failed (once until keeping works again).
  void Keep();
  void ShowKeepError(const QString& report);
  // Says that another window holds the data folder and this one keeps nothing.
  void ShowKeepLocked();
  void ConnectKeeper();
  // At the end: no more reports, and the last write waited for.
  void ReleaseKeeper();
  bool RestoreKept();
  void Refused();

  std::unique_ptr<PuzzleState> state_;
  AppPump pump_;
  // Used unless the options give a source. The engine keeps only a reference to it, so it may
  // stand anywhere among the members.
  SeededRandom own_random_{SeededRandom::ClockSeed()};
  TurnEngine engine_;
  Dispatcher dispatcher_;
  // After the dispatcher: the runner goes first and closes the way back to it. The solver,
  // when the window's own, goes after the runner and waits for a cancelled search to end.
  std::unique_ptr<Solver> own_solver_;
  Solver* solver_ = nullptr;  // the one searches run on, own or given
  QTimer* progress_timer_ = nullptr;
  bool told_write_failure_ = false;
  bool showing_write_failure_ = false;
  std::unique_ptr<SearchRunner> search_;
  ThreadMailbox* mailbox_ = nullptr;  // where the search's answers wait for this thread
  bool activated_ = false;
  StateKeeper* keeper_ = nullptr;
  bool fresh_ = false;
  bool panels_pending_ = false;  // panels wait for the first picture's paint
  int layer_prefix_ = 0;         // a typed digit waiting for its face letter ("2" then "R")
  QPoint drag_start_;
  bool dragging_ = false;

  // One radio button and one panel a puzzle, in the order of kPuzzles; a panel is null until
  // it is built.
  std::array<QRadioButton*, kPuzzleChoices> radios_{};
  std::array<PuzzlePanel*, kPuzzleChoices> panels_{};
  QRadioButton* RadioOf(PuzzleChoice choice) const { return radios_[static_cast<int>(choice)]; }
  PuzzlePanel*& PanelOf(PuzzleChoice choice) { return panels_[static_cast<int>(choice)]; }
  PuzzlePanel* shown_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* help_ = nullptr;
  QMenu* menu_ = nullptr;             // the picture's right-click menu
  QAction* solve_ = nullptr;          // "Kurze Lösung", Ctrl+L
  QAction* hint_ = nullptr;           // "Tipp", Ctrl+H
  QAction* copy_solution_ = nullptr;  // "Kurze Lösung kopieren", Ctrl+Shift+L
  QAction* colour_entry_ = nullptr;   // "Farben eingeben …", Ctrl+E
  ColourEntryDialog* colour_dialog_ = nullptr;
  QAction* step_ = nullptr;     // "Schritt für Schritt …", Ctrl+Shift+H
  QAction* learn_ = nullptr;    // "Lernen: Schicht für Schicht …", Ctrl+T
  QAction* optimal_ = nullptr;  // "Optimale Lösung …", Ctrl+Shift+O
  StepPanel* step_panel_ = nullptr;
  bool step_learning_ = false;  // the panel's way teaches the layer-by-layer method
  bool step_optimal_ = false;   // the panel's way is the shortest answer, or on its way to it
  std::uint64_t step_optimal_version_ = 0;              // the watch's best answer the panel shows
  PuzzleChoice step_way_choice_ = PuzzleChoice::Cube3;  // the puzzle the way is for
  bool step_retry_ = false;  // a search for the way was refused: asked again at rest
  // Where the books stood when the puzzle was last on the way, for "Zurück zum Weg".
  std::size_t step_undo_on_way_ = 0;
  std::size_t step_log_on_way_ = 0;
  std::optional<KeptWay> kept_way_;  // as last written
};
