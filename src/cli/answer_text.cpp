#include "cli/answer_text.h"

#include "puzzle/notation.h"
#include "teach/turn_words.h"

namespace {

// "3  R'  die rechte Seite eine Vierteldrehung …", a line for each turn.
std::string Explained(const SolveResult& result, int n) {
  std::string text;
  for (std::size_t i = 0; i < result.turns.size(); ++i) {
    if (i > 0) text += '\n';
    text += std::to_string(i + 1) + "  " + FormatMoves(result.turns[i], n) + "  " +
            TurnWords(result.turns[i], n);
  }
  return text;
}

}  // namespace

std::string AnswerText(const SolveResult& result, int n, AnswerStyle style) {
  switch (style) {
    case AnswerStyle::Explained:
      return Explained(result, n);
    case AnswerStyle::Turns:
      break;
  }
  return FormatMoves(result.Moves(), n);
}
