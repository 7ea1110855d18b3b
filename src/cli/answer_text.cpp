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

std::string LayersText(const std::vector<LayerStage>& stages, int n) {
  std::string text;
  for (const LayerStage& stage : stages) {
    if (!text.empty()) text += '\n';
    text += stage.name + ":";
    // Turn by turn, so that a setup turn and the first turn of a sequence stay apart.
    for (const LayerBlock& block : stage.blocks)
      for (const auto& turn : block.turns) {
        text += ' ';
        text += FormatMoves(turn, n);
      }
  }
  return text;
}

std::string AnswerText(const SolveResult& result, int n, AnswerStyle style) {
  switch (style) {
    case AnswerStyle::Explained:
      return Explained(result, n);
    case AnswerStyle::Turns:
      break;
  }
  return FormatMoves(result.Moves(), n);
}
