/*
 * Turns a puzzle's table entry into widgets and keeps them up to date during play. The constructor
 * splits the fixed 1008 by 667 area between the paint box and the column of controls, then makes
 * one widget for each entry of the layout, remembering the counter and the buttons with their
 * turns. ShowMoveCount, ShowPlaying and Button work on what was remembered, so they rely on the
 * layout holding a counter and the buttons they look up. The widgets belong to their Qt parents,
 * which delete them.
 */
#include "app/puzzle_panel.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/accessibility.h"
#include "app/paint_box.h"
#include "app/ui_style.h"

namespace {

constexpr int kPanelWidth = 1008;
constexpr int kPanelHeight = 667;

QLabel* MakeLabel(const ControlLayout& c, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(c.caption), parent);
  if (c.role == Role::Title) {
    MakeTitle(label);
  } else if (c.role == Role::Counter) {
    label->setFont(CounterFont());
    SetTextColour(label, colours::kRed);
  }
  // Labels size themselves to their text from their top-left corner.
  label->move(c.x, c.y);
  label->adjustSize();
  return label;
}

QPlainTextEdit* MakeMemo(const ControlLayout& c, QWidget* parent) {
  auto* memo = new QPlainTextEdit(QString::fromUtf8(c.caption), parent);
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  // Keeps the memo out of the tab chain, which is meant for the buttons alone.
  memo->setFocusPolicy(Qt::NoFocus);
  memo->setTextInteractionFlags(Qt::NoTextInteraction);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->document()->setDocumentMargin(1);
  SetBackground(memo, colours::kPanelGrey);
  // The viewport is a child widget covering the text area; unfilled, it lets the background behind
  // it show through.
  memo->viewport()->setAutoFillBackground(false);
  memo->setGeometry(c.x, c.y, c.width, c.height);
  return memo;
}

}  // namespace

PuzzlePanel::PuzzlePanel(const PuzzleEntry& puzzle, PuzzleState& state, QWidget* parent)
    : QWidget(parent), puzzle_(puzzle) {
  const PanelLayout& layout = puzzle.panel;
  setObjectName(puzzle.panel_name);
  SetBackground(this, colours::kWhite);
  resize(kPanelWidth, kPanelHeight);

  paint_box_ = new PaintBox(state, puzzle.picture, this);
  paint_box_->setObjectName(puzzle.paint_box_name);
  // The paint box gets what the column leaves: 1008 - 193 = 815 wide, or 1008 - 234 = 774 on the
  // 4x4x4.
  paint_box_->setGeometry(0, 0, kPanelWidth - layout.control_width, kPanelHeight);

  auto* controls = new QFrame(this);
  controls->setObjectName(puzzle.controls_name);
  SetBackground(controls, colours::kPanelGrey);
  controls->setGeometry(kPanelWidth - layout.control_width, 0, layout.control_width, kPanelHeight);

  for (const ControlLayout& c : layout.controls) {
    QWidget* widget = nullptr;
    switch (c.role) {
      case Role::Title:
      case Role::Label:
      case Role::Counter: {
        QLabel* label = MakeLabel(c, controls);
        if (c.role == Role::Counter) counter_ = label;
        widget = label;
        break;
      }
      case Role::Memo:
        widget = MakeMemo(c, controls);
        break;
      // Every role not named above becomes a button, and so would a role newly added to the enum.
      default: {
        auto* button = new QPushButton(QString::fromUtf8(c.caption), controls);
        button->setGeometry(c.x, c.y, c.width, c.height);
        button->setAutoDefault(false);
        buttons_.push_back(button);
        roles_.push_back({button, c.role, c.axis, c.layer});
        widget = button;
        break;
      }
    }
    widget->setObjectName(c.name);
  }
  // Starts at 1 because each step links a button to the one before it.
  for (size_t m = 1; m < buttons_.size(); ++m) setTabOrder(buttons_[m - 1], buttons_[m]);
  NamePanelParts(puzzle_.spoken_name, this, paint_box_);
  DescribeTurns(puzzle_.spoken_name, counter_, paint_box_, 0);
}

// Returns the first match in layout order, or null if there is none. Layer buttons share one role,
// so they must be told apart through Roles().
QPushButton* PuzzlePanel::Button(Role role) const {
  for (const ButtonRole& b : roles_) {
    if (b.role == role) return b.button;
  }
  return nullptr;
}

void PuzzlePanel::Paint() {
  paint_box_->Paint();
}

void PuzzlePanel::ShowMoveCount(std::int32_t count) {
  counter_->setText(QString::number(count));
  // The label does not grow by itself, so a step from 9 to 10 would be cut off without this.
  counter_->adjustSize();
  DescribeTurns(puzzle_.spoken_name, counter_, paint_box_, count);
}

// The solution button stays enabled during play, since it then serves as the stop button; layer
// buttons are not touched either.
void PuzzlePanel::ShowPlaying(bool playing) {
  for (Role role : {Role::Reset, Role::Scramble, Role::WholeY, Role::WholeX})
    Button(role)->setEnabled(!playing);
  Button(Role::Solution)->setText(playing ? "Stopp" : "Lösung");
}
