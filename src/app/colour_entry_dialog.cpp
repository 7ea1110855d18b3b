#include "app/colour_entry_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/facelet_net.h"
#include "app/facelet_words.h"
#include "app/ui_style.h"
#include "solve/pieces/model_stickers.h"

namespace {

QIcon Swatch(Colour colour) {
  QPixmap pixmap(18, 18);
  pixmap.fill(ToQColor(colour));
  QPainter painter(&pixmap);
  painter.setPen(QColor(0x20, 0x20, 0x20));
  painter.drawRect(0, 0, 17, 17);
  return QIcon(pixmap);
}

bool CentresFixed(PuzzleChoice choice) {
  return choice == PuzzleChoice::Cube3 || choice == PuzzleChoice::Cylinder;
}

}  // namespace

ColourEntryDialog::ColourEntryDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("colourEntry");
  setWindowTitle("Farben eingeben – Zekor-Würfel");
  auto* layout = new QVBoxLayout(this);

  auto* hint = new QLabel(
      "Farbe wählen (Tasten 1–6, Rechtsklick nimmt die Farbe eines Felds), dann Felder "
      "anklicken oder überstreichen; Pfeiltasten und Leertaste gehen auch.",
      this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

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

  fault_ = new QLabel(this);
  fault_->setObjectName("colourFault");
  fault_->setWordWrap(true);
  SetTextColour(fault_, colours::kMaroon);
  layout->addWidget(fault_);
  status_ = new QLabel(this);
  status_->setObjectName("colourStatus");
  status_->setWordWrap(true);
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
  connect(apply_button_, &QPushButton::clicked, this, [this] {
    if (reachable_ && !working_ && apply) apply();
  });
  connect(add("Abbrechen", "colourCancel"), &QPushButton::clicked, this, [this] { reject(); });
  layout->addLayout(buttons);

  net_->changed = [this] { Check(); };
  net_->colour_chosen = [this](int c) { ChooseColour(c); };
  ChooseColour(0);
}

void ColourEntryDialog::Load(const FaceletSheet& sheet, PuzzleChoice choice) {
  choice_ = choice;
  std::vector<bool> fixed;
  if (CentresFixed(choice)) {
    fixed.assign(sheet.sticker.size(), false);
    for (int face = 0; face < 6; ++face) fixed[sheet.IndexOf(static_cast<Face>(face), 2, 2)] = true;
  }
  net_->SetSheet(sheet, std::move(fixed));
  status_->clear();
  Check();
  net_->setFocus();
}

SolvePuzzle ColourEntryDialog::Puzzle() const {
  switch (choice_) {
    case PuzzleChoice::Cube2:
      return SolvePuzzle::Cube2;
    case PuzzleChoice::Cube4:
      return SolvePuzzle::Cube4;
    case PuzzleChoice::Cylinder:
      return SolvePuzzle::Cylinder;
    case PuzzleChoice::Cube3:
      break;
  }
  return SolvePuzzle::Cube3;
}

const FaceletSheet& ColourEntryDialog::Sheet() const {
  return net_->Sheet();
}

void ColourEntryDialog::SetSheet(const FaceletSheet& sheet) {
  net_->Repaint(sheet);
  Check();
}

void ColourEntryDialog::ChooseColour(int colour) {
  net_->SetColour(colour);
  for (int c = 0; c < 6; ++c) palette_[c]->setChecked(c == colour);
}

void ColourEntryDialog::Check() {
  // Microseconds even on the 4x4x4: on every change.
  const FaceletCheck check = CheckFacelets(Sheet(), Puzzle());
  reachable_ = check.ok();
  fault_->setText(FaultMessage(Sheet(), check));
  net_->Mark(check.stickers);
  apply_button_->setEnabled(reachable_ && !working_);
}

void ColourEntryDialog::FillSolved() {
  // Each side the colour of its centre where centres are fixed (the cube as it is held),
  // otherwise as built.
  FaceletSheet sheet = FaceletSheet::Solved(Sheet().n);
  if (CentresFixed(choice_)) {
    for (int s = 0; s < sheet.size(); ++s)
      sheet.sticker[s] = Sheet().At(static_cast<Face>(s / 9), 2, 2);
  }
  SetSheet(sheet);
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
  apply_button_->setEnabled(reachable_ && !working_);
}

void ColourEntryDialog::ShowOutcome(const QString& text) {
  status_->setText(text);
}

void ColourEntryDialog::reject() {
  // While the request runs, Esc and "Abbrechen" cancel it and the painting stays.
  if (working_) {
    if (cancel_request) cancel_request();
    return;
  }
  QDialog::reject();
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
