#include "app/main_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/paint_box.h"
#include "app/puzzle_panel.h"
#include "app/ui_style.h"
#include "cylinder/cylinder.h"
#include "puzzle/build.h"

namespace {

constexpr int kClientWidth = 1008;
constexpr int kClientHeight = 699;
constexpr int kTopBarHeight = 32;

RandomSource& RandomOrOwn(RandomSource* given, std::unique_ptr<RandomSource>& own) {
  if (given) return *given;
  own = std::make_unique<SeededRandom>(SeededRandom::ClockSeed());
  return *own;
}

}  // namespace

MainWindow::MainWindow(MainWindowOptions options)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(std::make_unique<PuzzleState>()),
      pump_(options.frame_time),
      engine_(*state_, pump_, RandomOrOwn(options.random, own_random_)) {
  setObjectName("zekor");
  setWindowTitle("Zekor-Würfel usw.");
  setFont(WindowFont());
  SetBackground(this, colours::kWhite);
  setFixedSize(kClientWidth, kClientHeight);

  BuildTopBar();
  zekor3 = new PuzzlePanel(kCube3Panel, kCube3, kCube3Picture, *state_, this);
  zekor2 = new PuzzlePanel(kCube2Panel, kCube2, kCube2Picture, *state_, this);
  zekor4 = new PuzzlePanel(kCube4Panel, kCube4, kCube4Picture, *state_, this);
  walze = new PuzzlePanel(kCylinderPanel, kCylinder, kCylinderPicture, *state_, this);
  QWidget* previous = findChild<QPushButton*>("Button1");
  for (PuzzlePanel* panel : {zekor3, zekor2, zekor4, walze}) {
    panel->move(0, kTopBarHeight);
    panel->hide();
    setTabOrder(previous, panel->FirstInTabOrder());
    previous = panel->LastInTabOrder();
  }
  ConnectHandlers();

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildTopBar() {
  auto* bar = new QFrame(this);
  bar->setObjectName("P3");
  bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  bar->setLineWidth(1);
  SetBackground(bar, colours::kPanelGrey);
  bar->setGeometry(0, 0, kClientWidth, kTopBarHeight);

  auto* title = new QLabel("Würfelart", bar);
  title->setObjectName("L5");
  MakeTitle(title);
  title->move(16, 10);
  title->adjustSize();

  QRadioButton** radios[] = {&R1, &R2, &R3, &R4};
  const char* captions[] = {"Zekor-Würfel", "Pocket-Cube", "Master-Cube", "Walzenwürfel"};
  for (int m = 0; m < 4; ++m) {
    auto* radio = new QRadioButton(captions[m], bar);
    radio->setObjectName(QString("R%1").arg(m + 1));
    radio->setGeometry(128 + 152 * m, 8, 113, 17);
    *radios[m] = radio;
    radio->setChecked(m == 0);
    // The selection runs when a button becomes checked, not on a click of the checked one.
    connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
      if (checked) R1C(radio);
    });
  }
  auto* quit = new QPushButton("Beenden", bar);
  quit->setObjectName("Button1");
  quit->setGeometry(888, 4, 113, 25);
  quit->setAutoDefault(false);
  connect(quit, &QPushButton::clicked, this, [this, quit] { S3C(quit); });

  setTabOrder(R1, R2);
  setTabOrder(R2, R3);
  setTabOrder(R3, R4);
  setTabOrder(R4, quit);
}

void MainWindow::ConnectHandlers() {
  using Handler = void (MainWindow::*)(QObject*);
  const std::pair<const char*, Handler> kHandlers[] = {
      {"D2", &MainWindow::D2C},     {"D1", &MainWindow::D1C},     {"D3", &MainWindow::D3C},
      {"D4", &MainWindow::D4C},     {"D11", &MainWindow::D5C},    {"D12", &MainWindow::D5C},
      {"D13", &MainWindow::D5C},    {"D21", &MainWindow::D6C},    {"D22", &MainWindow::D6C},
      {"D23", &MainWindow::D6C},    {"D31", &MainWindow::D7C},    {"D32", &MainWindow::D7C},
      {"D33", &MainWindow::D7C},    {"D5", &MainWindow::B1C},     {"D18", &MainWindow::D18C},
      {"D6", &MainWindow::D1_2C},   {"D3_2", &MainWindow::D3_2C}, {"D4_2", &MainWindow::D4_2C},
      {"D8", &MainWindow::D5C2},    {"D15", &MainWindow::D5C2},   {"D20", &MainWindow::D6C2},
      {"D26", &MainWindow::D6C2},   {"D31_2", &MainWindow::D7C2}, {"D32_2", &MainWindow::D7C2},
      {"D5_2", &MainWindow::DD5_2}, {"D19", &MainWindow::D19C},   {"D7", &MainWindow::D1_4C},
      {"D3_4", &MainWindow::D3_4C}, {"D4_4", &MainWindow::D4_4C}, {"D10", &MainWindow::D5C4},
      {"D16", &MainWindow::D5C4},   {"D17", &MainWindow::D5C4},   {"D14", &MainWindow::D5C4},
      {"D25", &MainWindow::D6C4},   {"D27", &MainWindow::D6C4},   {"D28", &MainWindow::D6C4},
      {"D24", &MainWindow::D6C4},   {"D31_4", &MainWindow::D7C4}, {"D32_4", &MainWindow::D7C4},
      {"D33_4", &MainWindow::D7C4}, {"D34_4", &MainWindow::D7C4}, {"D9", &MainWindow::D9C},
      {"wD2", &MainWindow::wD2C},   {"wD1", &MainWindow::wD1C},   {"wD3", &MainWindow::wD3C},
      {"wD4", &MainWindow::wD4C},   {"wD11", &MainWindow::wD11C}, {"wD12", &MainWindow::wD11C},
      {"wD13", &MainWindow::wD11C}, {"wD21", &MainWindow::wD6C},  {"wD22", &MainWindow::wD6C},
      {"wD23", &MainWindow::wD6C},  {"wD31", &MainWindow::wD7C},  {"wD32", &MainWindow::wD7C},
      {"wD33", &MainWindow::wD7C},  {"wD5", &MainWindow::wD5C},
  };
  for (const auto& [name, handler] : kHandlers) {
    auto* button = findChild<QPushButton*>(name);
    Q_ASSERT(button);
    connect(button, &QPushButton::clicked, this,
            [this, button, handler = handler] { (this->*handler)(button); });
  }
}

PuzzlePanel* MainWindow::ShownPanel() const {
  for (PuzzlePanel* panel : {zekor3, zekor2, zekor4, walze}) {
    if (panel->isVisible()) return panel;
  }
  return nullptr;
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  state_->Closing = false;
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A running turn ends at its next frame, without the frames left, and a playback stops
  // after it, so closing ends the program at once and leaves the history in step.
  state_->Closing = true;
  state_->SolveRunning = false;
  event->accept();
}

void MainWindow::FormActivate() {
  R1C(this);
}

void MainWindow::R1C(QObject*) {
  for (PuzzlePanel* panel : {walze, zekor2, zekor3, zekor4}) panel->hide();
  BeginSelection(*state_);
  if (R1->isChecked()) {
    ShowCube(zekor3);
  } else if (R2->isChecked()) {
    ShowCube(zekor2);
  } else if (R3->isChecked()) {
    ShowCube(zekor4);
  } else if (R4->isChecked()) {
    walze->ShowMoveCount(state_->MoveCount);
    BuildCylinder(*state_);
    walze->show();
  }
}

void MainWindow::ShowCube(PuzzlePanel* panel) {
  panel->show();
  panel->ShowMoveCount(state_->MoveCount);
  BuildCube(*state_, panel->Kind().n);
}

void MainWindow::S3C(QObject*) {
  if (state_->SolveRunning) {
    state_->SolveRunning = false;
    return;
  }
  close();
}

void MainWindow::Layer(PuzzlePanel* panel, Axis axis, QObject* sender) {
  engine_.LayerTurn(panel->Kind(), *panel, axis, panel->LayerOf(sender, axis));
}
void MainWindow::Whole(PuzzlePanel* panel, Axis axis) {
  engine_.WholeTurn(panel->Kind(), *panel, axis);
}
void MainWindow::Scramble(PuzzlePanel* panel) {
  engine_.ScrambleCube(panel->Kind(), *panel);
}
void MainWindow::Reset(PuzzlePanel* panel, QObject* sender) {
  R1C(sender);
  panel->Paint();
}
void MainWindow::Solve(PuzzlePanel* panel) {
  engine_.PlaySolution(panel->Kind(), *panel);
}

void MainWindow::D2C(QObject*) {
  Scramble(zekor3);
}
void MainWindow::D1C(QObject* sender) {
  Reset(zekor3, sender);
}
void MainWindow::D3C(QObject*) {
  Whole(zekor3, Axis::Y);
}
void MainWindow::D4C(QObject*) {
  Whole(zekor3, Axis::X);
}
void MainWindow::D5C(QObject* sender) {
  Layer(zekor3, Axis::Z, sender);
}
void MainWindow::D6C(QObject* sender) {
  Layer(zekor3, Axis::X, sender);
}
void MainWindow::D7C(QObject* sender) {
  Layer(zekor3, Axis::Y, sender);
}
void MainWindow::B1C(QObject*) {
  Solve(zekor3);
}

void MainWindow::D18C(QObject*) {
  Scramble(zekor2);
}
void MainWindow::D1_2C(QObject* sender) {
  Reset(zekor2, sender);
}
void MainWindow::D3_2C(QObject*) {
  Whole(zekor2, Axis::Y);
}
void MainWindow::D4_2C(QObject*) {
  Whole(zekor2, Axis::X);
}
void MainWindow::D5C2(QObject* sender) {
  Layer(zekor2, Axis::Z, sender);
}
void MainWindow::D6C2(QObject* sender) {
  Layer(zekor2, Axis::X, sender);
}
void MainWindow::D7C2(QObject* sender) {
  Layer(zekor2, Axis::Y, sender);
}
void MainWindow::DD5_2(QObject*) {
  Solve(zekor2);
}

void MainWindow::D19C(QObject*) {
  Scramble(zekor4);
}
void MainWindow::D1_4C(QObject* sender) {
  Reset(zekor4, sender);
}
void MainWindow::D3_4C(QObject*) {
  Whole(zekor4, Axis::Y);
}
void MainWindow::D4_4C(QObject*) {
  Whole(zekor4, Axis::X);
}
void MainWindow::D5C4(QObject* sender) {
  Layer(zekor4, Axis::Z, sender);
}
void MainWindow::D6C4(QObject* sender) {
  Layer(zekor4, Axis::X, sender);
}
void MainWindow::D7C4(QObject* sender) {
  Layer(zekor4, Axis::Y, sender);
}
void MainWindow::D9C(QObject*) {
  Solve(zekor4);
}

void MainWindow::wD2C(QObject*) {
  Scramble(walze);
}
void MainWindow::wD1C(QObject* sender) {
  Reset(walze, sender);
}
void MainWindow::wD3C(QObject*) {
  Whole(walze, Axis::Y);
}
void MainWindow::wD4C(QObject*) {
  Whole(walze, Axis::X);
}
void MainWindow::wD11C(QObject* sender) {
  Layer(walze, Axis::Z, sender);
}
void MainWindow::wD6C(QObject* sender) {
  Layer(walze, Axis::X, sender);
}
void MainWindow::wD7C(QObject* sender) {
  Layer(walze, Axis::Y, sender);
}
void MainWindow::wD5C(QObject*) {
  Solve(walze);
}
