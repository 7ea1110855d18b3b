// Makes the README's picture of the colour entry: the dialog opened on a scrambled 3x3x3, with
// one sticker painted over so that the fault line and its marks show.
//
//   QT_QPA_PLATFORM=offscreen zekor_colour_entry_shot OUT.png

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <cstdio>

#include "app/colour_entry_dialog.h"
#include "app/main_window.h"
#include "app/ui_style.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  SetUpApplication();
  SeededRandom random(5);
  MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random});
  window.show();
  QApplication::processEvents();
  window.findChild<QPushButton*>("D2")->click();  // Würfel verdrehen
  window.OpenColourEntry();
  ColourEntryDialog* dialog = window.ColourEntry();
  // The front's top left sticker painted over in the next colour: one colour too often.
  FaceletSheet sheet = dialog->Sheet();
  sheet.At(Face::F, 1, 1) = static_cast<std::int8_t>((sheet.At(Face::F, 1, 1) + 1) % 6);
  dialog->SetSheet(sheet);
  QApplication::processEvents();
  const bool saved = dialog->grab().save(QString::fromLocal8Bit(argv[1]));
  if (!saved) std::fprintf(stderr, "could not save %s\n", argv[1]);
  return saved ? 0 : 1;
}
