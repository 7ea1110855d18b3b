// Choosing a puzzle with the radio buttons.

#include "puzzle_codes.h"
#include "window_fixture.h"

namespace {

using SelectionTest = WindowTest;

TEST_F(SelectionTest, StartsWithTheSolved3x3x3AndR1Checked) {
  ExpectFreshPuzzle(Cube3Ui());
  for (const char* radio : {"R2", "R3", "R4"}) EXPECT_FALSE(Button(radio)->isChecked()) << radio;
}

// Each choice shows only its own panel with its puzzle freshly solved, whatever the puzzle
// shown before had been through; coming back to the 3x3x3 does not bring its old position.
TEST_F(SelectionTest, EachChoiceShowsOnlyItsPanelWithASolvedPuzzle) {
  Click(Cube3Ui().front);
  ASSERT_EQ(Caption(Cube3Ui().counter), "1");
  for (const PuzzleUi* ui : {&Cube2Ui(), &Cube4Ui(), &CylinderUi(), &Cube3Ui()}) {
    SCOPED_TRACE(ui->label);
    Select(*ui);
    ExpectFreshPuzzle(*ui);
    int checked = 0;
    for (const char* radio : {"R1", "R2", "R3", "R4"}) checked += Button(radio)->isChecked();
    EXPECT_EQ(checked, 1);
    // Leave this puzzle turned for the next choice.
    Click(ui->front);
    EXPECT_EQ(Caption(ui->counter), "1");
  }
}

// A click on the radio button that is already checked selects nothing anew: the position,
// the counter and the history stay.
TEST_F(SelectionTest, ClickingTheCheckedRadioButtonKeepsThePosition) {
  for (const PuzzleUi* ui : std::span(AllPuzzles(), kPuzzleCount)) {
    SCOPED_TRACE(ui->label);
    if (!Button(ui->radio)->isChecked()) Select(*ui);
    Click(ui->front);
    const auto before = std::make_unique<PuzzleState>(State());
    Click(ui->radio);
    EXPECT_TRUE(Button(ui->radio)->isChecked());
    EXPECT_TRUE(SameModel(State().ModelGrid, before->ModelGrid, ui->kind->n, 0, ui->cylinder));
    EXPECT_FALSE(SameModel(State().ModelGrid, Solved(*ui)->ModelGrid, ui->kind->n));
    EXPECT_EQ(Caption(ui->counter), "1");
    EXPECT_EQ(State().MoveHistory, ClickCodes(*ui, kRowZ, 1));
  }
}

}  // namespace
