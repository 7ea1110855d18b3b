#include "app/colour_entry_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/cylinder_slants.h"
#include "app/facelet_net.h"
#include "app/facelet_words.h"
#include "app/puzzle_table.h"
#include "app/ui_style.h"
#include "solve/pieces/model_stickers.h"
#include "solve/solve_choice.h"

namespace {

// How often a net that waits looks whether it may go on.
constexpr int kWatchEveryMs = 10;
// The width of the lines of text: about that of the widest net, the 4x4x4's.
constexpr int kLineWidth = 440;

QIcon Swatch(Colour colour) {
  QPixmap pixmap(18, 18);
  pixmap.fill(ToQColor(colour));
  QPainter painter(&pixmap);
  painter.setPen(QColor(0x20, 0x20, 0x20));
  painter.drawRect(0, 0, 17, 17);
  return QIcon(pixmap);
}

// A line of text of one width: as high as its text at that width, and never taken by the
// layout as a height for another width.
class Line final : public QLabel {
 public:
  using QLabel::QLabel;
  bool hasHeightForWidth() const override { return false; }
};

bool CentresFixed(PuzzleChoice choice) {
  return choice == PuzzleChoice::Cube3 || choice == PuzzleChoice::Cylinder;
}

QString TitleFor(PuzzleChoice choice) {
  return QString("Farben eingeben – %1").arg(QString::fromUtf8(EntryOf(choice).caption));
}

}  // namespace

ColourEntryDialog::ColourEntryDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("colourEntry");
  setWindowTitle(TitleFor(choice_));
  auto* layout = new QVBoxLayout(this);
  // The dialog takes the size its net and lines ask for, so the net is never cut.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The lines of text keep one width, so that each is as high as its text at that width: the
  // layout then takes their heights as they say, not as they would be at another width.
  for (QLabel*& line : lines_) {
    line = new Line(this);
    line->setWordWrap(true);
    line->setFixedWidth(kLineWidth);
  }
  QLabel* hint = lines_[0];
  hint->setText(
      "Farbe wählen (Tasten 1–6, Rechtsklick nimmt die Farbe eines Felds), dann Felder "
      "anklicken oder überstreichen; Pfeiltasten und Leertaste gehen auch.");
  layout->addWidget(hint);
  hold_ = lines_[1];
  hold_->setObjectName("colourHold");
  layout->addWidget(hold_);

  net_ = new FaceletNet(this);
  layout->addWidget(net_, 0, Qt::AlignHCenter);

  auto* colours = new QHBoxLayout;
  const FaceColours built = BuiltColours();
  for (int c = 0; c < 6; ++c) {
    auto* button = new QPushButton(Swatch(built.of[c]), QString::number(c + 1), this);
    button->setObjectName(QString("colour%1").arg(c + 1));
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setAccessibleName(ColourName(c));
    button->setToolTip(QString("%1 – Taste %2").arg(ColourName(c)).arg(c + 1));
    connect(button, &QPushButton::clicked, this, [this, c] { ChooseColour(c); });
    colours->addWidget(button);
    palette_[c] = button;
  }
  layout->addLayout(colours);

  fault_ = lines_[2];
  fault_->setObjectName("colourFault");
  SetTextColour(fault_, colours::kMaroon);
  // Room for two lines, so that the dialog seldom changes its height while painting.
  fault_->setMinimumHeight(2 * fault_->fontMetrics().lineSpacing());
  layout->addWidget(fault_);
  status_ = lines_[3];
  status_->setObjectName("colourStatus");
  layout->addWidget(status_);

  auto* buttons = new QHBoxLayout;
  const auto add = [&](const QString& text, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttons->addWidget(button);
    return button;
  };
  connect(add("Gelöst", "colourSolved"), &QPushButton::clicked, this, [this] { FillSolved(); });
  connect(add("Leeren", "colourEmpty"), &QPushButton::clicked, this, [this] { Empty(); });
  buttons->addStretch();
  apply_button_ = add("Übernehmen", "colourApply");
  connect(apply_button_, &QPushButton::clicked, this, [this] { Apply(); });
  connect(add("Abbrechen", "colourCancel"), &QPushButton::clicked, this, [this] { reject(); });
  layout->addLayout(buttons);

  watch_ = new QTimer(this);
  watch_->setInterval(kWatchEveryMs);
  connect(watch_, &QTimer::timeout, this, [this] {
    if (!ready_ || !ready_()) return;
    watch_->stop();
    ready_ = nullptr;
    if (auto then = std::move(then_)) then();
  });

  net_->changed = [this] { Check(); };
  net_->colour_chosen = [this](int c) { ChooseColour(c); };
  ChooseColour(0);
}

void ColourEntryDialog::Load(const FaceletSheet& sheet, PuzzleChoice choice) {
  choice_ = choice;
  waiting_ = false;
  setWindowTitle(TitleFor(choice));
  std::vector<bool> fixed;
  if (CentresFixed(choice)) {
    fixed.assign(sheet.sticker.size(), false);
    const int middle = (sheet.n + 1) / 2;
    for (int face = 0; face < 6; ++face)
      fixed[sheet.IndexOf(static_cast<Face>(face), middle, middle)] = true;
  }
  // The cylinder as its picture shows it.
  loaded_ = choice == PuzzleChoice::Cylinder ? SlantsShown(sheet) : sheet;
  net_->SetSheet(loaded_, std::move(fixed));
  net_->setEnabled(true);
  QString hold = HoldingHint(sheet, CentresFixed(choice));
  if (choice == PuzzleChoice::Cylinder)
    hold +=
        " Eine Schrägfläche der Walze (schräg gestrichen) deckt zwei Felder: beide in ihrer "
        "Farbe malen. Die Farbe darunter ist verdeckt; sie folgt aus dem Stein, den die "
        "Schrägfläche und die Farbe oben oder unten zeigen.";
  hold_->setText(hold);
  status_->clear();
  Check();
  net_->setFocus();
}

void ColourEntryDialog::LoadWhen(PuzzleChoice choice, std::function<bool()> ready,
                                 std::function<void()> load) {
  choice_ = choice;
  waiting_ = true;
  setWindowTitle(TitleFor(choice));
  net_->setEnabled(false);
  status_->setText("Die Drehungen laufen noch; das Netz zeigt das Puzzle, sobald sie fertig sind.");
  UpdateApply();
  When(std::move(ready), std::move(load));
}

SolvePuzzle ColourEntryDialog::Puzzle() const {
  return SolvePuzzleOf(choice_);
}

const FaceletSheet& ColourEntryDialog::Sheet() const {
  return net_->Sheet();
}

void ColourEntryDialog::SetSheet(const FaceletSheet& sheet) {
  net_->Repaint(sheet);
  Check();
}

FaceletSheet ColourEntryDialog::Painted() const {
  return choice_ == PuzzleChoice::Cylinder ? HiddenFound(Sheet()) : Sheet();
}

void ColourEntryDialog::ChooseColour(int colour) {
  net_->SetColour(colour);
  for (int c = 0; c < 6; ++c) palette_[c]->setChecked(c == colour);
}

void ColourEntryDialog::Check() {
  // Microseconds even on the 4x4x4: on every change.
  const FaceletSheet painted = Painted();
  const FaceletCheck check = CheckFacelets(painted, Puzzle());
  reachable_ = check.ok();
  fault_->setText(FaultMessage(painted, check));
  net_->Mark(check.stickers);
  net_->ShowSlants(choice_ == PuzzleChoice::Cylinder ? SlantStickers(Sheet()) : std::vector<int>{});
  UpdateApply();
}

void ColourEntryDialog::UpdateApply() {
  apply_button_->setEnabled(reachable_ && !working_ && !waiting_);
}

void ColourEntryDialog::Apply() {
  if (!reachable_ || working_ || waiting_) return;
  // Nothing painted since the net was loaded: nothing to change.
  if (Sheet() == loaded_) {
    accept();
    return;
  }
  if (apply) apply();
}

void ColourEntryDialog::FillSolved() {
  // Each side the colour of its centre where centres are fixed (the cube as it is held),
  // otherwise as built.
  const int n = Sheet().n, middle = (n + 1) / 2;
  FaceletSheet sheet = FaceletSheet::Solved(n);
  if (CentresFixed(choice_)) {
    for (int s = 0; s < sheet.size(); ++s)
      sheet.sticker[s] = Sheet().At(static_cast<Face>(s / (n * n)), middle, middle);
  }
  SetSheet(choice_ == PuzzleChoice::Cylinder ? SlantsShown(sheet) : sheet);
}

void ColourEntryDialog::Empty() {
  FaceletSheet sheet = Sheet();
  for (int s = 0; s < sheet.size(); ++s) {
    if (!net_->Fixed(s)) sheet.sticker[s] = FaceletSheet::kEmpty;
  }
  SetSheet(sheet);
}

void ColourEntryDialog::ShowWorking(bool working) {
  working_ = working;
  status_->setText(working ? "Die Lösung wird gesucht …" : "");
  UpdateApply();
}

void ColourEntryDialog::ShowOutcome(const QString& text) {
  status_->setText(text);
}

void ColourEntryDialog::ShowRefusedUntil(const QString& text, std::function<bool()> over) {
  status_->setText(text);
  When(std::move(over), [this, text] {
    if (status_->text() == text) status_->clear();
  });
}

void ColourEntryDialog::When(std::function<bool()> ready, std::function<void()> then) {
  ready_ = std::move(ready);
  then_ = std::move(then);
  watch_->start();
}

void ColourEntryDialog::reject() {
  // While the request runs, Esc and "Abbrechen" cancel it and the painting stays.
  if (working_) {
    if (cancel_request) cancel_request();
    return;
  }
  QDialog::reject();
}

void ColourEntryDialog::hideEvent(QHideEvent* event) {
  // Closed: nothing it waited for matters any more.
  watch_->stop();
  ready_ = nullptr;
  then_ = nullptr;
  QDialog::hideEvent(event);
}

void ColourEntryDialog::keyPressEvent(QKeyEvent* event) {
  // The colour keys work wherever the focus is in the dialog.
  if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_6 &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    ChooseColour(event->key() - Qt::Key_1);
    return;
  }
  QDialog::keyPressEvent(event);
}
