#pragma once

#include <vector>

#include "app/dimmed_pieces.h"
#include "solve/solver.h"
#include "teach/step_way.h"

// While the layer-by-layer method is taught: the pieces in colour are those the current stage
// places and those placed before it (the centres always); the rest are dimmed. The first
// layer's colour is read off the puzzle where its cross stands (on top) after the first
// stage, on the 2x2x2 where its first layer stands. Empty (nothing dimmed) from the stages on
// that place the last layer's corners on, and without stages. On the 4x4x4 the centres come
// first, alone in colour, then the edges' wings with them; its parity stages show what the
// stage after them shows.
PieceFilter StagePieces(const StepWay& way, const std::vector<SolveResult::Stage>& stages,
                        int current);
