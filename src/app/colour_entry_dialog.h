#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "puzzle/puzzle_choice.h"
#include "solve/pieces/facelets.h"

class QLabel;
class QPushButton;
class FaceletNet;

// "Farben eingeben": the puzzle painted sticker by sticker on its unfolded net, checked on
// every change, and handed on by "Übernehmen" once turns reach it. Opened without a loop of its
// own, so turns animate on beneath it; nothing reaches the puzzle before "Übernehmen".
class ColourEntryDialog final : public QDialog {
 public:
  explicit ColourEntryDialog(QWidget* parent);

  // Starts painting from `sheet`, the puzzle `choice` as it stands; the 3x3x3's and the
  // cylinder's centres are fixed.
  void Load(const FaceletSheet& sheet, PuzzleChoice choice);
  PuzzleChoice Choice() const { return choice_; }
  SolvePuzzle Puzzle() const;

  // The sheet painted so far; replacing it is painting every sticker at once (fixed centres
  // included, for tests and the screenshot).
  const FaceletSheet& Sheet() const;
  void SetSheet(const FaceletSheet& sheet);
  FaceletNet* Net() const { return net_; }

  // While the request runs: says so, and Übernehmen waits.
  void ShowWorking(bool working);
  // A line under the fault line: why the request came to nothing.
  void ShowOutcome(const QString& text);

  // "Übernehmen" with a sheet that turns reach; "Abbrechen" or Esc while working.
  std::function<void()> apply;
  std::function<void()> cancel_request;

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ChooseColour(int colour);
  void Check();
  void FillSolved();
  void Empty();

  FaceletNet* net_ = nullptr;
  std::array<QPushButton*, 6> palette_{};
  QLabel* fault_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* apply_button_ = nullptr;
  PuzzleChoice choice_ = PuzzleChoice::Cube3;
  bool working_ = false;
  bool reachable_ = false;
};
