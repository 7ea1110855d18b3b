#include "teach/turn_words.h"

#include <array>

#include "puzzle/notation.h"

namespace {

// A direction in puzzle space: x from left to right, y from bottom to top, z from front to
// back, as the model's coordinates run.
struct Vec {
  int x = 0, y = 0, z = 0;
  friend bool operator==(const Vec&, const Vec&) = default;
};

Vec operator-(const Vec& v) {
  return {-v.x, -v.y, -v.z};
}

Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The quarter turn s * pi/2 in the axis' turn plane (u, v), as the model turns its corners:
// u' = -s v, v' = s u.
Vec QuarterTurned(Vec d, Axis axis, int s) {
  int* u = axis == Axis::Z ? &d.x : axis == Axis::X ? &d.y : &d.x;
  int* v = axis == Axis::Z ? &d.y : axis == Axis::X ? &d.z : &d.z;
  const int u2 = -s * *v;
  const int v2 = s * *u;
  *u = u2;
  *v = v2;
  return d;
}

Vec AlongAxis(Axis axis) {
  return axis == Axis::X ? Vec{1, 0, 0} : axis == Axis::Y ? Vec{0, 1, 0} : Vec{0, 0, 1};
}

// The words for one side of the puzzle. The six, by the way they face.
struct SideWords {
  Vec out;              // the direction it faces
  char letter;          // its letter in notation
  const char* stem;     // the adjective's stem: "die rechte Seite", "die beiden rechten Ebenen"
  const char* where;    // "von rechts", "nach rechts"
  const char* as_side;  // the side of the whole puzzle: "die Vorderseite"
};

constexpr std::array<SideWords, 6> kSides{{
    {{0, 0, -1}, 'F', "vorder", "vorn", "die Vorderseite"},
    {{0, 1, 0}, 'U', "ober", "oben", "die Oberseite"},
    {{1, 0, 0}, 'R', "recht", "rechts", "die rechte Seite"},
    {{0, 0, 1}, 'B', "hinter", "hinten", "die Rückseite"},
    {{0, -1, 0}, 'D', "unter", "unten", "die Unterseite"},
    {{-1, 0, 0}, 'L', "link", "links", "die linke Seite"},
}};

const SideWords& SideFacing(const Vec& out) {
  for (const SideWords& s : kSides) {
    if (s.out == out) return s;
  }
  return kSides[0];
}

// Per axis: the words for its middle layers, and the sides that its middle layers and its
// whole-puzzle turn are named after (M as L, E as D, S as F; x as R, y as U, z as F).
struct AxisWords {
  Axis axis;
  const char* between;  // "zwischen links und rechts"
  Vec middle_as;
  Vec whole_as;
};

constexpr std::array<AxisWords, 3> kAxes{{
    {Axis::X, "zwischen links und rechts", {-1, 0, 0}, {1, 0, 0}},
    {Axis::Y, "zwischen oben und unten", {0, -1, 0}, {0, 1, 0}},
    {Axis::Z, "zwischen vorn und hinten", {0, 0, -1}, {0, 0, -1}},
}};

const AxisWords& WordsOf(Axis axis) {
  for (const AxisWords& a : kAxes) {
    if (a.axis == axis) return a;
  }
  return kAxes[0];
}

constexpr std::array<const char*, 4> kOrdinals{"", "erste", "zweite", "dritte"};
constexpr std::array<const char*, 4> kCounts{"", "eine", "beiden", "drei"};
constexpr const char* kOnlyMaster = "beim Master-Cube ";

// How the turn goes, seen from one side.
enum class Way { Clockwise, Anticlockwise, Half };

Way WaySeenFrom(const Move& m, bool half, const Vec& side) {
  if (half) return Way::Half;
  // Any direction across the axis: a clockwise quarter turn seen from `side` takes it to
  // side x it (the model's axes make that product point the clockwise way).
  const Vec across = m.axis == Axis::Y ? Vec{0, 0, -1} : Vec{0, 1, 0};
  const Vec turned = QuarterTurned(across, m.axis, TurnSign(m));
  return turned == Cross(side, across) ? Way::Clockwise : Way::Anticlockwise;
}

std::string Amount(Way way, const SideWords& seen_from) {
  if (way == Way::Half) return "eine halbe Drehung";
  const char* sense = way == Way::Clockwise ? "im Uhrzeigersinn" : "gegen den Uhrzeigersinn";
  return std::string("eine Vierteldrehung ") + sense + " (von " + seen_from.where + " gesehen)";
}

// "das ganze Puzzle wie R drehen, die Vorderseite nach oben": the letter's turn, and where the
// front goes (the top, for a turn about the front-back axis).
std::string WholeWords(const Move& m, bool half) {
  const SideWords& as = SideFacing(WordsOf(m.axis).whole_as);
  const Way way = WaySeenFrom(m, half, as.out);
  const char* suffix = way == Way::Clockwise ? "" : way == Way::Half ? "2" : "'";
  const SideWords& followed = m.axis == Axis::Z ? kSides[1] : kSides[0];
  Vec to = QuarterTurned(followed.out, m.axis, TurnSign(m));
  if (half) to = QuarterTurned(to, m.axis, TurnSign(m));
  return std::string("das ganze Puzzle wie ") + as.letter + suffix + " drehen, " +
         followed.as_side + " nach " + SideFacing(to).where;
}

// What turns: the layers first..last, and the side they are counted from and seen from.
struct Layers {
  std::string words;
  Vec seen_from;
};

Layers LayersOf(const Move& m, int n) {
  const AxisWords& axis = WordsOf(m.axis);
  const Vec up = AlongAxis(m.axis);
  const int count = m.last - m.first + 1;
  // Counted from the nearer side, as the notation names the layers.
  const bool from_top = n - m.last < m.first - 1;
  const Vec side_out = from_top ? up : -up;
  const SideWords& side = SideFacing(side_out);
  const int nearest = from_top ? n + 1 - m.last : m.first;  // 1: the side's own layer
  if (nearest == 1 && count == 1) return {std::string("die ") + side.stem + "e Seite", side_out};
  if (nearest == 1) {
    return {std::string(count > 2 ? kOnlyMaster : "") + "die " + kCounts[count] + " " + side.stem +
                "en Ebenen zusammen",
            side_out};
  }
  // Layers off both outer ones: the 3x3x3's middle, the 4x4x4's inner layers.
  const Vec middle_as = axis.middle_as;
  if (n == 3) return {std::string("die mittlere Ebene ") + axis.between, middle_as};
  if (count == 1) {
    return {std::string(kOnlyMaster) + "die " + kOrdinals[nearest] + " Ebene von " + side.where,
            side_out};
  }
  return {std::string(kOnlyMaster) + "die " + kCounts[count] + " mittleren Ebenen " + axis.between +
              " zusammen",
          middle_as};
}

}  // namespace

std::string TurnWords(const std::vector<Move>& turn, int n) {
  const bool half = turn.size() == 2 && turn[0] == turn[1];
  if (!(turn.size() == 1 || half)) return {};
  const Move& m = turn[0];
  if (m.first < 1 || m.last > n || m.first > m.last) return {};
  if (IsWhole(m, n)) return WholeWords(m, half);
  const Layers layers = LayersOf(m, n);
  const SideWords& seen_from = SideFacing(layers.seen_from);
  return layers.words + " " + Amount(WaySeenFrom(m, half, seen_from.out), seen_from);
}

std::string TurnLine(const std::vector<Move>& turn, int n) {
  return FormatMoves(turn, n) + " – " + TurnWords(turn, n);
}
