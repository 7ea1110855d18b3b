#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "solve/pieces/facelets.h"

// The unfolded net of a cube puzzle, drawn in one widget: the four sides in a row (L F R B), U
// above F and D below F, each side's name over its first row, each sticker a square with a
// dark outline, an empty one grey. A click paints a sticker in the chosen colour, a drag each
// sticker it passes, a right-click picks a sticker's colour. Keys: 1-6 choose a colour, the
// arrows move the cursor, Space paints. Fixed stickers (the 3x3x3's centres) are not painted.
// The accessible description names the sticker under the cursor. Its size is that of the
// whole net: a layout never makes it smaller.
class FaceletNet final : public QWidget {
 public:
  explicit FaceletNet(QWidget* parent);

  // The sheet shown, and which of its stickers are fixed (empty: none).
  void SetSheet(const FaceletSheet& sheet, std::vector<bool> fixed);
  void Repaint(const FaceletSheet& sheet);
  const FaceletSheet& Sheet() const { return sheet_; }
  // The stickers to mark as at fault: framed in a dark and a light line, seen on every colour.
  void Mark(const std::vector<int>& stickers);
  bool Marked(int index) const { return marked_[index]; }
  // The stickers painted as the cylinder's slanted faces, drawn with a slanted stroke.
  void ShowSlants(const std::vector<int>& stickers);
  bool Slant(int index) const { return !slants_.empty() && slants_[index]; }
  // The colour a click paints (0..5).
  void SetColour(int colour) { colour_ = colour; }
  int Colour() const { return colour_; }

  // Where sticker `index` is drawn, in this widget's coordinates; and the sticker at a point,
  // or -1.
  QRect StickerRect(int index) const;
  int StickerAt(QPoint point) const;
  // Where the name of a side (0..5, U R F D L B) is written.
  QRect SideNameRect(int face) const;
  int Cursor() const { return cursor_; }
  bool Fixed(int index) const { return !fixed_.empty() && fixed_[index]; }

  // After every painted sticker.
  std::function<void()> changed;
  // When a key or a right-click chooses a colour.
  std::function<void(int)> colour_chosen;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The net as a grid of 4n columns and 3n rows: the sticker in a cell, or -1.
  int StickerInCell(int row, int column) const;
  QPoint CellOf(int index) const;
  // The top left corner of a side's stickers, and the height of the band with its name.
  QPoint SideOrigin(int face) const;
  int NameBand() const;
  void PaintSticker(int index);
  void MoveCursor(int rows, int columns);
  void SetCursor(int index);

  FaceletSheet sheet_;
  std::vector<bool> fixed_;
  std::vector<bool> marked_;
  std::vector<bool> slants_;
  int colour_ = 0;
  int cursor_ = 0;
  bool painting_ = false;
};
