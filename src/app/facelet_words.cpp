/*
 * Puts colours, sides, stickers and faults into German words for the user. Colour numbers are
 * named by way of the colours the puzzle is built with, so the words follow the build.
 * FaultSentence needs only the kind of fault; FaultMessage adds counts where sheet and check
 * supply them, and UnreachableMessage puts the solver's faults into the same sentences.
 * HoldingHint reads the sheet to say how to hold the cube while painting.
 */
#include "app/facelet_words.h"

#include <array>

#include "solve/pieces/model_stickers.h"

namespace {

// The names of the colours the puzzles are built with; which face shows which comes from the
// build (BuiltColours).
struct NamedColour {
  Colour colour;
  const char* name;
};
// Searched by colour value, so the order of the rows does not matter; a colour used in the build
// but absent here would be called "leer".
constexpr std::array<NamedColour, 6> kColourNames{{{colours::kRed, "Rot"},
                                                   {colours::kBlue, "Blau"},
                                                   {colours::kYellow, "Gelb"},
                                                   {colours::kOrange, "Orange"},
                                                   {colours::kGreen, "Grün"},
                                                   {colours::kNearWhite, "Weiß"}}};

// Indexed by face number, in the order U R F D L B.
constexpr std::array<const char*, 6> kSides = {"oben",  "rechts", "vorn",
                                               "unten", "links",  "hinten"};

// "der roten" as in "mit der roten Mitte": the colour's name as an adjective.
QString Adjective(int colour) {
  // "Rot" becomes "roten", but "Orange" already ends in e and takes only an n: "orangen".
  const QString name = ColourName(colour).toLower();
  return name.endsWith('e') ? name + "n" : name + "en";
}

// "Rot kommt 8-mal vor, Blau 10-mal; jede Farbe muss 9-mal vorkommen." naming every colour
// off its count.
QString CountMessage(const FaceletSheet& sheet) {
  std::array<int, 6> count{};
  for (std::int8_t c : sheet.sticker) {
    // Empty stickers are -1 and belong to no colour.
    if (c >= 0 && c < 6) ++count[c];
  }
  const int want = sheet.n * sheet.n;
  QString off;
  for (int c = 0; c < 6; ++c) {
    if (count[c] == want) continue;
    // Only the first colour carries the verb. At least one has to be off its count, or the
    // sentence would begin with the semicolon.
    off += off.isEmpty() ? QString("%1 kommt %2-mal vor").arg(ColourName(c)).arg(count[c])
                         : QString(", %1 %2-mal").arg(ColourName(c)).arg(count[c]);
  }
  return QString("%1; jede Farbe muss %2-mal vorkommen.").arg(off).arg(want);
}

}  // namespace

QString ColourName(int colour) {
  // This is how an unpainted sticker, -1, gets its name.
  if (colour < 0 || colour >= 6) return "leer";
  const Colour built = BuiltColours().of[colour];
  for (const NamedColour& named : kColourNames) {
    if (named.colour == built) return QString::fromUtf8(named.name);
  }
  return "leer";
}

QString SideName(int face) {
  return QString::fromUtf8(kSides[face]);
}

// Rows and columns are counted from 1 within the side: index 22 at order 3 is "vorn, Reihe 2,
// Spalte 2", followed by its colour.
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

// Gives an empty string for no fault. The other sentences are whole ones, with capital and full
// stop, which UnreachableMessage relies on when it appends one.
QString FaultSentence(FaceletFault fault) {
  switch (fault) {
    case FaceletFault::None:
      return {};
    case FaceletFault::WrongLength:
      return "Die Farbfolge hat nicht die richtige Länge.";
    case FaceletFault::BadLetter:
      return "Die Farbfolge enthält ein Zeichen, das keine Farbe ist.";
    case FaceletFault::EmptySticker:
      return "Ein Feld ist noch leer.";
    case FaceletFault::ColourCount:
      return "Eine Farbe kommt zu oft oder zu selten vor.";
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
  }
  return {};
}

QString UnreachableMessage(SolveFault fault) {
  const QString message = "Diesen Zustand erreicht keine Folge von Drehungen";
  FaceletFault named = FaceletFault::None;
  switch (fault) {
    case SolveFault::CornerTwist:
      named = FaceletFault::CornerTwist;
      break;
    case SolveFault::EdgeFlip:
      named = FaceletFault::EdgeFlip;
      break;
    case SolveFault::Parity:
      named = FaceletFault::Parity;
      break;
    case SolveFault::None:
    // These two have no sentence of their own to add, so the general statement is closed with a
    // full stop.
    case SolveFault::NotPieces:
      return message + ".";
  }
  // Each case above either returns or names a fault. A new one must do the same, since an empty
  // sentence has no first letter to change.
  QString sentence = FaultSentence(named);
  // The sentence now follows a colon: "...Drehungen: eine Ecke ist in sich verdreht."
  sentence[0] = sentence[0].toLower();
  return message + ": " + sentence;
}

QString FaultMessage(const FaceletSheet& sheet, const FaceletCheck& check) {
  switch (check.fault) {
    case FaceletFault::None:
      return {};
    case FaceletFault::EmptySticker: {
      // The number of empty stickers is taken from the check, not counted again in the sheet; one
      // alone needs the singular.
      const auto empty = check.stickers.size();
      return empty == 1 ? QString("1 Feld ist noch leer.")
                        : QString("%1 Felder sind noch leer.").arg(empty);
    }
    case FaceletFault::ColourCount:
      return CountMessage(sheet);
    default:
      // The remaining faults have nothing to count, so the fixed sentence does.
      return FaultSentence(check.fault);
  }
}

QString HoldingHint(const FaceletSheet& sheet, bool centres_fixed) {
  const int n = sheet.n;
  QString hold;
  if (centres_fixed) {
    // At() counts rows and columns from 1: order 3 gives 2, order 5 gives 3. Only an odd order has
    // a single middle, so `centres_fixed` belongs to those.
    const int middle = (n + 1) / 2;
    hold = QString("Beim Malen den Würfel mit der %1 Mitte oben und der %2 vorn halten.")
               .arg(Adjective(sheet.At(Face::U, middle, middle)))
               .arg(Adjective(sheet.At(Face::F, middle, middle)));
  } else {
    // No fixed centres: a corner fixes how it is held, here the one the net shows up front left.
    int up = sheet.At(Face::U, n, 1), front = sheet.At(Face::F, 1, 1),
        left = sheet.At(Face::L, 1, n);
    // One empty sticker of the three is enough to replace them all; a mixture of painted and built
    // colours might name a corner that does not exist.
    if (up < 0 || front < 0 || left < 0) {  // nothing to read: the corner as built
      // A face's number is also the number of the colour it is built with, so it can go straight
      // to ColourName.
      up = static_cast<int>(Face::U);
      front = static_cast<int>(Face::F);
      left = static_cast<int>(Face::L);
    }
    // %1 and %2 appear twice in the text, and arg() replaces each occurrence.
    hold = QString(
               "Dieser Würfel hat keine festen Mitten: eine Ecke wählen, etwa die mit %1, %2 "
               "und %3, und sie beim Malen oben vorn links halten, %1 oben und %2 vorn.")
               .arg(ColourName(up), ColourName(front), ColourName(left));
  }
  // Needed with and without centres: the first row of U borders on B and that of D on F, so "top
  // row" alone would mislead on these two sides.
  return hold +
         " Über jeder Seite steht ihr Name, an ihrer ersten Reihe: bei „oben“ ist das die "
         "hintere Kante, bei „unten“ die vordere, sonst die obere.";
}
