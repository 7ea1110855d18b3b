#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "puzzle/puzzle_choice.h"
#include "solve/pieces/facelets.h"

class QLabel;
class QPushButton;
class QTimer;
class FaceletNet;

// "Farben eingeben": the puzzle painted sticker by sticker on its unfolded net, checked on
// every change, and handed on by "Übernehmen" once turns reach it. Opened without a loop of its
// own, so turns animate on beneath it; nothing reaches the puzzle before "Übernehmen", and an
// "Übernehmen" with nothing painted since the net was loaded only closes it. Its title names
// the puzzle it edits. The cylinder's net shows what its picture shows: a wedge's slanted face
// in one colour over two stickers, the colour hidden beneath found from the piece.
class ColourEntryDialog final : public QDialog {
 public:
  explicit ColourEntryDialog(QWidget* parent);

  // Starts painting from `sheet`, the puzzle `choice` as it stands; the 3x3x3's and the
  // cylinder's centres are fixed.
  void Load(const FaceletSheet& sheet, PuzzleChoice choice);
  // For the puzzle `choice` while turns still play: the net waits, until `ready` holds, for
  // `load`, which loads the puzzle as they leave it.
  void LoadWhen(PuzzleChoice choice, std::function<bool()> ready, std::function<void()> load);
  bool Waiting() const { return waiting_; }
  PuzzleChoice Choice() const { return choice_; }
  SolvePuzzle Puzzle() const;

  // The sheet painted so far; replacing it is painting every sticker at once (fixed centres
  // included, for tests and the screenshot).
  const FaceletSheet& Sheet() const;
  void SetSheet(const FaceletSheet& sheet);
  FaceletNet* Net() const { return net_; }
  // What "Übernehmen" hands on: the sheet, with the cylinder's hidden colours found.
  FaceletSheet Painted() const;

  // While the request runs: says so, and Übernehmen waits.
  void ShowWorking(bool working);
  // A line under the fault line: why the request came to nothing.
  void ShowOutcome(const QString& text);
  // The same for a request refused for now; the line goes once `over` holds.
  void ShowRefusedUntil(const QString& text, std::function<bool()> over);

  // "Übernehmen" with a sheet that turns reach; "Abbrechen" or Esc while working.
  std::function<void()> apply;
  std::function<void()> cancel_request;

 protected:
  void reject() override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ChooseColour(int colour);
  void Check();
  void FillSolved();
  void Empty();
  void Apply();
  void UpdateApply();
  // Runs `then` once `ready` holds, looking every few milliseconds; a later call replaces it.
  void When(std::function<bool()> ready, std::function<void()> then);

  FaceletNet* net_ = nullptr;
  QLabel* hold_ = nullptr;
  std::array<QLabel*, 4> lines_{};  // the hint, how to hold it, the fault, the status
  QTimer* watch_ = nullptr;
  std::function<bool()> ready_;
  std::function<void()> then_;
  FaceletSheet loaded_;
  bool waiting_ = false;
  std::array<QPushButton*, 6> palette_{};
  QLabel* fault_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* apply_button_ = nullptr;
  PuzzleChoice choice_ = PuzzleChoice::Cube3;
  bool working_ = false;
  bool reachable_ = false;
};
