// The window's ways in besides its buttons: notation keys, undo and redo, drags and the menu
// on the picture, copy and paste of moves, and the help window. Each becomes a request to the
// dispatcher.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>

#include "app/help_window.h"
#include "app/key_notation.h"
#include "app/main_window.h"
#include "app/paint_box.h"
#include "puzzle/notation.h"
#include "render/pick.h"

namespace {

// How far the pointer must move, in pixels, before a drag turns: a shorter drag on release
// turns too if it reached the picker's own threshold.
constexpr int kDragTurnsAt = 16;

}  // namespace

void MainWindow::BuildActions() {
  const auto add = [this](const QString& text, QList<QKeySequence> keys, auto slot) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
  };
  undo_ = add("Rückgängig", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] {
    if (!dispatcher_.Undo()) Refused();
  });
  redo_ = add("Wiederholen",
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
              [this] {
                if (!dispatcher_.Redo()) Refused();
              });
  copy_ = add("Züge kopieren", {QKeySequence(Qt::CTRL | Qt::Key_C)}, [this] { CopyMoves(); });
  paste_ = add("Züge einfügen", {QKeySequence(Qt::CTRL | Qt::Key_V)}, [this] { PasteMoves(); });
  help_ = add("Tastenkürzel …", {QKeySequence(Qt::Key_F1)}, [this] { ShowHelp(); });

  menu_ = new QMenu(this);
  menu_->setObjectName("pictureMenu");
  menu_->addActions({undo_, redo_});
  menu_->addSeparator();
  menu_->addActions({copy_, paste_});
  menu_->addSeparator();
  BuildSolveActions();
  BuildColourEntry();
  BuildStepActions();
  menu_->addSeparator();
  menu_->addAction(help_);
}

void MainWindow::SetButtonTip(const PuzzlePanel::ButtonRole& b, int n) {
  Move move;
  switch (b.role) {
    case Role::Layer:
      move = LayerMove(b.axis, b.layer, +1);
      break;
    case Role::WholeY:
      move = WholeMove(Axis::Y, n, +1);
      break;
    case Role::WholeX:
      move = WholeMove(Axis::X, n, +1);
      break;
    default:
      return;
  }
  const QString token = QString::fromStdString(MoveName(move, n));
  b.button->setToolTip(QString("%1 – Taste %2").arg(token, KeysForToken(token)));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
    // Nothing waiting plays on, and a playback stops; the turn animating ends normally.
    layer_prefix_ = 0;
    dispatcher_.Stop();
    return;
  }
  if ((mods & ~Qt::ShiftModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (const int digit = KeyLayerPrefix(key); digit > 0 && !(mods & Qt::ShiftModifier)) {
    layer_prefix_ = digit;
    return;
  }
  const auto token = KeyToken(key, mods & Qt::ShiftModifier, layer_prefix_);
  if (key != Qt::Key_Shift) layer_prefix_ = 0;
  if (!token) {
    QWidget::keyPressEvent(event);
    return;
  }
  PlayNotation(*token, true);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (panels_pending_ && event->type() == QEvent::Paint) {
    // The first picture is being painted: the other panels are built once it is on screen.
    panels_pending_ = false;
    QMetaObject::invokeMethod(
        this, [this] { BuildAllPanels(); }, Qt::QueuedConnection);
  }
  if (!shown_ || watched != shown_->Picture()) return QWidget::eventFilter(watched, event);
  PaintBox* box = shown_->Picture();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      drag_start_ = mouse->position().toPoint();
      dragging_ = true;
      return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!dragging_) break;
      const bool released = event->type() == QEvent::MouseButtonRelease;
      if (released && mouse->button() != Qt::LeftButton) break;
      const QPoint to = mouse->position().toPoint();
      if (!released && (to - drag_start_).manhattanLength() < kDragTurnsAt) return true;
      dragging_ = false;
      const auto move = MoveForDrag(shown_->Style(), *state_, box->width(), box->height(),
                                    {drag_start_.x(), drag_start_.y()}, {to.x(), to.y()});
      if (move && !dispatcher_.TurnGrabbed(*move)) Refused();
      return true;
    }
    case QEvent::ContextMenu:
      // Opened without a loop of its own: a turn animating goes on beneath it.
      dragging_ = false;
      menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::PlayNotation(const QString& text, bool from_keys) {
  const int n = shown_->Kind().n;
  const std::string utf8 = text.toStdString();
  const ParsedMoves parsed = ParseMoves(utf8, n);
  if (parsed.error) {
    if (from_keys) {
      Refused();
    } else {
      // Window-modal without a local event loop, so a turn animating goes on beneath it.
      auto* box =
          new QMessageBox(QMessageBox::Warning, "Züge einfügen",
                          QString::fromStdString(parsed.error->message), QMessageBox::Ok, this);
      box->setObjectName("notationError");
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
    }
    return;
  }
  // Keys ask for one turn; a paste is one undo step however many turns it has.
  if (!(from_keys ? dispatcher_.Turns(parsed.moves) : dispatcher_.TurnsAsOneStep(parsed.moves)))
    Refused();
}

void MainWindow::CopyMoves() {
  QApplication::clipboard()->setText(
      QString::fromStdString(FormatMoves(state_->MoveLog, shown_->Kind().n)));
}

void MainWindow::PasteMoves() {
  PlayNotation(QApplication::clipboard()->text(), false);
}

void MainWindow::ShowHelp() {
  ShowHelpWindow(this);
}

void MainWindow::Refused() {
  QApplication::beep();
}
