#include "solve/two_phase/cube_symmetry.h"

#include <algorithm>

namespace {

// Each face's outward direction as (x, y, z): R +x, U +y, F +z.
constexpr std::array<std::array<int, 3>, kFaces> kNormals{{
    {0, 1, 0},   // U
    {1, 0, 0},   // R
    {0, 0, 1},   // F
    {0, -1, 0},  // D
    {-1, 0, 0},  // L
    {0, 0, -1},  // B
}};

// A signed permutation of the axes: axis i goes to axis `to[i]` with sign `sign[i]`.
struct Motion {
  std::array<int, 3> to;
  std::array<int, 3> sign;

  Face Of(Face f) const {
    const auto& n = kNormals[static_cast<int>(f)];
    std::array<int, 3> m{};
    for (int i = 0; i < 3; ++i) m[to[i]] = sign[i] * n[i];
    for (int g = 0; g < kFaces; ++g)
      if (kNormals[g] == m) return static_cast<Face>(g);
    return f;  // not reached: every motion carries faces to faces
  }
  bool Mirror() const {
    // The sign of the permutation times the signs of the axes.
    int inversions = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) inversions += to[j] < to[i] ? 1 : 0;
    const int det = (inversions % 2 == 0 ? 1 : -1) * sign[0] * sign[1] * sign[2];
    return det < 0;
  }
  bool KeepsUpDown() const { return to[1] == 1; }
};

// Where the motion carries a position whose stickers lie on `faces`, and at which index of
// the new position the sticker at index 0 lands.
template <std::size_t N>
std::pair<int, int> Carry(const Motion& m, const std::array<std::array<Face, N>, 12>& all,
                          int count, int pos) {
  std::array<Face, N> moved{};
  for (std::size_t i = 0; i < N; ++i) moved[i] = m.Of(all[pos][i]);
  for (int q = 0; q < count; ++q) {
    if (!std::is_permutation(moved.begin(), moved.end(), all[q].begin())) continue;
    for (std::size_t i = 0; i < N; ++i)
      if (all[q][i] == moved[0]) return {q, static_cast<int>(i)};
  }
  return {pos, 0};  // not reached
}

// The state a motion makes of the solved cube: the piece from position p lands at q, its
// first sticker at index k there; a mirror's corners get k + 3.
CubeState StateOf(const Motion& m) {
  std::array<std::array<Face, 3>, 12> corners{};
  std::array<std::array<Face, 2>, 12> edges{};
  for (int p = 0; p < kCorners; ++p) corners[p] = kCornerFaces[p];
  for (int p = 0; p < kEdges; ++p) edges[p] = kEdgeFaces[p];
  CubeState s;
  for (int p = 0; p < kCorners; ++p) {
    const auto [q, k] = Carry<3>(m, corners, kCorners, p);
    s.cp[q] = static_cast<std::uint8_t>(p);
    s.co[q] = static_cast<std::uint8_t>(k + (m.Mirror() ? 3 : 0));
  }
  for (int p = 0; p < kEdges; ++p) {
    const auto [q, k] = Carry<2>(m, edges, kEdges, p);
    s.ep[q] = static_cast<std::uint8_t>(p);
    s.eo[q] = static_cast<std::uint8_t>(k);
  }
  return s;
}

struct Table {
  std::array<CubeState, kSymmetries> state{};
  std::array<int, kSymmetries> inverse{};
  std::array<bool, kSymmetries> mirror{};

  Table() {
    // Every signed permutation of the axes; those that keep the up-down axis first.
    int next_ud = 0, next_other = kUDSymmetries;
    const std::array<std::array<int, 3>, 6> perms{
        {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}}};
    for (const auto& to : perms) {
      for (int signs = 0; signs < 8; ++signs) {
        const Motion m{to, {signs & 1 ? -1 : 1, signs & 2 ? -1 : 1, signs & 4 ? -1 : 1}};
        const int at = m.KeepsUpDown() ? next_ud++ : next_other++;
        state[at] = StateOf(m);
        mirror[at] = m.Mirror();
      }
    }
    for (int a = 0; a < kSymmetries; ++a)
      for (int b = 0; b < kSymmetries; ++b)
        if (ComposeSymmetric(state[a], state[b]) == CubeState{}) inverse[a] = b;
  }
};

const Table& TheTable() {
  static const Table table;
  return table;
}

}  // namespace

const CubeState& Symmetry(int s) {
  return TheTable().state[s];
}
int InverseSymmetry(int s) {
  return TheTable().inverse[s];
}
bool IsMirror(int s) {
  return TheTable().mirror[s];
}

CubeState ComposeSymmetric(const CubeState& a, const CubeState& b) {
  // A corner orientation o reads sticker i of the piece at index (e * i + o % 3) mod 3, with
  // e = -1 when o >= 3. After a, then b: e = e_a * e_b and the offset e_b * k_a + k_b.
  CubeState out;
  for (int i = 0; i < kCorners; ++i) {
    const int from = b.cp[i];
    out.cp[i] = a.cp[from];
    const int oa = a.co[from], ob = b.co[i];
    const bool ma = oa >= 3, mb = ob >= 3;
    const int k = ((mb ? -(oa % 3) : oa % 3) + ob % 3 + 3) % 3;
    out.co[i] = static_cast<std::uint8_t>(k + (ma != mb ? 3 : 0));
  }
  for (int i = 0; i < kEdges; ++i) {
    const int from = b.ep[i];
    out.ep[i] = a.ep[from];
    out.eo[i] = static_cast<std::uint8_t>((a.eo[from] + b.eo[i]) % 2);
  }
  return out;
}

CubeState Conjugate(const CubeState& state, int s) {
  const Table& t = TheTable();
  return ComposeSymmetric(ComposeSymmetric(t.state[t.inverse[s]], state), t.state[s]);
}
