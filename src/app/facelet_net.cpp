/*
 * Draws a sheet of stickers as an unfolded net and lets mouse and keys paint it. A sticker is
 * known throughout by one index, face * n * n + row * n + column; SideOrigin and StickerRect turn
 * it into pixels, while CellOf and StickerInCell turn it into a coarse grid for the arrow keys.
 * Both ways of painting end in PaintSticker, which changes the sheet, moves the cursor and then
 * calls `changed`. SetSheet drops marks and slants, so Mark and ShowSlants have to come after it.
 */
#include "app/facelet_net.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/facelet_words.h"
#include "app/ui_style.h"
#include "solve/pieces/model_stickers.h"

namespace {

constexpr int kCell = 26;   // a sticker's square, outline included
constexpr int kGap = 6;     // between two sides
constexpr int kMargin = 4;  // around the net
constexpr int kEmptyGrey = 0xA0;

// Where each side lies in the net, in sides from the top left: U R F D L B.
constexpr QPoint kSideAt[6] = {{1, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 1}, {3, 1}};

// Fills the ring `inset` pixels inside `r`, `width` pixels wide.
void Ring(QPainter& painter, const QRect& r, int inset, int width, const QColor& colour) {
  const QRect outer = r.adjusted(inset, inset, -inset, -inset);
  painter.fillRect(outer.left(), outer.top(), outer.width(), width, colour);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: for a sticker at 0 with
  // inset 1 it is 24, and a width of 2 fills rows 23 and 24.
  painter.fillRect(outer.left(), outer.bottom() - width + 1, outer.width(), width, colour);
  painter.fillRect(outer.left(), outer.top(), width, outer.height(), colour);
  painter.fillRect(outer.right() - width + 1, outer.top(), width, outer.height(), colour);
}

}  // namespace

// Starts with a blank sheet of order 3 so that index 0, the cursor's first place, exists before
// SetSheet is called.
FaceletNet::FaceletNet(QWidget* parent) : QWidget(parent), sheet_(FaceletSheet::Blank(3)) {
  setObjectName("faceletNet");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName("Farbnetz");
  // paintEvent leaves the gaps and margins untouched, so Qt has to fill the background first.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Marked() indexes this without a test, so it has to be as long as the sheet at all times; the
  // fixed and slant lists may be empty, meaning none.
  marked_.assign(sheet_.sticker.size(), false);
}

// `fixed` must be empty or hold one entry per sticker. The per-sticker lists are renewed before
// SetCursor, which reads the slants for its description.
void FaceletNet::SetSheet(const FaceletSheet& sheet, std::vector<bool> fixed) {
  sheet_ = sheet;
  fixed_ = std::move(fixed);
  marked_.assign(sheet_.sticker.size(), false);
  slants_.clear();
  // Going from order 3 to order 2 leaves 24 stickers, so a cursor at 50 returns to 0.
  if (cursor_ >= sheet_.size()) cursor_ = 0;
  // The size hint depends on the order, and the layout asks for it again only when told.
  updateGeometry();
  SetCursor(cursor_);
  update();
}

// For new colours on a sheet of the same order: marks, slants and fixed stickers are kept and
// still go by index.
void FaceletNet::Repaint(const FaceletSheet& sheet) {
  sheet_ = sheet;
  SetCursor(cursor_);
  update();
}

void FaceletNet::Mark(const std::vector<int>& stickers) {
  marked_.assign(sheet_.sticker.size(), false);
  for (int s : stickers) {
    if (s >= 0 && s < sheet_.size()) marked_[s] = true;
  }
  update();
}

// The cursor is set again where it stands because its description mentions a slant.
void FaceletNet::ShowSlants(const std::vector<int>& stickers) {
  slants_.assign(sheet_.sticker.size(), false);
  for (int s : stickers) {
    if (s >= 0 && s < sheet_.size()) slants_[s] = true;
  }
  SetCursor(cursor_);
  update();
}

int FaceletNet::NameBand() const {
  return fontMetrics().height() + 2;
}

// At order 3 a side is 78 pixels, so the width is 8 + 312 + 18 = 338 and the height 254 plus three
// name bands.
QSize FaceletNet::sizeHint() const {
  const int side = sheet_.n * kCell;
  return {2 * kMargin + 4 * side + 3 * kGap, 2 * kMargin + 3 * (side + NameBand()) + 2 * kGap};
}

QPoint FaceletNet::SideOrigin(int face) const {
  const int side = sheet_.n * kCell;
  const QPoint at = kSideAt[face];
  return {kMargin + at.x() * (side + kGap),
          kMargin + at.y() * (side + NameBand() + kGap) + NameBand()};
}

QRect FaceletNet::SideNameRect(int face) const {
  const QPoint origin = SideOrigin(face);
  return {origin.x(), origin.y() - NameBand(), sheet_.n * kCell, NameBand()};
}

// Sticker 22 at order 3 is face 2 (F), row 1, column 1, which lies in cell (4, 4). StickerInCell
// is the inverse.
QPoint FaceletNet::CellOf(int index) const {
  const int n = sheet_.n;
  const int face = index / (n * n);
  const int row = index % (n * n) / n;
  const int column = index % n;
  return {kSideAt[face].x() * n + column, kSideAt[face].y() * n + row};
}

QRect FaceletNet::StickerRect(int index) const {
  const int per_face = sheet_.n * sheet_.n;
  const QPoint origin = SideOrigin(index / per_face);
  const int row = index % per_face / sheet_.n;
  const int column = index % sheet_.n;
  return {origin.x() + column * kCell, origin.y() + row * kCell, kCell, kCell};
}

// Half of the net's twelve side places are empty, and their cells give -1. At order 3, row 4 and
// column 4 lead back to sticker (2 * 3 + 1) * 3 + 1 = 22.
int FaceletNet::StickerInCell(int row, int column) const {
  const int n = sheet_.n;
  if (row < 0 || column < 0 || row >= 3 * n || column >= 4 * n) return -1;
  for (int face = 0; face < 6; ++face) {
    if (kSideAt[face].x() == column / n && kSideAt[face].y() == row / n)
      return (face * n + row % n) * n + column % n;
  }
  return -1;
}

int FaceletNet::StickerAt(QPoint point) const {
  for (int s = 0; s < sheet_.size(); ++s) {
    if (StickerRect(s).contains(point)) return s;
  }
  return -1;
}

// Painted in passes, since later ones must lie on top: the cursor's frame reaches two pixels into
// its neighbours and would be cut off if they were drawn after it.
void FaceletNet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const FaceColours built = BuiltColours();
  for (int s = 0; s < sheet_.size(); ++s) {
    const QRect r = StickerRect(s);
    const std::int8_t c = sheet_.sticker[s];
    const QColor fill =
        c >= 0 && c < 6 ? ToQColor(built.of[c]) : QColor(kEmptyGrey, kEmptyGrey, kEmptyGrey);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    painter.setBrush(fill);
    // A one-pixel pen draws an outline one pixel wider and higher than the rectangle; the -1 keeps
    // it inside the cell.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (Fixed(s)) {
      // A fixed centre: a small dark dot says it is not painted.
      painter.setBrush(QColor(0x20, 0x20, 0x20));
      painter.drawEllipse(r.center(), 2, 2);
    }
  }
  // Otherwise the cursor's frame would be filled with the last brush and hide its sticker.
  painter.setBrush(Qt::NoBrush);
  for (int s = 0; s < sheet_.size(); ++s) {
    if (!Slant(s)) continue;
    // A slanted face over two stickers: a slanted stroke through each.
    const QRect r = StickerRect(s).adjusted(5, 5, -6, -6);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    painter.drawLine(r.bottomLeft(), r.topRight());
  }
  for (int s = 0; s < sheet_.size(); ++s) {
    if (!marked_[s]) continue;
    // At fault: a dark line and a light one inside it, one of them clear on every colour.
    Ring(painter, StickerRect(s), 1, 2, QColor(0x10, 0x10, 0x10));
    Ring(painter, StickerRect(s), 3, 2, Qt::white);
  }
  painter.setPen(palette().color(QPalette::WindowText));
  for (int face = 0; face < 6; ++face)
    painter.drawText(SideNameRect(face), Qt::AlignHCenter | Qt::AlignBottom, SideName(face));
  if (cursor_ >= 0 && cursor_ < sheet_.size()) {
    const QRect r = StickerRect(cursor_).adjusted(-2, -2, 1, 1);
    // The thicker frame tells that the keys go to this widget.
    painter.setPen(QPen(Qt::black, hasFocus() ? 3 : 1));
    painter.drawRect(r);
  }
}

void FaceletNet::PaintSticker(int index) {
  // The test for -1 comes first because Fixed() indexes with it. A sticker already in the colour
  // is passed over, so a drag within one sticker reports a single change.
  if (index < 0 || Fixed(index) || sheet_.sticker[index] == colour_) return;
  sheet_.sticker[index] = static_cast<std::int8_t>(colour_);
  SetCursor(index);
  update();
  // Called last, so the handler finds sheet and cursor up to date and may set a new sheet.
  if (changed) changed();
}

void FaceletNet::mousePressEvent(QMouseEvent* event) {
  const int s = StickerAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    if (s >= 0 && sheet_.sticker[s] >= 0) {
      colour_ = sheet_.sticker[s];
      if (colour_chosen) colour_chosen(colour_);
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Set even when the press hits a gap, so a drag may start beside the stickers.
  painting_ = true;
  // PaintSticker returns early on a fixed sticker or one already in the colour; the cursor should
  // go there all the same.
  if (s >= 0) SetCursor(s);
  PaintSticker(s);
}

void FaceletNet::mouseMoveEvent(QMouseEvent* event) {
  if (painting_) PaintSticker(StickerAt(event->position().toPoint()));
}

void FaceletNet::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) painting_ = false;
}

void FaceletNet::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      return MoveCursor(0, -1);
    case Qt::Key_Right:
      return MoveCursor(0, 1);
    case Qt::Key_Up:
      return MoveCursor(-1, 0);
    case Qt::Key_Down:
      return MoveCursor(1, 0);
    case Qt::Key_Space:
      return PaintSticker(cursor_);
    default:
      break;
  }
  // The keypad modifier is masked out so that digits of the number pad count too; with Ctrl, Alt
  // or Shift held, the key goes on to QWidget.
  if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_6 &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    colour_ = event->key() - Qt::Key_1;
    if (colour_chosen) colour_chosen(colour_);
    return;
  }
  QWidget::keyPressEvent(event);
}

void FaceletNet::MoveCursor(int rows, int columns) {
  // Across a gap in the net to the next sticker that way, if there is one.
  QPoint cell = CellOf(cursor_);
  // Ends because each step moves one cell towards an edge, so one of `rows` and `columns` must not
  // be 0. Upwards from the top row of L there are only empty cells: the cursor stays.
  for (;;) {
    cell += QPoint(columns, rows);
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= 4 * sheet_.n || cell.y() >= 3 * sheet_.n)
      return;
    const int s = StickerInCell(cell.y(), cell.x());
    if (s >= 0) return SetCursor(s);
  }
}

void FaceletNet::SetCursor(int index) {
  // Decides only about repainting. The description is compared by its text, since a sticker may
  // change colour under a cursor that stays put.
  const bool moved = index != cursor_;
  cursor_ = index;
  const QString name = StickerName(sheet_, cursor_) + (Slant(cursor_) ? " (Schrägfläche)" : "");
  if (accessibleDescription() != name) {
    setAccessibleDescription(name);
    if (QAccessible::isActive()) {
      QAccessibleEvent event(this, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
  if (moved) update();
}
