/*
 * Builds the tables of controls from which PuzzlePanel makes its widgets: object names, captions,
 * places and, for layer buttons, the turn. Column supplies what three panels share.
 * ThreeByThreePanel adds nine layer buttons and the solution button for the 3x3x3 and the
 * cylinder, the 2x2x2 adds a list of its own, and the 4x4x4, whose column is 234 wide instead of
 * 193, is written out in full. Places count from the column's top-left corner, not the panel's.
 * The order of entries matters, because PuzzlePanel creates the buttons and chains their tab order
 * in that order.
 */
#include "app/panel_layout.h"

namespace {

// Broken by hand into five lines for a memo 177 wide and 89 high. The memo shows no scroll bars,
// so a longer text needs a larger box.
constexpr const char* kCubeGoal =
    "Ziel des Spiels ist es, \ndurch Drehen der \neinzelnen Ebenen alle \n"
    "Seiten des Würfels wieder \neinheitlich zu färben. ";
constexpr const char* kCylinderGoal =
    "Ziel des Spiels ist es, \ndurch Drehen der \neinzelnen Ebenen alle \n"
    "Seiten der Walze wieder \neinheitlich zu färben. ";
// The same sentence in four lines, for the 4x4x4's memo, which is wider but lower (217 by 81).
constexpr const char* kCube4Goal =
    "Ziel des Spiels ist es, durch \nDrehen der einzelnen Ebenen \n"
    "alle Seiten des Würfels wieder \neinheitlich zu färben. ";

// The names that differ between the three panels of the same layout (3x3x3, 2x2x2, cylinder).
struct ColumnNames {
  // Filled by position from brace lists. Nearly all members are plain strings, so two swapped
  // values still compile and end up on the wrong control; note that scramble comes before reset
  // here, while Column lists Reset first.
  const char *scramble, *scramble_caption, *reset, *memo, *memo_text, *title1, *title1_caption;
  int title1_width;
  const char *whole_y, *whole_x, *title2, *counter_title, *counter, *solution;
};

// The reset, scramble, memo, titles, whole turns and counter that the three panels share.
std::vector<ControlLayout> Column(const ColumnNames& n) {
  // Tab goes from Reset to Scramble, although Scramble stands higher (24 against 64), then to the
  // two whole turns and on to whatever the caller appends. n.solution is not placed here: the
  // callers add that button after their layer buttons, so that it comes last.
  return {
      {Role::Memo, n.memo, 8, 104, 177, 89, n.memo_text},
      {Role::Reset, n.reset, 32, 64, 129, 25, "Zurücksetzen"},
      {Role::Scramble, n.scramble, 32, 24, 129, 25, n.scramble_caption},
      {Role::WholeY, n.whole_y, 32, 216, 129, 25, "waagerecht"},
      {Role::WholeX, n.whole_x, 32, 248, 129, 25, "senkrecht"},
      {Role::Title, n.title1, 16, 192, n.title1_width, 14, n.title1_caption},
      {Role::Title, n.title2, 16, 288, 98, 14, "Ebenen drehen"},
      {Role::Label, n.counter_title, 16, 440, 72, 14, "Drehungen"},
      {Role::Counter, n.counter, 112, 440, 15, 25, "0"},
  };
}

// Three rows of three layer buttons, 49 x 25, at the left positions 16, 72 and 128.
std::vector<ControlLayout> NineLayerButtons(const char* const (&names)[9]) {
  constexpr const char* kCaptions[9] = {"vorn",   "mitte", "hinten", "links", "mitte",
                                        "rechts", "unten", "mitte",  "oben"};
  constexpr Axis kRows[3] = {Axis::Z, Axis::X, Axis::Y};
  std::vector<ControlLayout> buttons;
  for (int m = 0; m < 9; ++m) {
    // The index m ties name, caption, place and turn together, so the lists must keep the same
    // order. For m = 5 the column is 2 and the row 1: left 16 + 56 * 2 = 128, top 320 + 40 = 360,
    // caption "rechts", Axis::X, layer 3.
    buttons.push_back({Role::Layer, names[m], 16 + 56 * (m % 3), 320 + 40 * (m / 3), 49, 25,
                       kCaptions[m], kRows[m / 3], m % 3 + 1});
  }
  return buttons;
}

// The name lists passed in may be temporaries: the layout copies the pointers, and the string
// literals they point to last for the whole run.
PanelLayout ThreeByThreePanel(const ColumnNames& names, const char* const (&layers)[9]) {
  PanelLayout layout{193, Column(names)};
  for (const ControlLayout& b : NineLayerButtons(layers)) layout.controls.push_back(b);
  layout.controls.push_back({Role::Solution, names.solution, 32, 480, 129, 25, "Lösung"});
  return layout;
}

}  // namespace

const PanelLayout kCube3Panel =
    ThreeByThreePanel({"D2", "Würfel verdrehen", "D1", "Me1", kCubeGoal, "L1", "Würfel drehen", 95,
                       "D3", "D4", "L2", "L3", "L4", "D5"},
                      {"D11", "D12", "D13", "D21", "D22", "D23", "D31", "D32", "D33"});

const PanelLayout kCylinderPanel =
    ThreeByThreePanel({"wD2", "Walze verdrehen", "wD1", "Me3", kCylinderGoal, "L14", "Walze drehen",
                       91, "wD3", "wD4", "L15", "L16", "wL4", "wD5"},
                      {"wD11", "wD12", "wD13", "wD21", "wD22", "wD23", "wD31", "wD32", "wD33"});

// The lambda is called on the spot, so the constant can be put together in steps and still be
// const.
const PanelLayout kCube2Panel = [] {
  PanelLayout layout{193, Column({"D18", "Würfel verdrehen", "D6", "Me4", kCubeGoal, "L6",
                                  "Würfel drehen", 95, "D3_2", "D4_2", "L7", "L8", "L12", "D5_2"})};
  // Layers count from 1 up to the puzzle's order, so the far layer's number differs: "hinten" is 2
  // here, 3 on the 3x3x3 and 4 on the 4x4x4.
  const std::vector<ControlLayout> layers = {
      {Role::Layer, "D8", 24, 320, 64, 25, "vorn", Axis::Z, 1},
      {Role::Layer, "D15", 104, 320, 64, 25, "hinten", Axis::Z, 2},
      {Role::Layer, "D20", 24, 360, 64, 25, "links", Axis::X, 1},
      {Role::Layer, "D26", 104, 360, 64, 25, "rechts", Axis::X, 2},
      {Role::Layer, "D31_2", 24, 400, 64, 25, "unten", Axis::Y, 1},
      {Role::Layer, "D32_2", 104, 400, 64, 25, "oben", Axis::Y, 2},
      {Role::Solution, "D5_2", 32, 480, 129, 25, "Lösung"},
  };
  layout.controls.insert(layout.controls.end(), layers.begin(), layers.end());
  return layout;
}();

// The "3.E" buttons stand at left 120, between 64 and 176, but are listed after the other nine
// layer buttons, so Tab reaches them just before the solution button. Sorting the rows by place
// would change the tab order.
const PanelLayout kCube4Panel{
    234,
    {
        {Role::Memo, "Me5", 8, 104, 217, 81, kCube4Goal},
        {Role::Reset, "D7", 56, 64, 129, 25, "Zurücksetzen"},
        {Role::Scramble, "D19", 56, 24, 129, 25, "Würfel verdrehen"},
        {Role::WholeY, "D3_4", 56, 216, 129, 25, "waagerecht"},
        {Role::WholeX, "D4_4", 56, 248, 129, 25, "senkrecht"},
        {Role::Layer, "D10", 8, 320, 48, 25, "vorn", Axis::Z, 1},
        {Role::Layer, "D16", 64, 320, 48, 25, "2.E", Axis::Z, 2},
        {Role::Layer, "D14", 176, 320, 48, 25, "hinten", Axis::Z, 4},
        {Role::Layer, "D25", 8, 360, 48, 25, "links", Axis::X, 1},
        {Role::Layer, "D27", 64, 360, 48, 25, "2.E", Axis::X, 2},
        {Role::Layer, "D24", 176, 360, 48, 25, "rechts", Axis::X, 4},
        {Role::Layer, "D31_4", 8, 400, 48, 25, "unten", Axis::Y, 1},
        {Role::Layer, "D32_4", 64, 400, 48, 25, "2.E", Axis::Y, 2},
        {Role::Layer, "D34_4", 176, 400, 48, 25, "oben", Axis::Y, 4},
        {Role::Layer, "D17", 120, 320, 48, 25, "3.E", Axis::Z, 3},
        {Role::Layer, "D28", 120, 360, 48, 25, "3.E", Axis::X, 3},
        {Role::Layer, "D33_4", 120, 400, 48, 25, "3.E", Axis::Y, 3},
        {Role::Solution, "D9", 56, 480, 129, 25, "Lösung"},
        {Role::Title, "L9", 16, 192, 95, 14, "Würfel drehen"},
        {Role::Title, "L10", 16, 288, 98, 14, "Ebenen drehen"},
        {Role::Label, "L11", 16, 440, 72, 14, "Drehungen"},
        {Role::Counter, "L13", 144, 440, 15, 25, "0"},
    },
};
