#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "puzzle/move.h"
#include "solve/solver.h"
#include "teach/step_way.h"

class QLabel;
class QPushButton;
class QFrame;

// "Schritt für Schritt": a solution shown as a row of turns, the next one highlighted and in
// words, followed at the person's own pace. The panel changes nothing itself: each of its
// buttons and keys is a request the window hands to the dispatcher, and the window tells it
// where the puzzle stands after every change.
class StepPanel final : public QDialog {
 public:
  explicit StepPanel(QWidget* parent);

  // What the panel asks of the window.
  std::function<void(const std::vector<Move>&)> turn;     // one turn, animated, one undo step
  std::function<void(const std::vector<Move>&)> at_once;  // applied at once, one undo step
  std::function<void(const std::vector<Move>&)> play;     // animated one after another
  std::function<void()> stop;                             // "Anhalten", Esc during a search
  std::function<void()> recompute;                        // a new solution from here
  std::function<void()> back_to_way;                      // undo the turns off the way
  std::function<void()> optimal;                          // search for the shortest answer
  std::function<void()> changed;  // the way, its place or the panel's visibility changed
  // Whether the puzzle rests with nothing waiting, so that a jump may go now.
  std::function<bool()> idle;

  // The title: the puzzle's name, and whether the panel teaches the layer-by-layer method or
  // follows the shortest answer.
  void SetTitle(const QString& puzzle_name, bool learning, bool optimal = false);
  // How far the search for the shortest answer has come, or what it has proven (empty: no
  // line). While it runs, Esc stops it and the way shown stays.
  void ShowOptimal(const QString& line, bool running);
  // A search for the way runs (its progress line: the table build, or empty).
  void ShowSearching(const QString& progress);
  // The way found for the puzzle as it stands; with stages, one that teaches them.
  void SetWay(StepWay way, std::vector<SolveResult::Stage> stages = {});
  // No way: why (a puzzle no turns reach, a failed search, a choice of another puzzle …).
  void EndWay(const QString& why);
  // After every change of the puzzle at rest: finds it on the way.
  void Follow(const CubieGrid& model, bool idle);

  const StepWay* Way() const { return way_ ? &*way_ : nullptr; }
  const std::vector<SolveResult::Stage>& Stages() const { return stages_; }
  // The stage the next turn belongs to, Stages().size() once all are done; -1 without stages.
  int CurrentStage() const;
  // The quarter turns of the next turn, for the arrow on the picture; empty when none.
  std::vector<Move> NextMoves() const;
  bool Searching() const { return searching_; }
  bool OptimalRunning() const { return optimal_running_; }
  bool Playing() const { return playing_; }

  void Next();
  void Back();
  void PlayOrPause();
  void ToStart();
  void ToEnd();
  void Copy();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Refresh();
  QString TurnRow() const;
  // The stages as a list (done, current, to come), and the current one's goal and block.
  void ShowStages();
  // The way's place once the turns asked for are made.
  int Planned() const;

  QLabel* status_ = nullptr;
  QLabel* optimal_line_ = nullptr;
  QLabel* stages_label_ = nullptr;
  QLabel* goal_ = nullptr;
  QLabel* sequence_ = nullptr;
  QLabel* turns_ = nullptr;
  QLabel* progress_ = nullptr;
  QLabel* words_ = nullptr;
  QFrame* off_box_ = nullptr;
  QPushButton* back_to_way_button_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* end_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* recompute_ = nullptr;
  QPushButton* optimal_button_ = nullptr;
  QString puzzle_name_;
  std::optional<StepWay> way_;
  std::vector<SolveResult::Stage> stages_;
  bool searching_ = false;
  bool optimal_running_ = false;
  bool playing_ = false;
  // While turns asked for wait or animate: the way's place once they are made; -1 when the
  // puzzle rests and the way's own place counts.
  int planned_ = -1;
};
