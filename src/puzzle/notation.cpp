// Writing quarter turns as cube notation.

#include "puzzle/notation.h"

#include "puzzle/notation_faces.h"

namespace {

// A quarter turn's name without its prime. `single` is false for a move written as its
// layers one by one, which cannot take a suffix.
struct NamedTurn {
  std::string base;
  bool inverted = false;
  bool single = true;
};

const AxisLetter& OnAxis(const std::array<AxisLetter, 3>& letters, Axis axis) {
  for (const AxisLetter& l : letters) {
    if (l.axis == axis) return l;
  }
  return letters[0];
}

const FaceLetter& FaceOf(Axis axis, bool from_top) {
  for (const FaceLetter& f : kFaceLetters) {
    if (f.axis == axis && f.from_top == from_top) return f;
  }
  return kFaceLetters[0];
}

// The prefix of a layer count: none where the letter alone means it.
std::string Prefix(int k, int plain) {
  return k == plain ? std::string() : std::to_string(k);
}

NamedTurn Name(const Move& m, int n) {
  if (IsWhole(m, n)) {
    const AxisLetter& r = OnAxis(kRotationLetters, m.axis);
    return {std::string(1, r.letter), m.dir != r.dir};
  }
  if (m.first == m.last) {
    if (n == 3 && m.first == 2) {
      const AxisLetter& s = OnAxis(kSliceLetters, m.axis);
      return {std::string(1, s.letter), m.dir != s.dir};
    }
    // Counted from the nearer face, so the 4x4x4's inner layers read 2L and 2R.
    const bool from_top = n + 1 - m.first < m.first;
    const FaceLetter& f = FaceOf(m.axis, from_top);
    const int k = from_top ? n + 1 - m.first : m.first;
    return {Prefix(k, 1) + f.letter, m.dir != f.dir};
  }
  if (m.first == 1 || m.last == n) {
    const FaceLetter& f = FaceOf(m.axis, m.last == n);
    return {Prefix(m.last - m.first + 1, 2) + f.letter + 'w', m.dir != f.dir};
  }
  std::string layers;
  for (int layer = m.first; layer <= m.last; ++layer) {
    if (!layers.empty()) layers += ' ';
    layers += MoveName(LayerMove(m.axis, layer, m.dir), n);
  }
  return {layers, false, false};
}

}  // namespace

std::string MoveName(const Move& m, int n) {
  const NamedTurn t = Name(m, n);
  return t.inverted ? t.base + '\'' : t.base;
}

std::string FormatMoves(const std::vector<Move>& moves, int n) {
  std::string text;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (!text.empty()) text += ' ';
    const NamedTurn t = Name(moves[i], n);
    if (t.single && i + 1 < moves.size() && moves[i + 1] == moves[i]) {
      text += t.base + '2';
      ++i;
    } else {
      text += t.base;
    }
    if (t.inverted) text += '\'';
  }
  return text;
}
