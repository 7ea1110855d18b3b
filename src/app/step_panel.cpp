/*
 * Turns clicks and keys into move requests and redraws the panel from the state of the solution
 * way. Next, Back and PlayOrPause compute the moves and record in planned_ where the way will
 * stand after them, then hand the moves to a callback. The puzzle's real position comes back
 * through Follow, which drops planned_ once nothing waits. SetWay installs a way, while
 * ShowSearching and EndWay remove it. These methods end in Refresh, which derives the texts,
 * visibility and enabled state of the widgets from way_, stages_ and the flags, so the state has
 * to be set before it is called.
 */
#include "app/step_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "puzzle/notation.h"
#include "teach/turn_words.h"

namespace {

// Turns large enough to read from a cube's distance.
constexpr int kTurnPointSize = 20;
constexpr int kWordsPointSize = 13;

// The button is appended to the given layout but owned by parent, so a button created with
// off_box_ as parent appears and disappears with that frame.
QPushButton* AddButton(QLayout* row, const QString& text, const char* name, const QString& tip,
                       QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  // The panel takes the keys itself: Space is "Weiter", not a click of the focused button.
  button->setFocusPolicy(Qt::NoFocus);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
  // one of them.
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

// For labels in rich text: characters such as < and & must be escaped or they would be read as
// markup.
QString Html(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

// Builds the widgets from top to bottom, wires the buttons to the same methods the keys use, and
// ends with a Refresh for the state without a way. The callbacks are still empty at this point,
// and Refresh calls none of them.
StepPanel::StepPanel(QWidget* parent) : QDialog(parent, Qt::Window) {
  setObjectName("stepPanel");
  setWindowTitle("Schritt für Schritt");
  // The buttons refuse focus, so the dialog itself must accept it for keyPressEvent to receive the
  // keys.
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  // Never smaller than its lines need: the row of turns wraps onto as many lines as it takes.
  layout->setSizeConstraint(QLayout::SetMinimumSize);

  status_ = new QLabel(this);
  status_->setObjectName("stepStatus");
  status_->setWordWrap(true);
  layout->addWidget(status_);
  optimal_line_ = new QLabel(this);
  optimal_line_->setObjectName("stepOptimalLine");
  optimal_line_->setWordWrap(true);
  optimal_line_->hide();
  layout->addWidget(optimal_line_);

  stages_label_ = new QLabel(this);
  stages_label_->setObjectName("stepStages");
  stages_label_->setTextFormat(Qt::RichText);
  layout->addWidget(stages_label_);
  goal_ = new QLabel(this);
  goal_->setObjectName("stepGoal");
  goal_->setWordWrap(true);
  layout->addWidget(goal_);
  sequence_ = new QLabel(this);
  sequence_->setObjectName("stepSequence");
  sequence_->setTextFormat(Qt::RichText);
  sequence_->setWordWrap(true);
  layout->addWidget(sequence_);

  turns_ = new QLabel(this);
  turns_->setObjectName("stepTurns");
  turns_->setTextFormat(Qt::RichText);
  turns_->setWordWrap(true);
  QFont big = font();
  big.setPointSize(kTurnPointSize);
  turns_->setFont(big);
  // The layout's size constraint passes this minimum on to the dialog, so the wrapping row cannot
  // be squeezed narrower than 460 pixels.
  turns_->setMinimumWidth(460);
  layout->addWidget(turns_);

  progress_ = new QLabel(this);
  progress_->setObjectName("stepProgress");
  QFont bold = font();
  bold.setBold(true);
  bold.setPointSize(kWordsPointSize);
  progress_->setFont(bold);
  layout->addWidget(progress_);

  words_ = new QLabel(this);
  words_->setObjectName("stepWords");
  words_->setWordWrap(true);
  QFont words_font = font();
  words_font.setPointSize(kWordsPointSize);
  words_->setFont(words_font);
  layout->addWidget(words_);

  // Refresh shows or hides this frame as a whole and "Zurück zum Weg" separately, because without
  // a way only a new search makes sense.
  off_box_ = new QFrame(this);
  off_box_->setObjectName("stepOffWay");
  off_box_->setFrameStyle(QFrame::StyledPanel);
  auto* off_layout = new QHBoxLayout(off_box_);
  recompute_ = AddButton(off_layout, "Neu berechnen", "stepRecompute",
                         "Eine neue Lösung von hier aus suchen", off_box_);
  back_to_way_button_ = AddButton(off_layout, "Zurück zum Weg", "stepBackToWay",
                                  "Die Drehungen seit dem Abweichen rückgängig machen", off_box_);
  layout->addWidget(off_box_);

  auto* steps = new QHBoxLayout;
  start_ = AddButton(steps, "Anfang", "stepStart", "Zum Anfang der Lösung (Pos1)", this);
  back_ = AddButton(steps, "Zurück", "stepBack", "Die letzte Drehung zurücknehmen (←)", this);
  next_ = AddButton(steps, "Weiter", "stepNext", "Die nächste Drehung (→, Leertaste)", this);
  end_ = AddButton(steps, "Ende", "stepEnd", "Zum Ende der Lösung (Ende)", this);
  layout->addLayout(steps);
  auto* more = new QHBoxLayout;
  play_ = AddButton(more, "Abspielen", "stepPlay", "Den Rest abspielen oder anhalten (P)", this);
  copy_ = AddButton(more, "Kopieren", "stepCopy", "Die Lösung als Text kopieren", this);
  optimal_button_ = AddButton(more, "Optimale Lösung", "stepOptimal",
                              "Die kürzeste Lösung suchen und beweisen (Strg+Umschalt+O)", this);
  layout->addLayout(more);

  connect(next_, &QPushButton::clicked, this, [this] { Next(); });
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  connect(start_, &QPushButton::clicked, this, [this] { ToStart(); });
  connect(end_, &QPushButton::clicked, this, [this] { ToEnd(); });
  connect(play_, &QPushButton::clicked, this, [this] { PlayOrPause(); });
  connect(copy_, &QPushButton::clicked, this, [this] { Copy(); });
  // The callback is looked up at the click, not here, since it is assigned only after
  // construction; until then a click does nothing.
  connect(optimal_button_, &QPushButton::clicked, this, [this] {
    if (optimal) optimal();
  });
  connect(recompute_, &QPushButton::clicked, this, [this] {
    if (recompute) recompute();
  });
  connect(back_to_way_button_, &QPushButton::clicked, this, [this] {
    if (back_to_way) back_to_way();
  });
  Refresh();
}

void StepPanel::SetTitle(const QString& puzzle_name, bool learning, bool optimal) {
  puzzle_name_ = puzzle_name;
  // learning takes precedence: if both flags are set, the title names the layer-by-layer method.
  setWindowTitle(learning
                     ? QString("Schritt für Schritt: Schicht für Schicht – %1").arg(puzzle_name)
                 : optimal ? QString("Schritt für Schritt: Optimale Lösung – %1").arg(puzzle_name)
                           : QString("Schritt für Schritt – %1").arg(puzzle_name));
}

// The running flag does two things: it blocks a second request through the button, and it makes
// reject() stop the search instead of closing the panel.
void StepPanel::ShowOptimal(const QString& line, bool running) {
  optimal_running_ = running;
  optimal_line_->setText(line);
  optimal_line_->setVisible(!line.isEmpty());
  optimal_button_->setEnabled(!running);
}

// Drops the old way and its stages together, since stages_ holds indexes into the turns of way_.
// May be called repeatedly as the progress text changes; searching_ stays set until SetWay or
// EndWay.
void StepPanel::ShowSearching(const QString& progress) {
  searching_ = true;
  way_.reset();
  stages_.clear();
  status_->setText(progress.isEmpty()
                       ? QString("Die Lösung wird gesucht … (Esc bricht ab)")
                       : QString("Die Lösung wird gesucht: %1 (Esc bricht ab)").arg(progress));
  Refresh();
}

// Starts the new way at rest: a planned place or a playback left from the previous way would index
// into the wrong turns.
void StepPanel::SetWay(StepWay way, std::vector<SolveResult::Stage> stages) {
  searching_ = false;
  playing_ = false;
  planned_ = -1;
  way_ = std::move(way);
  stages_ = std::move(stages);
  // A way of zero turns takes the other branch even with stages, so it reads as already solved
  // rather than as stages with 0 turns.
  if (!stages_.empty() && way_->Turns() > 0) {
    status_->setText(QString("Schicht für Schicht in %1 Stufen und %2 Drehungen: jede Stufe mit "
                             "ihrem Ziel und den Folgen, die sie braucht.")
                         .arg(stages_.size())
                         .arg(way_->Turns()));
  } else {
    status_->setText(way_->Turns() == 0
                         ? QString("Das Puzzle ist schon gelöst.")
                         : QString("Eine kurze Lösung in %1 Drehungen. „Weiter“ macht die nächste "
                                   "Drehung; Sie können sie auch selbst drehen, am Bild oder an "
                                   "Ihrem Würfel.")
                               .arg(way_->Turns()));
  }
  Refresh();
  adjustSize();
  if (changed) changed();
}

void StepPanel::EndWay(const QString& why) {
  // What the search for the shortest answer found was about the way that has ended.
  ShowOptimal({}, false);
  searching_ = false;
  playing_ = false;
  planned_ = -1;
  way_.reset();
  stages_.clear();
  status_->setText(why);
  Refresh();
  if (changed) changed();
}

// While requests are still queued (idle_now false) planned_ is kept, so further presses continue
// from the last turn asked for. Once the puzzle rests, the way's own place is the truth again,
// whether the requests were all made or were stopped halfway.
void StepPanel::Follow(const CubieGrid& model, bool idle_now) {
  if (!way_) return;
  way_->Follow(model);
  if (idle_now) {
    planned_ = -1;
    playing_ = false;
  }
  Refresh();
  if (changed) changed();
}

// Empty while the panel is hidden, which is why showEvent and hideEvent also report a change.
std::vector<Move> StepPanel::NextMoves() const {
  if (!way_ || !isVisible()) return {};
  return way_->NextMoves();
}

// Reads way_ without a check, so callers must know there is one. At rest a half-made turn counts
// as begun: with 3 turns made and half of the next, the result is 4.
int StepPanel::Planned() const {
  if (planned_ >= 0) return planned_;
  return way_->Made() + (way_->HalfMade() ? 1 : 0);
}

// At rest with 3 turns made, the first press asks for the way's next moves and plans place 4; a
// second press before that turn ends asks for Turn(4) and plans 5. Off the way, or with nothing
// left to plan, it only beeps.
void StepPanel::Next() {
  if (!way_ || !way_->OnWay() || Planned() >= way_->Turns()) return QApplication::beep();
  const int at = Planned();
  const std::vector<Move> moves = planned_ < 0 ? way_->NextMoves() : way_->Turn(at);
  planned_ = planned_ < 0 ? way_->Made() + 1 : at + 1;
  if (turn) turn(moves);
}

void StepPanel::Back() {
  if (!way_ || !way_->OnWay()) return QApplication::beep();
  std::vector<Move> moves;
  if (planned_ < 0) {
    moves = way_->BackMoves();
    if (moves.empty()) return QApplication::beep();
    // Taking back a half-made turn returns to the count already made, while taking back a whole
    // one lowers it: from 3 to 2.
    planned_ = way_->HalfMade() ? way_->Made() : way_->Made() - 1;
  } else {
    // Behind the turns asked for and not yet made.
    if (planned_ == 0) return QApplication::beep();
    // With place 5 planned, the last turn asked for is Turn(4), so the decrement comes first and
    // gives its index.
    --planned_;
    // Inserting at the front reverses the order while each move is inverted: a turn of moves A, B
    // is undone as B inverse, then A inverse.
    for (const Move& m : way_->Turn(planned_)) moves.insert(moves.begin(), Inverse(m));
  }
  if (turn) turn(moves);
}

// Pausing leaves planned_ alone; Follow resets it once the turn still animating has ended and the
// puzzle rests.
void StepPanel::PlayOrPause() {
  if (playing_) {
    playing_ = false;
    if (stop) stop();
    Refresh();
    return;
  }
  if (!way_ || !way_->OnWay() || Planned() >= way_->Turns()) return QApplication::beep();
  // One request for the rest: "Anhalten" empties the queue, and the turn animating ends.
  std::vector<Move> rest = planned_ < 0 ? way_->NextMoves() : std::vector<Move>{};
  // NextMoves already covers the turn at Made() when nothing is planned, so the loop starts one
  // later. With 3 made, place 5 planned and 20 turns, it collects Turn(5) to Turn(19), leaving out
  // what is already queued.
  for (int t = planned_ < 0 ? way_->Made() + 1 : planned_; t < way_->Turns(); ++t)
    rest.insert(rest.end(), way_->Turn(t).begin(), way_->Turn(t).end());
  // The whole rest now counts as asked for, so Next is refused during playback instead of queueing
  // turns twice.
  planned_ = way_->Turns();
  playing_ = true;
  Refresh();
  if (play) play(rest);
}

// A jump is computed from the way's real place, so it is refused while turns wait or animate: they
// would still move the puzzle after the moves were worked out. Without an idle callback that check
// is skipped.
void StepPanel::ToStart() {
  if (!way_ || !way_->OnWay() || (idle && !idle())) return QApplication::beep();
  const std::vector<Move> moves = way_->MovesToStart();
  if (!moves.empty() && at_once) at_once(moves);
}

void StepPanel::ToEnd() {
  if (!way_ || !way_->OnWay() || (idle && !idle())) return QApplication::beep();
  const std::vector<Move> moves = way_->MovesToEnd();
  if (!moves.empty() && at_once) at_once(moves);
}

void StepPanel::Copy() {
  if (!way_) return QApplication::beep();
  QApplication::clipboard()->setText(
      QString::fromStdString(FormatMoves(way_->AllMoves(), way_->Order())));
}

// Needs a way. With stages starting at 0, 8 and 20 and 10 turns made, it lists indexes 8 to 19,
// numbered 9 to 20 for the reader. Off the way no turn is highlighted.
QString StepPanel::TurnRow() const {
  // Teaching, the row holds the current stage's turns: a stage at a time is what a person
  // learns, and a hundred turns at once would be none.
  int from = 0, to = way_->Turns();
  if (const int current = CurrentStage(); current >= 0) {
    const auto s = static_cast<std::size_t>(current);
    if (s < stages_.size()) {
      from = stages_[s].first;
      to = s + 1 < stages_.size() ? stages_[s + 1].first : way_->Turns();
    } else {
      from = to;  // all done
    }
  }
  QStringList items;
  const int made = way_->Made();
  for (int t = from; t < to; ++t) {
    const QString name = Html(FormatMoves(way_->Turn(t), way_->Order()));
    const QString number = QString("<small>%1</small>").arg(t + 1);
    QString style;
    if (t < made) {
      style = "color:#a0a0a0";  // made
    } else if (t == made && way_->OnWay()) {
      style = "background-color:#ffe066;font-weight:bold";  // next
    }
    items << QString("<span style=\"%1\">%2&nbsp;%3</span>").arg(style, number, name);
  }
  return items.join(" &nbsp; ");
}

// A stage ends where the next one starts, the last at the end of the way. With starts 0, 8 and 20,
// 8 turns made gives stage 1, since 8 is not below the first end. A stage without turns is passed
// over and never current.
int StepPanel::CurrentStage() const {
  if (stages_.empty() || !way_) return -1;
  const int made = way_->Made();
  for (std::size_t s = 0; s < stages_.size(); ++s) {
    const int end = s + 1 < stages_.size() ? stages_[s + 1].first : way_->Turns();
    if (made < end) return static_cast<int>(s);
  }
  return static_cast<int>(stages_.size());
}

void StepPanel::ShowStages() {
  const bool teaching = !stages_.empty() && way_;
  stages_label_->setVisible(teaching);
  goal_->setVisible(teaching);
  sequence_->setVisible(teaching);
  if (!teaching) return;
  const int current = CurrentStage();
  QStringList lines;
  for (std::size_t s = 0; s < stages_.size(); ++s) {
    const QString name = QString::fromStdString(stages_[s].name).toHtmlEscaped();
    if (static_cast<int>(s) < current) {
      lines << QString("<span style=\"color:#2e7d32\">✓ %1</span>").arg(name);
    } else if (static_cast<int>(s) == current) {
      lines << QString("<span style=\"background-color:#ffe066\"><b>▶ %1</b></span>").arg(name);
    } else {
      lines << QString("<span style=\"color:#a0a0a0\">%1</span>").arg(name);
    }
  }
  stages_label_->setText(lines.join("<br>"));
  // CurrentStage returns the number of stages when all are done, so this return must come before
  // stages_ is indexed.
  if (current >= static_cast<int>(stages_.size())) {
    goal_->setText("Alle Stufen geschafft.");
    sequence_->clear();
    return;
  }
  const SolveResult::Stage& stage = stages_[static_cast<std::size_t>(current)];
  goal_->setText(QString("Ziel: %1").arg(QString::fromStdString(stage.goal)));
  // The block the next turn belongs to, its name and all its turns.
  const int end = current + 1 < static_cast<int>(stages_.size())
                      ? stages_[static_cast<std::size_t>(current) + 1].first
                      : way_->Turns();
  // Takes the first block that ends beyond the turns made; the last block runs to the end of the
  // stage. In a stage from 8 to 20 with blocks at 8 and 14 and 10 turns made, the first block is
  // shown with turns 8 to 13.
  for (std::size_t b = 0; b < stage.blocks.size(); ++b) {
    const int block_end = b + 1 < stage.blocks.size() ? stage.blocks[b + 1].first : end;
    if (way_->Made() >= block_end) continue;
    std::vector<Move> moves;
    for (int t = stage.blocks[b].first; t < block_end; ++t)
      moves.insert(moves.end(), way_->Turn(t).begin(), way_->Turn(t).end());
    sequence_->setText(QString("<b>%1</b>: %2")
                           .arg(QString::fromStdString(stage.blocks[b].name).toHtmlEscaped(),
                                Html(FormatMoves(moves, way_->Order()))));
    return;
  }
  sequence_->clear();
}

// Only updates widgets and never calls a callback, so methods can call it in the middle of a
// request. Reads of way_ are guarded by have, on or can_step, whose short-circuit keeps an empty
// way_ from being accessed.
void StepPanel::Refresh() {
  ShowStages();
  const bool have = way_.has_value();
  const bool on = have && way_->OnWay();
  turns_->setVisible(have && way_->Turns() > 0);
  progress_->setVisible(have);
  words_->setVisible(on && !way_->Done());
  if (have) {
    turns_->setText(TurnRow());
    if (way_->Done()) {
      progress_->setText("Gelöst!");
    } else if (!on) {
      progress_->setText("Das Puzzle ist vom Lösungsweg abgewichen.");
    } else {
      progress_->setText(QString("Drehung %1 von %2").arg(way_->Made() + 1).arg(way_->Turns()));
      const std::vector<Move>& next = way_->Turn(way_->Made());
      QString words = QString::fromStdString(TurnLine(next, way_->Order()));
      if (way_->HalfMade())
        words += " – die erste Vierteldrehung ist gemacht, noch eine in dieselbe Richtung.";
      words_->setText(words);
    }
  }
  // Off the way, or no way at all once a search has ended: a new one from here.
  off_box_->setVisible(!searching_ && (!have || !on));
  back_to_way_button_->setVisible(have && !on);
  const bool can_step = on && !searching_;
  next_->setEnabled(can_step && Planned() < way_->Turns());
  back_->setEnabled(can_step && Planned() > 0);
  start_->setEnabled(can_step && (way_->Made() > 0 || way_->HalfMade()));
  end_->setEnabled(can_step && !way_->Done());
  // Play stays enabled during playback although the planned place is already the end, because the
  // same button then pauses.
  play_->setEnabled(can_step && (playing_ || Planned() < way_->Turns()));
  play_->setText(playing_ ? "Anhalten" : "Abspielen");
  copy_->setEnabled(have && way_->Turns() > 0);
  // Grows with what it shows (a longer stage, a longer goal), so that no line is cut.
  if (layout()) layout()->activate();
  // The layout was activated just before, so these hints already reflect the new texts and
  // visibility.
  const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
  // Only grows: at 500 by 600 with 460 by 700 wanted, the panel becomes 500 by 700. Width or
  // height the person has added is kept.
  if (wanted.height() > height() || wanted.width() > width()) resize(wanted.expandedTo(size()));
}

void StepPanel::keyPressEvent(QKeyEvent* event) {
  // Keys on the number pad carry this modifier; without removing it, the arrows there would miss
  // the switch below.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Right:
      case Qt::Key_Space:
        return Next();
      case Qt::Key_Left:
        return Back();
      case Qt::Key_P:
        return PlayOrPause();
      case Qt::Key_Home:
        return ToStart();
      case Qt::Key_End:
        return ToEnd();
      case Qt::Key_Escape:
        return reject();
      default:
        break;
    }
  }
  // Every other key turns the puzzle as it does in the window.
  if (parentWidget() && event->key() != Qt::Key_Escape) {
    // Returning afterwards keeps Enter and the other forwarded keys from QDialog's own handling.
    QApplication::sendEvent(parentWidget(), event);
    return;
  }
  QDialog::keyPressEvent(event);
}

// QDialog also comes here when its window is closed, so during a search the first Esc or close
// only asks for a stop and the panel stays open. The flags are not cleared here but by the
// window's answer through SetWay, EndWay or ShowOptimal; after that the next attempt closes.
void StepPanel::reject() {
  if (searching_ || optimal_running_) {
    if (stop) stop();
    return;
  }
  QDialog::reject();
}

void StepPanel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (changed) changed();
}

void StepPanel::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (changed) changed();
}
