#pragma once

// The window with its colour entry: opened by Ctrl+E, its buttons and lines, and a wait for a
// set-up to end.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/colour_entry_dialog.h"
#include "app/facelet_net.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "window_fixture.h"

// Sheets print as their facelet strings.
inline void PrintTo(const FaceletSheet& sheet, std::ostream* os) {
  *os << FaceletString(sheet);
}

// The sheet of the puzzle built and then turned by `notation`, read off the model.
inline FaceletSheet SheetAfter(const char* notation, const PuzzleUi& ui) {
  auto state = SolvedState(*ui.kind, ui.cylinder);
  for (const Move& m : ParseMoves(notation, ui.kind->n).moves) ApplyMove(*state, m, ui.kind->n);
  return *SheetOf(state->ModelGrid, ui.kind->n);
}

// Handles events until `done` holds or `ms` have passed; whether it holds.
template <typename Done>
bool PumpUntil(Done done, int ms = 90000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

inline void WaitForSetUp(MainWindow& window) {
  PumpUntil([&] {
    return !window.Requests().SettingUp() && !window.Requests().Searching() &&
           window.Requests().Idle();
  });
  ASSERT_FALSE(window.Requests().SettingUp()) << "no set-up within 90 s";
}

class ColourEntryTest : public WindowTest {
 protected:
  ColourEntryDialog* Open() {
    Type(Qt::Key_E, Qt::ControlModifier);
    ColourEntryDialog* dialog = Window().ColourEntry();
    if (!dialog) throw std::runtime_error("Ctrl+E opened no dialog");
    return dialog;
  }
  QPushButton* DialogButton(const char* name) {
    auto* button = Window().ColourEntry()->findChild<QPushButton*>(name);
    if (!button) throw std::runtime_error(std::string("no dialog button ") + name);
    return button;
  }
  QString Line(const char* name) {
    return Window().ColourEntry()->findChild<QLabel*>(name)->text();
  }
  QString FaultLine() { return Line("colourFault"); }
  QString StatusLine() { return Line("colourStatus"); }
  FaceletNet* Net() { return Window().ColourEntry()->Net(); }
  void ClickSticker(int index, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Net(), button, {}, Net()->StickerRect(index).center());
  }
  void Key(Qt::Key key) { QTest::keyClick(Net(), key); }
  void Apply() {
    ASSERT_TRUE(DialogButton("colourApply")->isEnabled()) << FaultLine().toStdString();
    QTest::mouseClick(DialogButton("colourApply"), Qt::LeftButton);
    WaitForSetUp(Window());
  }
  QImage PictureNow() { return Picture()->grab().toImage(); }
};
