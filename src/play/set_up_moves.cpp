#include "play/set_up_moves.h"

namespace {

// Appends `m` to a word of turns in which no turn stands beside its inverse and no turn
// stands three times in a row, keeping it so.
void Append(std::vector<Move>& word, const Move& m) {
  const std::size_t n = word.size();
  if (n >= 1 && word[n - 1] == Inverse(m)) {
    word.pop_back();
    return;
  }
  if (n >= 2 && word[n - 1] == m && word[n - 2] == m) {
    word.resize(n - 2);
    Append(word, Inverse(m));
    return;
  }
  word.push_back(m);
}

}  // namespace

std::vector<Move> MovesBetween(const std::vector<Move>& log, const std::vector<Move>& from_built) {
  std::vector<Move> word;
  for (auto m = log.rbegin(); m != log.rend(); ++m) Append(word, Inverse(*m));
  for (const Move& m : from_built) Append(word, m);
  return word;
}
