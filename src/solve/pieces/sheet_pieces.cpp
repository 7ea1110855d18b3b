#include "solve/pieces/sheet_pieces.h"

#include <algorithm>
#include <array>
#include <optional>

#include "solve/pieces/cube4_pieces.h"
#include "solve/pieces/piece_checks.h"

namespace {

using Colours = std::vector<std::int8_t>;

// A piece's stickers in the order of its position's faces (kCornerFaces, kEdgeFaces, or the
// 4x4x4's wing slot).
template <std::size_t K>
using Stickers = std::array<int, K>;

struct Pieces {
  std::vector<Stickers<3>> corners;
  std::vector<Stickers<2>> edges;  // the 3x3x3's edges, or the 4x4x4's wing slots
  std::vector<int> centres;        // the 3x3x3's, in Face order
};

Pieces PiecesOf(int n) {
  Pieces p;
  for (const auto& faces : kCornerFaces) {
    Stickers<3> s{};
    for (int t = 0; t < 3; ++t) s[t] = StickerOfPosition(n, faces.data(), 3, faces[t]);
    p.corners.push_back(s);
  }
  if (n == 3) {
    for (const auto& faces : kEdgeFaces)
      p.edges.push_back({StickerOfPosition(3, faces.data(), 2, faces[0]),
                         StickerOfPosition(3, faces.data(), 2, faces[1])});
    for (int f = 0; f < kFaces; ++f) {
      const Face face = static_cast<Face>(f);
      p.centres.push_back(StickerOfPosition(3, &face, 1, face));
    }
  }
  if (n == 4) {
    const Cube4Geometry& g = Geometry();
    for (const auto& w : g.wing_sticker)
      p.edges.push_back({SheetIndexOfCube4(w[0]), SheetIndexOfCube4(w[1])});
  }
  return p;
}

const Pieces& PiecesOfOrder(int n) {
  static const std::array<Pieces, 3> kPieces{PiecesOf(2), PiecesOf(3), PiecesOf(4)};
  return kPieces[n - 2];
}

bool Opposite(int a, int b) {
  return (a + 3) % kFaces == b;
}

// What makes the colours no piece at all, if anything: one twice, or two opposite.
template <std::size_t K>
FaceletFault ColoursOfNoPiece(const Colours& c, const Stickers<K>& s) {
  for (std::size_t a = 0; a < K; ++a)
    for (std::size_t b = a + 1; b < K; ++b) {
      if (c[s[a]] == c[s[b]]) return FaceletFault::RepeatedColour;
      if (Opposite(c[s[a]], c[s[b]])) return FaceletFault::OppositeColours;
    }
  return FaceletFault::None;
}

template <std::size_t K>
std::array<Face, K> FacesOf(const Colours& c, const Stickers<K>& s, const Scheme& scheme) {
  std::array<Face, K> faces{};
  for (std::size_t t = 0; t < K; ++t) faces[t] = static_cast<Face>(scheme[c[s[t]]]);
  return faces;
}

template <std::size_t K>
void Mark(std::vector<int>& out, const Stickers<K>& s) {
  out.insert(out.end(), s.begin(), s.end());
}

FaceletCheck Fault(FaceletFault fault, std::vector<int> stickers) {
  std::sort(stickers.begin(), stickers.end());
  stickers.erase(std::unique(stickers.begin(), stickers.end()), stickers.end());
  return {fault, std::move(stickers)};
}

// Each colour is its own face's: the identity scheme, which tells pieces apart and their
// handedness whichever way the puzzle is held.
constexpr Scheme kBuiltScheme{0, 1, 2, 3, 4, 5};

// Every piece (corners, then the 3x3x3's edges) once and of a puzzle; the 4x4x4's wings only as
// colours of an edge, their pairing comes later. Fills the piece numbers read in `scheme`.
FaceletCheck CheckPieces(const Colours& c, const Pieces& p, int n) {
  for (const auto& s : p.corners) {
    FaceletFault fault = ColoursOfNoPiece(c, s);
    std::uint8_t piece = 0, twist = 0;
    if (fault == FaceletFault::None &&
        !FindPiece(kCornerFaces, FacesOf(c, s, kBuiltScheme), piece, twist))
      fault = FaceletFault::MirroredCorner;
    if (fault != FaceletFault::None) return Fault(fault, {s.begin(), s.end()});
  }
  for (const auto& s : p.edges) {
    const FaceletFault fault = ColoursOfNoPiece(c, s);
    if (fault != FaceletFault::None) return Fault(fault, {s.begin(), s.end()});
  }
  // Each piece once: the positions holding a piece that another holds too.
  const auto duplicates = [&](const auto& positions, const auto& homes) {
    std::vector<int> home(positions.size());
    for (std::size_t q = 0; q < positions.size(); ++q) {
      std::uint8_t piece = 0, turn = 0;
      FindPiece(homes, FacesOf(c, positions[q], kBuiltScheme), piece, turn);
      home[q] = piece;
    }
    std::vector<int> marked;
    for (std::size_t q = 0; q < positions.size(); ++q)
      if (std::count(home.begin(), home.end(), home[q]) > 1) Mark(marked, positions[q]);
    return marked;
  };
  std::vector<int> twice = duplicates(p.corners, kCornerFaces);
  if (n == 3 && twice.empty()) twice = duplicates(p.edges, kEdgeFaces);
  if (!twice.empty()) return Fault(FaceletFault::DuplicatePiece, std::move(twice));
  return {};
}

// The 3x3x3's centres: a turn of the built puzzle's, giving the face of each colour.
std::optional<Scheme> CentreScheme(const Colours& c, const Pieces& p) {
  Scheme scheme{};
  std::array<bool, kFaces> seen{};
  for (int f = 0; f < kFaces; ++f) {
    const int colour = c[p.centres[f]];
    if (seen[colour]) return std::nullopt;
    seen[colour] = true;
    scheme[colour] = static_cast<std::uint8_t>(f);
  }
  if (!IsTurnOfBuilt(scheme)) return std::nullopt;
  return scheme;
}

// The 2x2x2's down-back-left corner names the faces: its own three colours, and the opposite
// colours on the opposite faces.
Scheme DownBackLeftScheme(const Colours& c, const Pieces& p) {
  Scheme scheme{};
  for (int t = 0; t < 3; ++t) {
    const int face = static_cast<int>(kCornerFaces[DBL][t]);
    const int colour = c[p.corners[DBL][t]];
    scheme[colour] = static_cast<std::uint8_t>(face);
    scheme[(colour + 3) % kFaces] = static_cast<std::uint8_t>((face + 3) % kFaces);
  }
  return scheme;
}

FaceColours ColoursOfScheme(const Scheme& scheme) {
  const FaceColours built = BuiltColours();
  FaceColours colours;
  for (int c = 0; c < kFaces; ++c) colours.of[scheme[c]] = built.of[c];
  return colours;
}

CubeState StateOf(const Colours& c, const Pieces& p, const Scheme& scheme) {
  CubeState state;
  for (int q = 0; q < kCorners; ++q)
    FindPiece(kCornerFaces, FacesOf(c, p.corners[q], scheme), state.cp[q], state.co[q]);
  if (p.edges.size() == kEdges)
    for (int q = 0; q < kEdges; ++q)
      FindPiece(kEdgeFaces, FacesOf(c, p.edges[q], scheme), state.ep[q], state.eo[q]);
  return state;
}

// The twist, flip and parity that turns keep; the pieces that are turned or out of place.
FaceletCheck CheckTurns(const CubeState& state, const Pieces& p, bool edges) {
  std::vector<int> marked;
  int twist = 0;
  for (int q = 0; q < kCorners; ++q) {
    twist += state.co[q];
    if (state.co[q] != 0) Mark(marked, p.corners[q]);
  }
  if (twist % 3 != 0) return Fault(FaceletFault::CornerTwist, std::move(marked));
  if (!edges) return {};
  marked.clear();
  int flips = 0;
  for (int q = 0; q < kEdges; ++q) {
    flips += state.eo[q];
    if (state.eo[q] != 0) Mark(marked, p.edges[q]);
  }
  if (flips % 2 != 0) return Fault(FaceletFault::EdgeFlip, std::move(marked));
  if (OddPermutation(state.cp) == OddPermutation(state.ep)) return {};
  marked.clear();
  for (int q = 0; q < kCorners; ++q)
    if (state.cp[q] != q) Mark(marked, p.corners[q]);
  for (int q = 0; q < kEdges; ++q)
    if (state.ep[q] != q) Mark(marked, p.edges[q]);
  return Fault(FaceletFault::Parity, std::move(marked));
}

// The 4x4x4's wings pair into edges, each wing once.
FaceletCheck CheckCube4(const Facelets& f, const Pieces& p) {
  std::array<int, kCube4Wings> home{};
  std::array<int, kCube4Wings> count{};
  for (int w = 0; w < kCube4Wings; ++w) {
    home[w] = WingHome(f, w);
    ++count[home[w]];
  }
  std::vector<int> marked;
  for (int w = 0; w < kCube4Wings; ++w)
    if (count[home[w]] != 1) Mark(marked, p.edges[w]);
  if (!marked.empty()) return Fault(FaceletFault::UnpairedWing, std::move(marked));
  // The centres need no check of their own: with the corners and the wings each there once,
  // the colour counts leave every colour on four centres.
  return {};
}

}  // namespace

StickerPlace PlaceOfSticker(int n, int index) {
  const int face = index / (n * n);
  const int r = index / n % n + 1;
  const int c = index % n + 1;
  const int top = n + 1 - r;  // the layer of a row on a side face, counted from the bottom
  switch (static_cast<Face>(face)) {
    case Face::U:
      return {n, c, n + 1 - r, Face::U};
    case Face::R:
      return {top, n, c, Face::R};
    case Face::F:
      return {top, c, 1, Face::F};
    case Face::D:
      return {1, c, r, Face::D};
    case Face::L:
      return {top, 1, n + 1 - c, Face::L};
    case Face::B:
      return {top, n + 1 - c, n, Face::B};
  }
  return {1, 1, 1, Face::U};
}

int StickerAtPlace(int n, const StickerPlace& p) {
  int r = n + 1 - p.i, c = 1;
  switch (p.side) {
    case Face::U:
      r = n + 1 - p.k;
      c = p.j;
      break;
    case Face::R:
      c = p.k;
      break;
    case Face::F:
      c = p.j;
      break;
    case Face::D:
      r = p.k;
      c = p.j;
      break;
    case Face::L:
      c = n + 1 - p.k;
      break;
    case Face::B:
      c = n + 1 - p.j;
      break;
  }
  return (static_cast<int>(p.side) * n + r - 1) * n + c - 1;
}

int StickerOfPosition(int n, const Face* faces, int count, Face side) {
  StickerPlace p{2, 2, 2, side};
  for (int f = 0; f < count; ++f) {
    switch (faces[f]) {
      case Face::U:
        p.i = n;
        break;
      case Face::D:
        p.i = 1;
        break;
      case Face::R:
        p.j = n;
        break;
      case Face::L:
        p.j = 1;
        break;
      case Face::F:
        p.k = 1;
        break;
      case Face::B:
        p.k = n;
        break;
    }
  }
  return StickerAtPlace(n, p);
}

int SheetIndexOfCube4(int s) {
  static const std::array<std::uint8_t, kCube4Stickers> kIndex = [] {
    std::array<std::uint8_t, kCube4Stickers> index{};
    const Cube4Geometry& g = Geometry();
    // Sticker points lie one unit outside their cubie's centre, at -3..3 in doubled units.
    const auto slot = [](int v) { return (std::clamp(v, -3, 3) + 3) / 2 + 1; };
    for (int q = 0; q < kCube4Stickers; ++q) {
      const auto& pt = g.point[q];
      index[q] = static_cast<std::uint8_t>(
          StickerAtPlace(4, {slot(pt[1]), slot(pt[0]), slot(pt[2]), g.face[q]}));
    }
    return index;
  }();
  return kIndex[s];
}

SheetReading ReadSheet(const FaceletSheet& sheet, SolvePuzzle puzzle) {
  SheetReading reading;
  const int n = SheetOrder(puzzle);
  if (sheet.n != n || sheet.size() != 6 * n * n) {
    reading.check.fault = FaceletFault::WrongLength;
    return reading;
  }
  const Colours& c = sheet.sticker;
  std::vector<int> marked;
  for (int s = 0; s < sheet.size(); ++s)
    if (c[s] < 0 || c[s] >= kFaces) marked.push_back(s);
  if (!marked.empty()) {
    reading.check = Fault(FaceletFault::EmptySticker, std::move(marked));
    return reading;
  }
  std::array<int, kFaces> count{};
  for (std::int8_t colour : c) ++count[colour];
  for (int s = 0; s < sheet.size(); ++s)
    if (count[c[s]] != n * n) marked.push_back(s);
  if (!marked.empty()) {
    reading.check = Fault(FaceletFault::ColourCount, std::move(marked));
    return reading;
  }
  const Pieces& p = PiecesOfOrder(n);
  std::optional<Scheme> scheme;
  if (n == 3) {
    scheme = CentreScheme(c, p);
    if (!scheme) {
      reading.check = Fault(FaceletFault::CentreArrangement, p.centres);
      return reading;
    }
  }
  reading.check = CheckPieces(c, p, n);
  if (!reading.check.ok()) return reading;
  if (n == 2) scheme = DownBackLeftScheme(c, p);
  if (n == 4) {
    for (int q = 0; q < kCube4Stickers; ++q)
      reading.facelets[q] = static_cast<std::uint8_t>(c[SheetIndexOfCube4(q)]);
    scheme = kBuiltScheme;
  }
  reading.state = StateOf(c, p, *scheme);
  reading.colours = ColoursOfScheme(*scheme);
  reading.check = CheckTurns(reading.state, p, n == 3);
  if (reading.check.ok() && n == 4) reading.check = CheckCube4(reading.facelets, p);
  return reading;
}
