#include "cli/answer_text.h"

#include "puzzle/notation.h"

std::string AnswerText(const SolveResult& result, int n, AnswerStyle style) {
  switch (style) {
    case AnswerStyle::Turns:
      break;
  }
  return FormatMoves(result.Moves(), n);
}
