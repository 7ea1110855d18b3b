#pragma once

#include <QImage>
#include <QWidget>

#include "puzzle/state.h"
#include "render/painter.h"

// The picture of one puzzle: draws ViewGrid off screen and shows it in one copy, whenever the
// window system asks and whenever a turn calls Paint.
class PaintBox final : public QWidget {
 public:
  PaintBox(PuzzleState& state, const PictureStyle& style, QWidget* parent);

  // A fresh white image of the box's size with the puzzle drawn on it.
  QImage Render();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PuzzleState& state_;
  const PictureStyle& style_;
};
