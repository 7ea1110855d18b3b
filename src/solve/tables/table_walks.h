#pragma once

// A cheap check of a distance table that a breadth-first search filled from its goals, for
// tables read back from a file: random walks from the goals visit a sample of states, and at
// each one the table must agree with its neighbours. A table of zeros, a shuffled table, one
// with every entry off by one or another puzzle's table fails at once; a sound one always
// passes.

#include <cstdint>
#include <vector>

#include "puzzle/random_source.h"

// `distance(state)`: the table's entry (any value above `most` is no distance);
// `neighbours(state, visit)`: calls visit with every state one of the table's turns leads to;
// `is_goal(state)`: whether the search started from it. At every state visited: its entry is a
// distance no larger than the walk so far, 0 exactly at goals, within one of every neighbour's,
// and one more than some neighbour's unless it is a goal.
template <typename State, typename Distance, typename Neighbours, typename IsGoal>
bool WalksAgree(const std::vector<State>& goals, Distance distance, Neighbours neighbours,
                IsGoal is_goal, int most, int walks = 64, int steps = 24) {
  if (goals.empty()) return false;
  SeededRandom random(0x5EED);
  std::vector<State> next;
  for (int walk = 0; walk < walks; ++walk) {
    State state = goals[random.Next(static_cast<int>(goals.size()))];
    for (int step = 0; step <= steps; ++step) {
      const int d = distance(state);
      if (d < 0 || d > most || d > step || (d == 0) != is_goal(state)) return false;
      next.clear();
      neighbours(state, [&next](const State& s) { next.push_back(s); });
      if (next.empty()) return false;
      bool closer = d == 0;
      for (const State& s : next) {
        const int e = distance(s);
        if (e < 0 || e > most || e > d + 1 || e < d - 1) return false;
        closer = closer || e == d - 1;
      }
      if (!closer) return false;
      state = next[random.Next(static_cast<int>(next.size()))];
    }
  }
  return true;
}
