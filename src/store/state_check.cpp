/*
 * Judges a kept state in three layers and stops at the first complaint. CheckBooks bounds the
 * counts, turns and codes and ties the undo codes to the history, CheckPosition looks at the
 * cubies slot by slot and then as a set, and CheckReplays plays turns and codes on packed
 * positions to see that books and cubies agree. CheckKept runs them in that order, so the replays
 * only get turns and codes already checked against the puzzle. The kept state itself is never
 * changed.
 */
#include "store/state_check.h"

#include <algorithm>
#include <tuple>

#include "cylinder/cylinder.h"
#include "puzzle/history.h"
#include "store/packed.h"
#include "store/store_limits.h"

namespace {

std::string SlotName(int i, int j, int k) {
  std::string name = "(";
  name += std::to_string(i);
  name += ',';
  name += std::to_string(j);
  name += ',';
  name += std::to_string(k);
  name += ')';
  return name;
}

// Codes count up from '1' in three rows of codes_per_row, and only the first n places of a row are
// in use. With codes_per_row 4 and n 3, '4' is refused (3 % 4 + 1 = 4) and '5' passes as the first
// of the second row (4 % 4 + 1 = 1).
bool ValidCode(const PuzzleKind& kind, char code) {
  const int c = code - '0';
  if (c < 1 || c > 3 * kind.codes_per_row) return false;
  return (c - 1) % kind.codes_per_row + 1 <= kind.n;
}

std::string CheckCodes(const PuzzleKind& kind, const std::string& codes, const char* what) {
  for (std::size_t p = 0; p < codes.size(); ++p) {
    if (!ValidCode(kind, codes[p]))
      return std::string(what) + " holds a code this puzzle has not, at position " +
             std::to_string(p);
  }
  return {};
}

// Layers count from 1, and a turn may take a run of them: with n 3, first 2 and last 3 pass, first
// 3 and last 2 do not. ReadMoves does not test layer numbers, so they are held inside the puzzle
// here.
bool ValidMove(const Move& m, int n) {
  const int axis = static_cast<int>(m.axis);
  return axis >= 0 && axis <= 2 && m.first >= 1 && m.first <= m.last && m.last <= n &&
         (m.dir == 1 || m.dir == -1);
}

bool CountInRange(std::int32_t count) {
  return count >= 0 && count <= store_limits::kMaxMoveCount;
}

// The complaints lack a subject because CheckList puts the list's name and the step number in
// front, as in "undo step 2 has a count out of range".
std::string CheckStep(const PuzzleKind& kind, const UndoStep& step) {
  if (step.moves.size() > static_cast<std::size_t>(store_limits::kMaxMovesPerStep))
    return "has more turns than a step may have";
  if (step.codes.size() > static_cast<std::size_t>(store_limits::kMaxCodesPerStep))
    return "has more codes than a step may have";
  for (const Move& m : step.moves) {
    if (!ValidMove(m, kind.n)) return "has a turn this puzzle has not";
  }
  if (std::string e = CheckCodes(kind, step.codes, "its codes"); !e.empty()) return e;
  if (!CountInRange(step.count_before) || !CountInRange(step.count_after))
    return "has a count out of range";
  return {};
}

std::string CheckList(const PuzzleKind& kind, const std::vector<UndoStep>& list, const char* name) {
  if (list.size() > static_cast<std::size_t>(store_limits::kMaxListSteps))
    return std::string("the ") + name + " list is longer than " +
           std::to_string(store_limits::kMaxListSteps) + " steps";
  for (std::size_t s = 0; s < list.size(); ++s) {
    if (std::string e = CheckStep(kind, list[s]); !e.empty())
      return std::string(name) + " step " + std::to_string(s + 1) + " " + e;
  }
  return {};
}

bool InPalette(Colour colour) {
  using namespace colours;
  for (Colour c : {kBlack, kYellow, kRed, kBlue, kNearWhite, kOrange, kGreen}) {
    if (colour == c) return true;
  }
  return false;
}

// A coloured face must point out of the puzzle from the slot it is on.
bool FacesOutwards(const Rotation& turn, int f, int i, int j, int k, int n) {
  static constexpr Vec3 kNormal[6] = {{0, 0, -1}, {0, 1, 0},  {1, 0, 0},
                                      {0, 0, 1},  {0, -1, 0}, {-1, 0, 0}};
  // Row r of the turn is where axis r goes, so w is the face's normal after the turn. If turn[0]
  // is {0, -1, 0}, face 3 with normal {1, 0, 0} gives w = {0, -1, 0}: it points along -y and is
  // outside only where i is 1.
  Vec3 w{};
  for (int a = 0; a < 3; ++a)
    w[a] = turn[0][a] * kNormal[f - 1][0] + turn[1][a] * kNormal[f - 1][1] +
           turn[2][a] * kNormal[f - 1][2];
  const int along[3] = {j, i, k};  // slot index along x, y, z
  for (int a = 0; a < 3; ++a) {
    if (w[a] == 1) return along[a] == n;
    if (w[a] == -1) return along[a] == 1;
  }
  return false;
}

using Identity = std::tuple<std::array<Colour, 6>, int>;

// Colours and shape name a cubie wherever it stands. Sorting takes the slots out of the comparison
// but keeps repeats, so a cubie present twice in place of another makes the lists differ.
std::vector<Identity> Identities(const LatticePosition& position) {
  std::vector<Identity> ids;
  ids.reserve(position.cubies.size());
  for (const LatticeCubie& c : position.cubies) ids.emplace_back(c.colours, c.shape);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

std::string CheckBookEntries(const KeptState& kept) {
  // The kind is looked up before any check, so the puzzle choice must already be a valid one;
  // Decode bounds it while reading.
  const PuzzleKind& kind = KindOf(kept.puzzle);
  if (!CountInRange(kept.move_count)) return "the turn counter is out of range";
  if (kept.sort_mode < 1 || kept.sort_mode > 3) return "the sort mode is not 1, 2 or 3";
  if (kept.history.size() > static_cast<std::size_t>(store_limits::kMaxHistoryCodes))
    return "the history is longer than " + std::to_string(store_limits::kMaxHistoryCodes) +
           " codes";
  if (std::string e = CheckCodes(kind, kept.history, "the history"); !e.empty()) return e;
  if (kept.move_log.size() > static_cast<std::size_t>(store_limits::kMaxMoveLog))
    return "the move log is longer than " + std::to_string(store_limits::kMaxMoveLog) + " turns";
  for (std::size_t m = 0; m < kept.move_log.size(); ++m) {
    if (!ValidMove(kept.move_log[m], kind.n))
      return "turn " + std::to_string(m + 1) + " of the move log is not a turn of this puzzle";
  }
  if (std::string e = CheckList(kind, kept.undo, "undo"); !e.empty()) return e;
  if (std::string e = CheckList(kind, kept.redo, "redo"); !e.empty()) return e;
  return {};
}

std::string CheckBooks(const KeptState& kept) {
  if (std::string e = CheckBookEntries(kept); !e.empty()) return e;
  // The newest undo step's codes stand at the front of the history, the next older after them.
  std::size_t at = 0;
  // With undo codes "12" (older) and "3" (newest) the history must begin with "312". Whatever
  // follows is not compared, so a history may reach further back than the undo list.
  for (auto step = kept.undo.rbegin(); step != kept.undo.rend(); ++step) {
    if (at + step->codes.size() > kept.history.size() ||
        kept.history.compare(at, step->codes.size(), step->codes) != 0)
      return "the undo list does not match the front of the history";
    at += step->codes.size();
  }
  return {};
}

std::string CheckPosition(const KeptState& kept) {
  const LatticePosition& solved = SolvedPosition(kept.puzzle);
  const int n = solved.n;
  const LatticePosition& p = kept.cubies;
  // Both sizes must hold before the loops, which read p at every slot from 1 to n along each axis.
  if (p.n != n || p.cubies.size() != solved.cubies.size())
    return "the number of cubies is not that of this puzzle";
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        const LatticeCubie& c = p.at(i, j, k);
        const auto turn = RigidTurn(c, SlotCentre(i, j, k, n));
        if (!turn)
          return "the cubie in slot " + SlotName(i, j, k) +
                 " is not a cube of edge 2 turned onto that slot";
        for (int f = 1; f <= 6; ++f) {
          const Colour colour = c.colours[f - 1];
          if (!InPalette(colour)) return "a cubie has a colour this puzzle has not";
          if (colour != colours::kBlack && !FacesOutwards(*turn, f, i, j, k, n))
            return "the cubie in slot " + SlotName(i, j, k) + " has a coloured face inside";
        }
        // The range test needs the cylinder's shapes to stay numbered in one run from kWedgeCut56
        // to kFull.
        const bool shape_ok = IsCylinder(kept.puzzle)
                                  ? c.shape >= shape::kWedgeCut56 && c.shape <= shape::kFull
                                  : c.shape == shape::kFull;
        if (!shape_ok) return "the cubie in slot " + SlotName(i, j, k) + " has no valid shape";
      }
    }
  }
  // Each slot can pass by itself while the set is wrong, for instance with one cubie copied over
  // another of the same kind of place.
  if (Identities(p) != Identities(solved))
    return "the cubies are not those of this puzzle, each once";
  return {};
}

std::string CheckReplays(const KeptState& kept) {
  const PuzzleKind& kind = KindOf(kept.puzzle);
  const PackedPosition& solved = PackedSolved(kept.puzzle);
  const auto position = Pack(kept.cubies, kept.puzzle);
  if (!position) return "the cubies are not those of this puzzle";  // CheckPosition says more
  // The replays change their argument, so they run on a copy, and `position` stays as the value
  // the move log must arrive at.
  PackedPosition work = *position;
  // Trimmed books lead back to a position of their own; the cubies are checked as such.
  if (!kept.trimmed) {
    ApplyCodes(work, kind, kept.history);
    if (work != solved) return "the history does not undo the puzzle";
    work = solved;
    for (const Move& m : kept.move_log) ApplyPackedMove(work, m);
    if (work != *position) return "the move log does not give the puzzle";
  }
  // Every step is the identity when its codes undo its turns, so one copy of the solved
  // puzzle serves them all.
  work = solved;
  for (const auto* list : {&kept.undo, &kept.redo}) {
    for (const UndoStep& step : *list) {
      for (const Move& m : step.moves) ApplyPackedMove(work, m);
      ApplyCodes(work, kind, step.codes);
      // Tested after each step and not once per list, so that work is solved again when the next
      // step starts and the complaint names the right list.
      if (work != solved)
        return std::string(list == &kept.undo ? "an undo" : "a redo") +
               " step's codes do not undo its turns";
    }
  }
  return {};
}

std::string CheckKept(const KeptState& kept) {
  if (std::string e = CheckBooks(kept); !e.empty()) return e;
  if (std::string e = CheckPosition(kept); !e.empty()) return e;
  return CheckReplays(kept);
}
