#include "solve/layers/piece_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

constexpr int kTurns = 18;
// How far back from home the tables reach; a search goes forward the rest of the way.
constexpr int kBackDepth = 4;
constexpr int kMostForward = 6;

// Where one piece goes under each turn: a place is position * orientations + orientation.
using PlaceMoves = std::array<std::array<std::uint8_t, kTurns>, 24>;

PlaceMoves MovesOfPlaces(bool corner) {
  PlaceMoves moves{};
  const int orientations = corner ? 3 : 2;
  for (int place = 0; place < 24; ++place) {
    const int position = place / orientations;
    CubeState state;
    (corner ? state.co.data() : state.eo.data())[position] =
        static_cast<std::uint8_t>(place % orientations);
    for (int t = 0; t < kTurns; ++t) {
      const CubeState after = Apply(state, FaceTurn::FromIndex(t));
      const std::uint8_t* perm = corner ? after.cp.data() : after.ep.data();
      const std::uint8_t* orient = corner ? after.co.data() : after.eo.data();
      for (int p = 0; p < (corner ? kCorners : kEdges); ++p)
        if (perm[p] == position)
          moves[place][t] = static_cast<std::uint8_t>(p * orientations + orient[p]);
    }
  }
  return moves;
}

const PlaceMoves& Moves(bool corner) {
  static const PlaceMoves kCorner = MovesOfPlaces(true);
  static const PlaceMoves kEdge = MovesOfPlaces(false);
  return corner ? kCorner : kEdge;
}

// The pieces followed, in a fixed order: edges first, then corners, each by index.
std::vector<PieceId> Followed(std::vector<PieceId> pieces) {
  std::sort(pieces.begin(), pieces.end(), [](PieceId a, PieceId b) {
    return a.corner != b.corner ? b.corner : a.index < b.index;
  });
  return pieces;
}

// The places of the followed pieces, five bits each.
using Key = std::uint64_t;

Key TurnedKey(Key key, const std::vector<PieceId>& pieces, int turn) {
  Key next = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int place = static_cast<int>(key >> (5 * i) & 31);
    next |= static_cast<Key>(Moves(pieces[i].corner)[place][turn]) << (5 * i);
  }
  return next;
}

Key HomeKey(const std::vector<PieceId>& pieces) {
  Key key = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    key |= static_cast<Key>(pieces[i].index * (pieces[i].corner ? 3 : 2)) << (5 * i);
  return key;
}

Key KeyOf(const CubeState& state, const std::vector<PieceId>& pieces) {
  Key key = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const PieceId piece = pieces[i];
    const std::uint8_t* perm = piece.corner ? state.cp.data() : state.ep.data();
    const std::uint8_t* orient = piece.corner ? state.co.data() : state.eo.data();
    for (int p = 0; p < (piece.corner ? kCorners : kEdges); ++p)
      if (perm[p] == piece.index)
        key |= static_cast<Key>(p * (piece.corner ? 3 : 2) + orient[p]) << (5 * i);
  }
  return key;
}

int Inverse(int turn) {
  return turn / 3 * 3 + (2 - turn % 3);
}

// The distance home of every arrangement of the followed pieces within kBackDepth turns.
using Distances = std::unordered_map<Key, std::uint8_t>;

std::shared_ptr<const Distances> DistancesFor(const std::vector<PieceId>& pieces) {
  static std::mutex mutex;
  static std::map<std::uint32_t, std::shared_ptr<const Distances>> cache;
  std::uint32_t set = 0;
  for (const PieceId& piece : pieces) set |= 1u << (piece.index + (piece.corner ? kEdges : 0));
  std::lock_guard lock(mutex);
  auto& slot = cache[set];
  if (slot) return slot;
  auto distances = std::make_shared<Distances>();
  distances->reserve(1 << 16);
  std::vector<Key> layer{HomeKey(pieces)};
  (*distances)[layer[0]] = 0;
  for (int depth = 1; depth <= kBackDepth; ++depth) {
    std::vector<Key> next;
    for (Key key : layer)
      for (int t = 0; t < kTurns; ++t) {
        const Key to = TurnedKey(key, pieces, Inverse(t));
        if (distances->emplace(to, static_cast<std::uint8_t>(depth)).second) next.push_back(to);
      }
    layer = std::move(next);
  }
  slot = std::move(distances);
  return slot;
}

struct Search {
  const std::vector<PieceId>& pieces;
  const Distances& distances;
  std::vector<int> path;

  // A path of `depth` more turns to an arrangement kBackDepth turns from home.
  bool Forward(Key key, int depth, int last_face) {
    if (depth == 0) return distances.count(key) > 0;
    for (int t = 0; t < kTurns; ++t) {
      if (t / 3 == last_face) continue;
      path.push_back(t);
      if (Forward(TurnedKey(key, pieces, t), depth - 1, t / 3)) return true;
      path.pop_back();
    }
    return false;
  }

  // From an arrangement the table holds, each turn one closer, the first not of the face
  // `avoid` (-1: any). False if only that face leads closer.
  bool Home(Key key, int avoid = -1) {
    for (auto at = distances.find(key); at->second > 0; avoid = -1) {
      bool stepped = false;
      for (int t = 0; t < kTurns; ++t) {
        if (t / 3 == avoid) continue;
        const auto next = distances.find(TurnedKey(key, pieces, t));
        if (next != distances.end() && next->second + 1 == at->second) {
          path.push_back(t);
          key = next->first;
          at = next;
          stepped = true;
          break;
        }
      }
      if (!stepped) return false;
    }
    return true;
  }
};

}  // namespace

std::optional<std::vector<FaceTurn>> FewestTurnsHome(const CubeState& state,
                                                     const std::vector<PieceId>& kept,
                                                     PieceId target,
                                                     std::optional<Face> not_first) {
  std::vector<PieceId> all = kept;
  all.push_back(target);
  const std::vector<PieceId> pieces = Followed(all);
  const std::shared_ptr<const Distances> distances = DistancesFor(pieces);
  Search search{pieces, *distances, {}};
  const int avoid = not_first ? static_cast<int>(*not_first) : -1;
  Key key = KeyOf(state, pieces);
  // Within the table's reach, straight down it, unless only the face to avoid leads closer.
  // Otherwise one turn to the closest arrangement the table holds (from outside its reach all
  // such are at its edge, and the first is taken as a search would), or the first depth at
  // which the search reaches one.
  bool found = distances->count(key) > 0 && search.Home(key, avoid);
  if (!found) {
    search.path.clear();
    int closest = kBackDepth + 1;
    for (int t = 0; t < kTurns; ++t) {
      if (t / 3 == avoid) continue;
      const auto at = distances->find(TurnedKey(key, pieces, t));
      if (at == distances->end() || at->second >= closest) continue;
      closest = at->second;
      search.path = {t};
    }
    found = !search.path.empty();
    for (int depth = 2; !found && depth <= kMostForward; ++depth) {
      search.path.clear();
      found = search.Forward(key, depth, avoid);
    }
    if (!found) return std::nullopt;
    for (int t : search.path) key = TurnedKey(key, pieces, t);
    search.Home(key);
  }
  std::vector<FaceTurn> turns;
  for (int t : search.path) turns.push_back(FaceTurn::FromIndex(t));
  return turns;
}
