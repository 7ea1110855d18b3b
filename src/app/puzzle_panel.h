#pragma once

#include <QPushButton>
#include <QWidget>
#include <vector>

#include "app/panel_layout.h"
#include "app/puzzle_table.h"
#include "play/puzzle_screen.h"
#include "puzzle/puzzle_kind.h"
#include "render/painter.h"

class QAbstractButton;
class QLabel;
class PaintBox;

// One puzzle's panel: the paint box on the left and the column of controls on the right. It
// is what the turn engine shows the puzzle on.
class PuzzlePanel final : public QWidget, public PuzzleScreen {
 public:
  PuzzlePanel(const PuzzleEntry& puzzle, PuzzleState& state, QWidget* parent);

  const PuzzleEntry& Puzzle() const { return puzzle_; }
  PuzzleChoice Choice() const { return puzzle_.choice; }
  const PuzzleKind& Kind() const { return puzzle_.kind; }
  const PictureStyle& Style() const { return puzzle_.picture; }
  PaintBox* Picture() const { return paint_box_; }
  QPushButton* Button(Role role) const;  // the panel's single button of that role
  const std::vector<QPushButton*>& Buttons() const { return buttons_; }
  QWidget* FirstInTabOrder() const { return buttons_.front(); }
  QWidget* LastInTabOrder() const { return buttons_.back(); }

  // A button and what it does: its role, and for a layer button its row's axis and layer.
  struct ButtonRole {
    QPushButton* button;
    Role role;
    Axis axis;
    int layer;
  };
  const std::vector<ButtonRole>& Roles() const { return roles_; }

  void Paint() override;
  void ShowMoveCount(std::int32_t count) override;
  void ShowPlaying(bool playing) override;

 private:
  const PuzzleEntry& puzzle_;
  PaintBox* paint_box_;
  QLabel* counter_ = nullptr;
  std::vector<QPushButton*> buttons_;  // in tab order
  std::vector<ButtonRole> roles_;
};
