/*
 * Carries a puzzle between the model at rest, the sheet of stickers and the facelet string. A
 * sheet stores face numbers, so SheetOf and ParseFaceletString translate colours or letters into
 * them, and FaceletString goes back to letters. Both readers fill a blank sheet and hand it over
 * only once the whole input has passed. Whether turns can reach the sheet is judged by ReadSheet.
 */
#include "solve/pieces/facelets.h"

#include "solve/pieces/model_stickers.h"
#include "solve/pieces/sheet_pieces.h"

int SheetOrder(SolvePuzzle puzzle) {
  switch (puzzle) {
    case SolvePuzzle::Cube2:
      return 2;
    case SolvePuzzle::Cube4:
      return 4;
    case SolvePuzzle::Cube3:
    case SolvePuzzle::Cylinder:
      break;
  }
  return 3;
}

FaceletSheet FaceletSheet::Blank(int n) {
  return {n, std::vector<std::int8_t>(static_cast<std::size_t>(6 * n * n), kEmpty)};
}

FaceletSheet FaceletSheet::Solved(int n) {
  FaceletSheet sheet = Blank(n);
  // Stickers lie face by face, so for n = 3 stickers 9 to 17 give 1, the face R.
  for (int s = 0; s < sheet.size(); ++s) sheet.sticker[s] = static_cast<std::int8_t>(s / (n * n));
  return sheet;
}

std::optional<FaceletSheet> SheetOf(const CubieGrid& model, int n) {
  const std::optional<StickerSheet> stickers = StickerSheet::Read(model, n);
  if (!stickers) return std::nullopt;
  const FaceColours built = BuiltColours();
  FaceletSheet sheet = FaceletSheet::Blank(n);
  for (int s = 0; s < sheet.size(); ++s) {
    const StickerPlace p = PlaceOfSticker(n, s);
    // Read checked that every colour is one of the built puzzle's.
    sheet.sticker[s] =
        static_cast<std::int8_t>(built.FaceOf(stickers->AtSlot(p.i, p.j, p.k, p.side)));
  }
  return sheet;
}

std::string FaceletString(const FaceletSheet& sheet) {
  std::string text;
  text.reserve(sheet.sticker.size());
  // kEmpty is -1, so the range is tested before the letter is looked up.
  for (std::int8_t c : sheet.sticker) text += c >= 0 && c < kFaces ? kFaceletLetters[c] : '.';
  return text;
}

FaceletParse ParseFaceletString(std::string_view text, int n) {
  FaceletParse parse;
  FaceletSheet sheet = FaceletSheet::Blank(n);
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (IsFaceletBlank(c)) continue;
    std::int8_t colour = FaceletSheet::kEmpty;
    if (c != '.') {
      const std::string_view letters(kFaceletLetters);
      const std::size_t face = letters.find(c);
      if (face == std::string_view::npos) {
        // Blanks count in the position: in "U x" it is 2.
        parse.check = {FaceletFault::BadLetter, {static_cast<int>(at)}};
        return parse;
      }
      colour = static_cast<std::int8_t>(face);
    }
    // Counting runs on past the last sticker without storing, so a text too long cannot write
    // outside the sheet and ends as WrongLength, unless a bad letter turns up.
    if (count < sheet.size()) sheet.sticker[count] = colour;
    ++count;
  }
  if (count != sheet.size()) {
    parse.check.fault = FaceletFault::WrongLength;
    return parse;
  }
  parse.sheet = std::move(sheet);
  return parse;
}

FaceletCheck CheckFacelets(const FaceletSheet& sheet, SolvePuzzle puzzle) {
  return ReadSheet(sheet, puzzle).check;
}

SolveFault SolveFaultOf(FaceletFault fault) {
  switch (fault) {
    case FaceletFault::None:
      return SolveFault::None;
    case FaceletFault::CornerTwist:
      return SolveFault::CornerTwist;
    case FaceletFault::EdgeFlip:
    case FaceletFault::UnpairedWing:
      return SolveFault::EdgeFlip;
    case FaceletFault::Parity:
      return SolveFault::Parity;
    // A fault without a case of its own lands here too.
    default:
      return SolveFault::NotPieces;
  }
}
