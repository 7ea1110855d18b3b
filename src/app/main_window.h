#pragma once

#include <QWidget>
#include <chrono>
#include <memory>

#include "app/app_pump.h"
#include "puzzle/random_source.h"
#include "puzzle/state.h"
#include "puzzle/turn_engine.h"

class QRadioButton;
class PuzzlePanel;

struct MainWindowOptions {
  std::chrono::milliseconds frame_time = kFrameTime;
  RandomSource* random = nullptr;  // null: a generator seeded from the clock
};

// The one window: the top bar with the choice of puzzle and "Beenden", and the four puzzle
// panels, of which the chosen one is shown. Every control's click handler is a member named
// after it.
class MainWindow final : public QWidget {
 public:
  explicit MainWindow(MainWindowOptions options = {});
  ~MainWindow() override;

  PuzzleState& State() { return *state_; }
  AppPump& Pump() { return pump_; }
  // The panel of the puzzle shown.
  PuzzlePanel* ShownPanel() const;

  // Start and the choice of puzzle.
  void FormActivate();
  void R1C(QObject* sender);
  void S3C(QObject* sender);

  // 3x3x3
  void D2C(QObject* sender);
  void D1C(QObject* sender);
  void D3C(QObject* sender);
  void D4C(QObject* sender);
  void D5C(QObject* sender);
  void D6C(QObject* sender);
  void D7C(QObject* sender);
  void B1C(QObject* sender);
  // 2x2x2
  void D18C(QObject* sender);
  void D1_2C(QObject* sender);
  void D3_2C(QObject* sender);
  void D4_2C(QObject* sender);
  void D5C2(QObject* sender);
  void D6C2(QObject* sender);
  void D7C2(QObject* sender);
  void DD5_2(QObject* sender);
  // 4x4x4
  void D19C(QObject* sender);
  void D1_4C(QObject* sender);
  void D3_4C(QObject* sender);
  void D4_4C(QObject* sender);
  void D5C4(QObject* sender);
  void D6C4(QObject* sender);
  void D7C4(QObject* sender);
  void D9C(QObject* sender);
  // Cylinder
  void wD2C(QObject* sender);
  void wD1C(QObject* sender);
  void wD3C(QObject* sender);
  void wD4C(QObject* sender);
  void wD11C(QObject* sender);
  void wD6C(QObject* sender);
  void wD7C(QObject* sender);
  void wD5C(QObject* sender);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTopBar();
  void ConnectHandlers();
  void ShowCube(PuzzlePanel* panel);
  void Layer(PuzzlePanel* panel, Axis axis, QObject* sender);
  void Whole(PuzzlePanel* panel, Axis axis);
  void Scramble(PuzzlePanel* panel);
  void Reset(PuzzlePanel* panel, QObject* sender);
  void Solve(PuzzlePanel* panel);

  std::unique_ptr<PuzzleState> state_;
  AppPump pump_;
  std::unique_ptr<RandomSource> own_random_;
  TurnEngine engine_;
  bool activated_ = false;

  QRadioButton* R1 = nullptr;
  QRadioButton* R2 = nullptr;
  QRadioButton* R3 = nullptr;
  QRadioButton* R4 = nullptr;
  PuzzlePanel* zekor3 = nullptr;
  PuzzlePanel* zekor2 = nullptr;
  PuzzlePanel* zekor4 = nullptr;
  PuzzlePanel* walze = nullptr;
};
