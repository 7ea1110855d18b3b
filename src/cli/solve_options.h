#pragma once

// What --solve's options ask for: how a line is read and how its answer is printed. One more
// option is a field here, read in command_line.cpp and followed in solve_command.cpp; one more
// way to print an answer is a value of AnswerStyle and its case in answer_text.cpp.

// What a line (or the arguments) holds.
enum class SolveInput {
  Turns,     // turns from the solved puzzle, in the notation that Ctrl+V reads
  Facelets,  // --facelets: the facelet string
};

// How an answer is printed.
enum class AnswerStyle {
  Turns,      // the turns on one line, in that notation
  Explained,  // --explain: one turn a line, numbered, with the turn in German words
};

// The way to solve.
enum class SolveMethod {
  Short,    // the shortest answer found
  Layers,   // --method=layers: the layer-by-layer method, one stage a line
  Optimal,  // --optimal: the shortest answer in face turns, proven so
};

struct SolveOptions {
  SolveInput input = SolveInput::Turns;
  AnswerStyle style = AnswerStyle::Turns;
  SolveMethod method = SolveMethod::Short;
};
