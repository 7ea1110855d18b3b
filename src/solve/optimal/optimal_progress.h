#pragma once

// How far a search for a proven shortest answer has come, told to the caller now and then.
// "Tiefe 17 ganz durchsucht, Tiefe 18 zu 38 %" is {searched 17, depth 18, share 0.38}.

#include <cstdint>
#include <functional>

struct OptimalProgress {
  // Every answer of this many face turns or fewer has been looked for (and none found shorter
  // than the best known); -1 before the first depth is done.
  int searched = -1;
  // The depth searched now (searched + 1), and the share of it done, 0..1.
  int depth = 0;
  double share = 0.0;
  // The length of the best answer known so far; -1 while there is none.
  int best = -1;
  // States looked at so far, and the seconds since the search began.
  std::uint64_t nodes = 0;
  double seconds = 0.0;
  // While the tables are read or built: the share of that done, 0..1; -1 once they are ready.
  double table_share = -1.0;
};

// Called on the thread that runs the search, a few times a second and once at each depth's end.
using OptimalProgressSink = std::function<void(const OptimalProgress&)>;
