#include "app/facelet_words.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> kColours = {"Rot", "Blau", "Gelb", "Orange", "Grün", "Weiß"};
constexpr std::array<const char*, 6> kSides = {"oben",  "rechts", "vorne",
                                               "unten", "links",  "hinten"};

// "Rot kommt 10-mal vor, es muss 9-mal vorkommen." for the first colour off its count.
QString CountMessage(const FaceletSheet& sheet) {
  std::array<int, 6> count{};
  for (std::int8_t c : sheet.sticker) {
    if (c >= 0 && c < 6) ++count[c];
  }
  const int want = sheet.n * sheet.n;
  for (int c = 0; c < 6; ++c) {
    if (count[c] != want)
      return QString("%1 kommt %2-mal vor, es muss %3-mal vorkommen.")
          .arg(ColourName(c))
          .arg(count[c])
          .arg(want);
  }
  return "Eine Farbe kommt zu oft oder zu selten vor.";
}

}  // namespace

QString ColourName(int colour) {
  if (colour < 0 || colour >= 6) return "leer";
  return QString::fromUtf8(kColours[colour]);
}

QString SideName(int face) {
  return QString::fromUtf8(kSides[face]);
}

QString StickerName(const FaceletSheet& sheet, int index) {
  const int per_face = sheet.n * sheet.n;
  const int face = index / per_face;
  const int row = index % per_face / sheet.n + 1;
  const int column = index % sheet.n + 1;
  return QString("%1, Reihe %2, Spalte %3: %4")
      .arg(SideName(face))
      .arg(row)
      .arg(column)
      .arg(ColourName(sheet.sticker[index]));
}

QString FaultMessage(const FaceletSheet& sheet, const FaceletCheck& check) {
  switch (check.fault) {
    case FaceletFault::None:
      return {};
    case FaceletFault::WrongLength:
      return "Die Farbfolge hat nicht die richtige Länge.";
    case FaceletFault::BadLetter:
      return "Die Farbfolge enthält ein Zeichen, das keine Farbe ist.";
    case FaceletFault::EmptySticker: {
      const auto empty = check.stickers.size();
      return empty == 1 ? QString("1 Feld ist noch leer.")
                        : QString("%1 Felder sind noch leer.").arg(empty);
    }
    case FaceletFault::ColourCount:
      return CountMessage(sheet);
    case FaceletFault::CentreArrangement:
      return "So stehen die Mittelfelder an keinem Würfel.";
    case FaceletFault::RepeatedColour:
      return "Ein Stein trägt eine Farbe zweimal.";
    case FaceletFault::OppositeColours:
      return "Ein Stein trägt die Farben gegenüberliegender Seiten.";
    case FaceletFault::MirroredCorner:
      return "Eine Ecke ist spiegelverkehrt: ihre Farben laufen falsch herum.";
    case FaceletFault::DuplicatePiece:
      return "Ein Stein kommt zweimal vor, dafür fehlt ein anderer.";
    case FaceletFault::CornerTwist:
      return "Eine Ecke ist in sich verdreht.";
    case FaceletFault::EdgeFlip:
      return "Eine Kante ist gekippt.";
    case FaceletFault::Parity:
      return "Zwei Steine sind vertauscht.";
    case FaceletFault::UnpairedWing:
      return "Die Kantenstücke passen nicht zu Paaren.";
    case FaceletFault::CentreCount:
      return "Jede Farbe muss viermal in den Mitten der Seiten stehen.";
  }
  return "Diesen Zustand erreicht keine Folge von Drehungen.";
}
