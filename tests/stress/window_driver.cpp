#include "stress/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "app/key_notation.h"
#include "app/paint_box.h"
#include "app/panel_layout.h"
#include "app/puzzle_panel.h"
#include "app/puzzle_table.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "render/pick.h"
#include "render/view.h"
#include "support/prebuilt_tables.h"
#include "support/puzzle_checks.h"

namespace {

// A queued click waits while turns animate; no sequence of turns comes near this many frames.
constexpr int kMaxReposts = 100000;
// Nested clicks drawn per step at most, so that a long playback cannot run away.
constexpr size_t kMaxNested = 40;
constexpr int kSolveEvery = 20;

// Buttons, and the inputs that are no buttons: "K:2R'" types keys ("2", then Shift+R),
// "K:Esc" Escape; "G:a,b,c,d" drags on the picture from (a,b) to (c,d), in thousandths of its
// width and height; "P3" pastes kPastes[3] with Ctrl+V; "Undo" is Ctrl+Z, "Redo"
// Ctrl+Shift+Z and "RedoY" Ctrl+Y; the step "UndoAll" types Ctrl+Z until nothing is left;
// "SolveL" asks for a short solution with Ctrl+L and "SolveH" for a hint with Ctrl+H, whose
// answers arrive later, at any moment, and play only on the state they were found for.
enum class ControlKind {
  Layer,
  Whole,
  Scramble,
  Reset,
  Solution,
  Radio,
  Quit,
  Key,
  Drag,
  Paste,
  Undo,
  Redo,
  UndoAll,
  Search
};

// Pasted texts, good and bad; whether one is bad depends on the puzzle.
const char* const kPastes[] = {
    "R U R' U'",
    "(R U)3 x y'",
    "M2 E S'",
    "2R 2F' L z",
    "R U Q R'",
    "(R U",
    "F2 B2 // F\nD'",
    "x y z' x'",
    "R’ U′ F2'",
    "Rw u2 3L'",
    "",
    "R U R U R U R U R U R U R U R U",
    "L D ) R",
};
constexpr int kPasteCount = static_cast<int>(std::size(kPastes));
constexpr const char* kKeyFaces = "RLUDFBMESXYZ";

struct ControlInfo {
  ControlKind kind;
  std::string panel;  // the panel it belongs to, or for a radio button the panel it selects
};

// The controls of one puzzle panel by what they do, read from the panel's layout.
struct PanelControls {
  std::string name, radio, counter, scramble, reset, whole_y, whole_x, solution;
  std::vector<std::string> layers;
  std::vector<std::pair<std::string, std::string>> captions;  // every button and its caption
  bool cylinder = false;
};

const std::vector<PanelControls>& Panels() {
  static const std::vector<PanelControls> panels = [] {
    std::vector<PanelControls> all;
    for (const PuzzleEntry& puzzle : kPuzzles) {
      PanelControls p;
      p.name = puzzle.panel_name;
      p.radio = puzzle.radio_name;
      p.cylinder = IsCylinder(puzzle.choice);
      for (const ControlLayout& c : puzzle.panel.controls) {
        switch (c.role) {
          case Role::Counter:
            p.counter = c.name;
            break;
          case Role::Scramble:
            p.scramble = c.name;
            break;
          case Role::Reset:
            p.reset = c.name;
            break;
          case Role::WholeY:
            p.whole_y = c.name;
            break;
          case Role::WholeX:
            p.whole_x = c.name;
            break;
          case Role::Solution:
            p.solution = c.name;
            break;
          case Role::Layer:
            p.layers.push_back(c.name);
            break;
          default:
            continue;
        }
        if (c.role != Role::Counter) p.captions.emplace_back(c.name, c.caption);
      }
      all.push_back(std::move(p));
    }
    return all;
  }();
  return panels;
}

const PanelControls& PanelNamed(const QString& name) {
  for (const PanelControls& p : Panels()) {
    if (name == QString::fromStdString(p.name)) return p;
  }
  return Panels().front();
}

const std::map<std::string, ControlInfo>& Controls() {
  static const std::map<std::string, ControlInfo> controls = [] {
    std::map<std::string, ControlInfo> all;
    for (const PanelControls& p : Panels()) {
      for (const std::string& layer : p.layers) all[layer] = {ControlKind::Layer, p.name};
      all[p.whole_y] = {ControlKind::Whole, p.name};
      all[p.whole_x] = {ControlKind::Whole, p.name};
      all[p.scramble] = {ControlKind::Scramble, p.name};
      all[p.reset] = {ControlKind::Reset, p.name};
      all[p.solution] = {ControlKind::Solution, p.name};
      all[p.radio] = {ControlKind::Radio, p.name};
    }
    all["Button1"] = {ControlKind::Quit, ""};
    return all;
  }();
  return controls;
}

// What a control name asks for: a button's role and panel, or the keys, drag or paste.
struct Input {
  ControlKind kind;
  std::string panel;
  std::vector<KeyPress> keys;
  std::array<int, 4> drag{};  // from x, y, to x, y in thousandths of the picture
  int paste = 0;
};

std::optional<std::vector<KeyPress>> KeysNamed(std::string_view name) {
  if (name == "Esc") return std::vector<KeyPress>{{Qt::Key_Escape, Qt::NoModifier}};
  std::vector<KeyPress> keys;
  if (!name.empty() && name.front() >= '2' && name.front() <= '9') {
    keys.push_back({static_cast<Qt::Key>(Qt::Key_0 + (name.front() - '0')), Qt::NoModifier});
    name.remove_prefix(1);
  }
  const bool shift = name.ends_with('\'');
  if (shift) name.remove_suffix(1);
  if (name.size() != 1 || std::string_view(kKeyFaces).find(name[0]) == std::string_view::npos)
    return std::nullopt;
  keys.push_back({static_cast<Qt::Key>(Qt::Key_A + (name[0] - 'A')),
                  shift ? Qt::ShiftModifier : Qt::NoModifier});
  return keys;
}

std::optional<std::array<int, 4>> DragNamed(std::string_view name) {
  std::array<int, 4> points{};
  for (int c = 0; c < 4; ++c) {
    const auto comma = name.find(',');
    if ((comma == std::string_view::npos) != (c == 3)) return std::nullopt;
    const std::string_view number = name.substr(0, comma);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), points[c]);
    if (error != std::errc() || end != number.data() + number.size() || points[c] < 0 ||
        points[c] > 1000)
      return std::nullopt;
    if (c < 3) name.remove_prefix(comma + 1);
  }
  return points;
}

const std::map<std::string, ControlInfo>& Controls();

std::optional<Input> Classify(const std::string& control) {
  if (const auto known = Controls().find(control); known != Controls().end())
    return Input{known->second.kind, known->second.panel, {}, {}, 0};
  const std::string_view name = control;
  Input in{ControlKind::Key, "", {}, {}, 0};
  if (name.starts_with("K:")) {
    const auto keys = KeysNamed(name.substr(2));
    if (!keys) return std::nullopt;
    in.keys = *keys;
    return in;
  }
  if (name.starts_with("G:")) {
    const auto drag = DragNamed(name.substr(2));
    if (!drag) return std::nullopt;
    in.kind = ControlKind::Drag;
    in.drag = *drag;
    return in;
  }
  if (name.size() >= 2 && name.front() == 'P') {
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), in.paste);
    if (error != std::errc() || end != name.data() + name.size() || in.paste < 0 ||
        in.paste >= kPasteCount)
      return std::nullopt;
    in.kind = ControlKind::Paste;
    in.keys = {{Qt::Key_V, Qt::ControlModifier}};
    return in;
  }
  if (name == "Undo") {
    in.kind = ControlKind::Undo;
    in.keys = {{Qt::Key_Z, Qt::ControlModifier}};
  } else if (name == "Redo") {
    in.kind = ControlKind::Redo;
    in.keys = {{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
  } else if (name == "RedoY") {
    in.kind = ControlKind::Redo;
    in.keys = {{Qt::Key_Y, Qt::ControlModifier}};
  } else if (name == "UndoAll") {
    in.kind = ControlKind::UndoAll;
    in.keys = {{Qt::Key_Z, Qt::ControlModifier}};
  } else if (name == "SolveL" || name == "SolveH") {
    in.kind = ControlKind::Search;
    in.keys = {{name == "SolveL" ? Qt::Key_L : Qt::Key_H, Qt::ControlModifier}};
  } else {
    return std::nullopt;
  }
  return in;
}

// The quarter turns that typing `keys` asks for on a puzzle of order n, as the window reads
// them: a digit waits for its face letter, bad tokens turn nothing.
size_t TurnsTyped(const std::vector<KeyPress>& keys, int n) {
  int prefix = 0;
  size_t turns = 0;
  for (const KeyPress& k : keys) {
    const bool shift = k.mods & Qt::ShiftModifier;
    if (k.key == Qt::Key_Escape) return 0;
    if (const int digit = KeyLayerPrefix(k.key); digit > 0 && !shift) {
      prefix = digit;
      continue;
    }
    const auto token = KeyToken(k.key, shift, prefix);
    prefix = 0;
    if (token) turns += ParseMoves(token->toStdString(), n).moves.size();
  }
  return turns;
}

std::vector<QMessageBox*> OpenErrorBoxes(MainWindow& window) {
  std::vector<QMessageBox*> open;
  for (QMessageBox* box : window.findChildren<QMessageBox*>("notationError"))
    if (box->isVisible()) open.push_back(box);
  return open;
}

PuzzlePanel* PanelWidget(MainWindow& window, const std::string& name) {
  // PuzzlePanel has no meta-object of its own, so it is found as a widget by its name.
  return static_cast<PuzzlePanel*>(window.findChild<QWidget*>(QString::fromStdString(name)));
}

QAbstractButton* ButtonNamed(MainWindow& window, const std::string& name) {
  return window.findChild<QAbstractButton*>(QString::fromStdString(name));
}

std::string SlotText(int i, int j, int k) {
  std::ostringstream out;
  out << "(" << i << "," << j << "," << k << ")";
  return out.str();
}

// Everything a click that is dropped must leave as it was.
struct Snapshot {
  std::unique_ptr<PuzzleState> state;
  QString shown;

  static Snapshot Take(MainWindow& window) {
    const PuzzlePanel* shown = window.ShownPanel();
    return {std::make_unique<PuzzleState>(window.State()), shown ? shown->objectName() : QString()};
  }
  // What differs in `now`; empty if nothing. A dropped "Lösung" still clears ReplayLayer, as
  // any "Lösung" that starts no playback does; the turn running took its layer at its start.
  std::string Differences(MainWindow& window, bool replay_layer_may_clear) const {
    const PuzzleState& now = window.State();
    std::string out;
    if (now.MoveHistory != state->MoveHistory)
      out += " history '" + state->MoveHistory + "' -> '" + now.MoveHistory + "'";
    if (now.MoveCount != state->MoveCount) out += " MoveCount changed";
    if (now.MoveLog != state->MoveLog) out += " MoveLog changed";
    if (now.UndoList.size() != state->UndoList.size()) out += " UndoList changed";
    if (now.BuildEpoch != state->BuildEpoch) out += " the puzzle was rebuilt";
    if (now.SolveRunning != state->SolveRunning) out += " SolveRunning changed";
    if (now.TurnBusy != state->TurnBusy) out += " TurnBusy changed";
    if (now.ReplayLayer != state->ReplayLayer && !(replay_layer_may_clear && now.ReplayLayer == 0))
      out += " ReplayLayer changed";
    if (!SameModel(now.ModelGrid, state->ModelGrid, CubieGrid::kMaxOrder, 0.0, true))
      out += " the model changed";
    const PuzzlePanel* panel = window.ShownPanel();
    if ((panel ? panel->objectName() : QString()) != shown) out += " another panel is shown";
    return out;
  }
};

using RecordKey = std::array<std::uint32_t, 7>;

// The records of the puzzle as a multiset: face colours by face number, and on the cylinder
// the shape code (the cubes leave whatever shape codes the grid held).
std::vector<RecordKey> Records(const CubieGrid& grid, int n, bool cylinder) {
  std::vector<RecordKey> records;
  ForEachSlot(n, [&](int i, int j, int k) {
    const TCubie& c = grid.at(i, j, k);
    RecordKey key{};
    for (int f = 1; f <= 6; ++f) key[f - 1] = c.FaceColour(f);
    key[6] = cylinder ? static_cast<std::uint32_t>(c.Shape()) : 0;
    records.push_back(key);
  });
  std::sort(records.begin(), records.end());
  return records;
}

bool SameCubie(const TCubie& a, const TCubie& b) {
  for (int f = 1; f <= 6; ++f) {
    if (a.FaceColour(f) != b.FaceColour(f)) return false;
  }
  for (int m = 1; m <= 8; ++m) {
    const TPoint3 &p = a.Corner(m), &q = b.Corner(m);
    if (std::fabs(p.x - q.x) > 1e-9 || std::fabs(p.y - q.y) > 1e-9 || std::fabs(p.z - q.z) > 1e-9)
      return false;
  }
  return true;
}

// The picture's grid shows the model at rest: every cubie of ViewGrid is a cubie of the model
// turned into the view. Slots may differ, as a layer turn paints before its slot moves.
std::optional<std::string> PictureMismatch(const PuzzleState& state, int n) {
  CubieGrid expected = state.ModelGrid;
  PrepareView(expected, n);
  std::vector<const TCubie*> pool;
  ForEachSlot(n, [&](int i, int j, int k) { pool.push_back(&expected.at(i, j, k)); });
  std::optional<std::string> mismatch;
  ForEachSlot(n, [&](int i, int j, int k) {
    if (mismatch) return;
    const auto match = std::find_if(pool.begin(), pool.end(), [&](const TCubie* c) {
      return c && SameCubie(*c, state.ViewGrid.at(i, j, k));
    });
    if (match == pool.end()) {
      mismatch = "the cubie drawn from ViewGrid slot " + SlotText(i, j, k) +
                 " is no cubie of the model at rest";
    } else {
      *match = nullptr;
    }
  });
  return mismatch;
}

template <typename T>
const T& Pick(std::mt19937& rng, const std::vector<T>& items) {
  return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(rng)];
}

}  // namespace

void RunTally::Add(const RunTally& o) {
  steps += o.steps;
  clicks += o.clicks;
  nested += o.nested;
  mid_turn += o.mid_turn;
  mid_playback += o.mid_playback;
  in_gap += o.in_gap;
  disabled += o.disabled;
  rebuilt_mid += o.rebuilt_mid;
  stops += o.stops;
  solved_runs += o.solved_runs;
  frames += o.frames;
  skipped += o.skipped;
  undelivered += o.undelivered;
  keys += o.keys;
  drags += o.drags;
  pastes += o.pastes;
  bad_pastes += o.bad_pastes;
  undo_redo += o.undo_redo;
  searches += o.searches;
  queued += o.queued;
  undo_all += o.undo_all;
  undo_all_skipped += o.undo_all_skipped;
}

std::string RunTally::Summary() const {
  std::ostringstream out;
  out << steps << " steps, " << clicks << " clicks (" << nested << " nested: " << mid_turn
      << " mid-turn, " << mid_playback << " mid-playback, " << in_gap
      << " queued into the gap between replayed turns), " << disabled << " on disabled buttons, "
      << rebuilt_mid << " selections/resets interrupting a turn or playback, " << stops
      << " playbacks stopped by Stopp/Beenden, " << solved_runs << " playbacks run to the end, "
      << frames << " frames, " << skipped << " clicks skipped; " << keys << " keys, " << drags
      << " drags, " << pastes << " pastes (" << bad_pastes << " bad), " << undo_redo
      << " undos/redos, " << searches << " searches, " << queued << " turns queued behind a turn, "
      << undo_all << " undo lists undone to the build (" << undo_all_skipped
      << " skipped after a playback)";
  return out.str();
}

ClickChooser::ClickChooser(std::uint64_t seed)
    : rng_(static_cast<std::uint32_t>(seed * 7919 + 1)) {}

Step ClickChooser::NextStep(MainWindow& window, int index, bool last) {
  const PanelControls& p = PanelNamed(window.ShownPanel()->objectName());
  Step step;
  per_frame_ = 1.0 / 20;
  if (index == 0) {
    // Each seed starts by choosing one of the four puzzles.
    step.control = Panels()[std::uniform_int_distribution<size_t>(0, 3)(rng_)].radio;
    return step;
  }
  if (last || index % kSolveEvery == 0) {
    step.control = p.solution;
    step.expect_solved = true;
    per_frame_ = 0;
    return step;
  }
  const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
  if (roll < 22) {
    step.control = Pick(rng_, p.layers);
  } else if (roll < 26) {
    step.control = roll % 2 ? p.whole_y : p.whole_x;
  } else if (roll < 33) {
    step.control = Keys();
  } else if (roll < 40) {
    step.control = Drag();
  } else if (roll < 45) {
    step.control = Paste();
  } else if (roll < 49) {
    step.control = "Undo";
  } else if (roll < 51) {
    step.control = roll % 2 ? "Redo" : "RedoY";
  } else if (roll < 52) {
    // Not on the 4x4x4: its first search builds its tables for half a minute (minutes under
    // the sanitizers), longer than a random run should wait; the window's own tests solve it.
    if (window.ShownPanel()->Kind().n == 4)
      step.control = "Undo";
    else
      step.control = std::bernoulli_distribution(0.5)(rng_) ? "SolveL" : "SolveH";
  } else if (roll < 53) {
    step.control = "UndoAll";
    per_frame_ = 0;
  } else if (roll < 58) {
    step.control = p.scramble;
  } else if (roll < 61) {
    step.control = p.reset;
  } else if (roll < 67) {
    // Mostly another puzzle; now and then the radio button already checked.
    step.control = Pick(rng_, Panels()).radio;
  } else if (roll < 94) {
    step.control = p.solution;
    per_frame_ = 1.0 / 35;
  } else {
    step.control = p.solution;
    step.expect_solved = true;
    per_frame_ = 0;
  }
  return step;
}

bool ClickChooser::ClickNow() {
  return per_frame_ > 0 && std::bernoulli_distribution(per_frame_)(rng_);
}

bool ClickChooser::AnotherClick() {
  return std::bernoulli_distribution(0.2)(rng_);
}

std::string ClickChooser::Keys() {
  const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
  if (roll < 6) return "K:Esc";
  std::string name = "K:";
  if (roll < 20) name += static_cast<char>('2' + roll % 3);
  name += kKeyFaces[std::uniform_int_distribution<size_t>(0, std::strlen(kKeyFaces) - 1)(rng_)];
  if (std::bernoulli_distribution(0.4)(rng_)) name += '\'';
  return name;
}

std::string ClickChooser::Drag() {
  // Mostly from the middle of the picture, where the puzzle is; the rest anywhere, which is
  // mostly the background. Some drags are too short to turn.
  std::uniform_int_distribution<int> middle(250, 750), anywhere(0, 1000), far(-300, 300),
      near(-8, 8);
  const bool on_puzzle = std::bernoulli_distribution(0.7)(rng_);
  const int x = on_puzzle ? middle(rng_) : anywhere(rng_);
  const int y = on_puzzle ? middle(rng_) : anywhere(rng_);
  const bool short_drag = std::bernoulli_distribution(0.1)(rng_);
  const auto clamp = [](int v) { return std::clamp(v, 0, 1000); };
  const int tx = clamp(x + (short_drag ? near(rng_) : far(rng_)));
  const int ty = clamp(y + (short_drag ? near(rng_) : far(rng_)));
  return "G:" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(tx) + "," +
         std::to_string(ty);
}

std::string ClickChooser::Paste() {
  std::string name = "P";
  name += std::to_string(std::uniform_int_distribution<int>(0, kPasteCount - 1)(rng_));
  return name;
}

NestedClick ClickChooser::NextNested(MainWindow& window, int frame) {
  const PanelControls& p = PanelNamed(window.ShownPanel()->objectName());
  const bool playing = window.State().SolveRunning;
  // Weights: solution (Stopp), Beenden, layer, whole turn, scramble, reset, radio, keys,
  // drag, paste, undo, redo, search.
  std::discrete_distribution<int> kind(
      {12, playing ? 8.0 : 0.0, 16, 5, 6, 5, 6, 10, 8, 4, 4, 3, 3});
  NestedClick click;
  click.frame = frame;
  switch (kind(rng_)) {
    case 0:
      click.control = p.solution;
      break;
    case 1:
      click.control = "Button1";
      break;
    case 2:
      click.control = Pick(rng_, p.layers);
      break;
    case 3:
      click.control = std::bernoulli_distribution(0.5)(rng_) ? p.whole_y : p.whole_x;
      break;
    case 4:
      click.control = p.scramble;
      break;
    case 5:
      click.control = p.reset;
      break;
    case 6:
      click.control = Pick(rng_, Panels()).radio;
      break;
    case 7:
      click.control = Keys();
      break;
    case 8:
      click.control = Drag();
      break;
    case 9:
      click.control = Paste();
      break;
    case 10:
      click.control = "Undo";
      break;
    case 12:
      click.control = std::bernoulli_distribution(0.5)(rng_) ? "SolveL" : "SolveH";
      break;
    default:
      click.control = std::bernoulli_distribution(0.5)(rng_) ? "Redo" : "RedoY";
      break;
  }
  click.queued = std::bernoulli_distribution(0.25)(rng_);
  return click;
}

namespace {

// One solver for every window of the run, so that each table is built once.
Solver& SharedSolver() {
  return SolverWithPrebuiltTables();
}

}  // namespace

WindowRun::WindowRun(std::uint64_t seed)
    : random_(seed),
      window_(
          std::make_unique<MainWindow>(MainWindowOptions{.frame_time = std::chrono::milliseconds(0),
                                                         .random = &random_,
                                                         .solver = &SharedSolver()})) {
  // Drawing the picture takes almost all of a frame's time and reads nothing but ViewGrid,
  // which Check compares with the model. Most seeds leave it out, so that a hundred times more
  // clicks fit into the same time; every hundredth seed draws every frame as the program does.
  if (!PaintsPictures(seed)) {
    for (const PanelControls& p : Panels())
      PanelWidget(*window_, p.name)->Picture()->setUpdatesEnabled(false);
  }
  window_->show();
  window_->Pump().frame_hook = [this] { OnFrame(); };
}

bool WindowRun::PaintsPictures(std::uint64_t seed) {
  // Drawing costs most of a frame's time; one seed in 25 draws every frame of every turn, so
  // the pictures of turned, half-turned and wedged states are drawn too.
  return seed % 25 == 0;
}

WindowRun::~WindowRun() {
  window_->Pump().frame_hook = nullptr;
  // A search the window cancelled ends on its own thread: wait for it before the next run.
  window_.reset();
  SharedSolver().WaitForSearches();
}

void WindowRun::Violated(const std::string& check, const std::string& detail) {
  if (!violation_) violation_ = Failure{0, check, detail};
}

void WindowRun::Play(Step& step, ClickChooser* chooser) {
  step_ = &step;
  chooser_ = chooser;
  next_nested_ = 0;
  frame_ = 0;
  ++tally_.steps;
  Click(step.control, false);
  flushing_ = true;
  for (int round = 0; pending_ > 0 && round < kMaxReposts; ++round)
    QCoreApplication::processEvents();
  flushing_ = false;
  if (pending_ > 0) Violated("queue", "a queued click never landed");
  if (!chooser) tally_.undelivered += static_cast<long>(step.nested.size() - next_nested_);
  step_ = nullptr;
  chooser_ = nullptr;
}

void WindowRun::OnFrame() {
  ++frame_;
  ++tally_.frames;
  if (window_->State().SolveRunning) played_epoch_ = window_->State().BuildEpoch;
  if (!step_) return;
  if (chooser_) {
    // Clicks are drawn in the frames of the step's own turn or playback (depth 1) and of a
    // turn or playback that a nested click started between two replayed turns (depth 2). A
    // click made from a frame cannot start a turn while one animates; with the cap per step
    // that keeps the nesting a few clicks deep.
    // Now and then a second or third click follows in the same frame, chosen after the first
    // has had its effect (for example on the panel that a selection has just shown).
    if (depth_ <= 2 && !flushing_ && !step_->expect_solved && step_->nested.size() < kMaxNested &&
        chooser_->ClickNow()) {
      do {
        const NestedClick click = chooser_->NextNested(*window_, frame_);
        step_->nested.push_back(click);
        Deliver(click);
      } while (step_->nested.size() < kMaxNested && chooser_->AnotherClick());
    }
    return;
  }
  while (next_nested_ < step_->nested.size() && step_->nested[next_nested_].frame <= frame_) {
    const NestedClick click = step_->nested[next_nested_++];
    Deliver(click);
  }
}

void WindowRun::Deliver(const NestedClick& click) {
  if (!click.queued) {
    Click(click.control, true);
    return;
  }
  ++pending_;
  PostQueued(click.control, 0);
}

void WindowRun::PostQueued(const std::string& control, int tries) {
  QMetaObject::invokeMethod(
      window_.get(),
      [this, control, tries] {
        // Handled inside a frame of a turn it waits for the next round of events, until one
        // comes with no turn animating.
        if (window_->State().TurnBusy && tries < kMaxReposts) {
          PostQueued(control, tries + 1);
          return;
        }
        --pending_;
        // Landing while the step's click still runs, with no turn animating, is landing
        // between two replayed turns: nothing else handles events then.
        if (depth_ > 0) ++tally_.in_gap;
        Click(control, true);
      },
      Qt::QueuedConnection);
}

void WindowRun::Type(QWidget* target, const std::vector<KeyPress>& keys) {
  // A message box of an earlier bad paste may have taken the activation on its way, and the
  // window's shortcuts answer only in the active window.
  if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
  target->setFocus();
  for (const KeyPress& k : keys) QTest::keyClick(target, k.key, k.mods);
}

void WindowRun::Drag(const std::array<int, 4>& points) {
  PaintBox* box = window_->ShownPanel()->Picture();
  const QPoint from(box->width() * points[0] / 1000, box->height() * points[1] / 1000);
  const QPoint to(box->width() * points[2] / 1000, box->height() * points[3] / 1000);
  QTest::mousePress(box, Qt::LeftButton, {}, from);
  QTest::mouseMove(box, to);
  QTest::mouseRelease(box, Qt::LeftButton, {}, to);
}

void WindowRun::Click(const std::string& control, bool nested) {
  const std::optional<Input> input = Classify(control);
  QAbstractButton* button = ButtonNamed(*window_, control);
  PuzzleState& state = window_->State();
  const bool is_button = input && input->kind <= ControlKind::Quit;
  // A user can click only what is on screen; "Beenden" with nothing playing would close the
  // window, which the close tests do on windows of their own. "UndoAll" is a step of its own.
  if (!input || (is_button && (!button || !button->isVisible())) ||
      (input->kind == ControlKind::Quit && !state.SolveRunning) ||
      (input->kind == ControlKind::UndoAll && nested)) {
    ++tally_.skipped;
    return;
  }
  const ControlKind kind = input->kind;
  if (kind == ControlKind::UndoAll) {
    UndoAll();
    return;
  }
  PuzzlePanel* panel = window_->ShownPanel();
  const int n = panel->Kind().n;
  const bool busy = state.TurnBusy;
  const bool playing = state.SolveRunning;
  const bool enabled = !is_button || button->isEnabled();
  const bool radio_checked = kind == ControlKind::Radio && button->isChecked();
  const bool escape = kind == ControlKind::Key && input->keys.front().key == Qt::Key_Escape;
  ++tally_.clicks;
  if (nested) ++tally_.nested;
  if (busy) ++tally_.mid_turn;
  if (playing) ++tally_.mid_playback;
  if (!enabled) ++tally_.disabled;
  if (kind == ControlKind::Solution) counter_may_lag_ = true;
  if (kind == ControlKind::Key) ++tally_.keys;
  if (kind == ControlKind::Drag) ++tally_.drags;
  if (kind == ControlKind::Undo || kind == ControlKind::Redo) ++tally_.undo_redo;

  // The quarter turns the input asks for: the dispatcher queues them behind a turn that
  // animates, and plays them at once otherwise.
  std::optional<size_t> turns;
  ParsedMoves pasted;
  switch (kind) {
    case ControlKind::Layer:
    case ControlKind::Whole:
    case ControlKind::Undo:
    case ControlKind::Redo:
      if (enabled) turns = 1;
      break;
    case ControlKind::Key:
      if (!escape) turns = TurnsTyped(input->keys, n);
      break;
    case ControlKind::Drag: {
      const PaintBox* box = panel->Picture();
      const int w = box->width(), h = box->height();
      const auto& p = input->drag;
      turns = MoveForDrag(panel->Style(), state, w, h, {w * p[0] / 1000, h * p[1] / 1000},
                          {w * p[2] / 1000, h * p[3] / 1000})
                  ? 1
                  : 0;
      break;
    }
    case ControlKind::Search:
      // Asked for while a turn animates, the search waits in the queue as one request,
      // unless one runs or waits already.
      turns = window_->Requests().Searching() || playing ? 0 : 1;
      ++tally_.searches;
      break;
    case ControlKind::Paste:
      pasted = ParseMoves(kPastes[input->paste], n);
      turns = pasted.moves.size();
      ++tally_.pastes;
      if (pasted.error) ++tally_.bad_pastes;
      break;
    default:
      break;
  }

  // Inputs that must change nothing: disabled buttons, the radio button already checked,
  // Escape with nothing playing, a bad paste. Scrambles, and "Lösung" outside a playback,
  // while a turn animates are ignored and empty the queue; Escape always empties it. Turns
  // asked for while a turn animates wait in the queue and change nothing yet.
  const bool dropped = !enabled || radio_checked || (escape && !playing) ||
                       (kind == ControlKind::Paste && pasted.error);
  const bool clears =
      (enabled && busy &&
       (kind == ControlKind::Scramble || (!playing && kind == ControlKind::Solution))) ||
      (escape && !playing);
  const bool queues = !dropped && busy && turns.has_value();
  const bool rebuild =
      enabled && (kind == ControlKind::Reset || (kind == ControlKind::Radio && !radio_checked));
  const bool stop =
      enabled && playing && (kind == ControlKind::Solution || kind == ControlKind::Quit || escape);
  if (rebuild && (busy || playing)) ++tally_.rebuilt_mid;
  if (stop) ++tally_.stops;
  if (queues) ++tally_.queued;
  if (kind == ControlKind::Solution && !busy && !playing && !state.MoveHistory.empty())
    played_epoch_ = state.BuildEpoch;

  const bool unchanged = dropped || clears || queues;
  const Snapshot before = unchanged ? Snapshot::Take(*window_) : Snapshot{};
  const size_t waiting = window_->Requests().Waiting();
  ++depth_;
  if (is_button) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (kind == ControlKind::Drag) {
    Drag(input->drag);
  } else {
    if (kind == ControlKind::Paste)
      QApplication::clipboard()->setText(QString::fromUtf8(kPastes[input->paste]));
    // The keys go to a button of the panel shown, as when the user has just clicked it.
    const auto& buttons = PanelNamed(panel->objectName()).layers;
    Type(ButtonNamed(*window_, buttons[control.size() % buttons.size()]), input->keys);
  }
  --depth_;

  const std::string what =
      "input " + control + (busy ? " during a turn" : "") + (playing ? " during a playback" : "");
  if (kind == ControlKind::Paste) {
    const std::vector<QMessageBox*> boxes = OpenErrorBoxes(*window_);
    if (boxes.size() != (pasted.error ? 1u : 0u))
      Violated("paste", what + " left " + std::to_string(boxes.size()) +
                            " message boxes open, the text is " + (pasted.error ? "bad" : "good"));
    for (QMessageBox* box : boxes) box->close();
  }
  if (unchanged) {
    const std::string changed = before.Differences(*window_, kind == ControlKind::Solution);
    if (!changed.empty())
      Violated(queues ? "queued" : "dropped", what + " should change nothing yet, but:" + changed);
    const size_t now = window_->Requests().Waiting();
    // A full queue refuses; fewer quarter turns waiting than that means it is not full.
    const size_t expected =
        clears ? 0 : waiting + (queues && waiting < Dispatcher::kMaxWaiting ? *turns : 0);
    if (now != expected && (!queues || waiting < Dispatcher::kMaxWaiting))
      Violated(queues ? "queued" : "dropped", what + ": " + std::to_string(now) +
                                                  " quarter turns waiting, expected " +
                                                  std::to_string(expected));
  }
  if (rebuild) {
    // A selection or reset wins over whatever runs: the chosen puzzle, freshly built, at once.
    const PanelControls& expected = PanelNamed(QString::fromStdString(input->panel));
    PuzzlePanel* shown = window_->ShownPanel();
    if (!shown || shown->objectName() != QString::fromStdString(expected.name)) {
      Violated("rebuild", what + ": panel " + expected.name + " is not the one shown");
    } else {
      const auto solved = SolvedState(shown->Kind(), expected.cylinder);
      if (!state.MoveHistory.empty() || state.MoveCount != 0 || state.ReplayLayer != 0 ||
          window_->Requests().Waiting() != 0 ||
          !SameModel(state.ModelGrid, solved->ModelGrid, shown->Kind().n, 0.0, expected.cylinder))
        Violated("rebuild", what + " did not leave the freshly built puzzle");
    }
  }
  if (stop) {
    const PanelControls& p = PanelNamed(window_->ShownPanel()->objectName());
    if (state.SolveRunning) Violated("stop", what + " left SolveRunning set");
    if (escape && window_->Requests().Waiting() != 0)
      Violated("stop", what + " left turns waiting");
    if (!window_->isVisible()) Violated("stop", what + " closed the window");
    if (kind == ControlKind::Solution &&
        ButtonNamed(*window_, p.solution)->text() != QString::fromUtf8("Lösung"))
      Violated("stop", what + " left the caption " +
                           ButtonNamed(*window_, p.solution)->text().toStdString());
  }
}

void WindowRun::UndoAll() {
  PuzzleState& state = window_->State();
  // A playback empties the undo list, so only a build with no playback since undoes back to
  // the build.
  if (played_epoch_ && *played_epoch_ == state.BuildEpoch) {
    ++tally_.undo_all_skipped;
    return;
  }
  ++tally_.undo_all;
  PuzzlePanel* panel = window_->ShownPanel();
  const auto& buttons = PanelNamed(panel->objectName()).layers;
  const size_t steps = state.UndoList.size();
  ++depth_;
  for (size_t t = 0; t < steps + 3 && !state.UndoList.empty(); ++t) {
    const size_t left = state.UndoList.size();
    Type(ButtonNamed(*window_, buttons[t % buttons.size()]), {{Qt::Key_Z, Qt::ControlModifier}});
    if (state.UndoList.size() != left - 1) {
      Violated("undo-all", "Ctrl+Z with " + std::to_string(left) + " undo steps left " +
                               std::to_string(state.UndoList.size()));
      break;
    }
  }
  --depth_;
  const bool cylinder = panel->objectName() == QString::fromStdString(Panels()[3].name);
  const auto solved = SolvedState(panel->Kind(), cylinder);
  if (auto r = SameModel(state.ModelGrid, solved->ModelGrid, panel->Kind().n, 1e-9, cylinder); !r)
    Violated("undo-all", "undoing all " + std::to_string(steps) +
                             " steps does not give the puzzle as built: " + r.message());
}

std::optional<Failure> WindowRun::Check(const Step& step) {
  if (violation_) return violation_;
  const auto fail = [](const std::string& check, const std::string& detail) {
    return std::optional<Failure>(Failure{0, check, detail});
  };
  const PuzzleState& state = window_->State();
  if (!window_->isVisible()) return fail("window", "the window was closed");
  if (state.TurnBusy || state.SolveRunning || state.ReplayLayer != 0)
    return fail("flags", "TurnBusy " + std::to_string(state.TurnBusy) + ", SolveRunning " +
                             std::to_string(state.SolveRunning) + ", ReplayLayer " +
                             std::to_string(state.ReplayLayer) + " when idle");

  if (!window_->Requests().Idle())
    return fail("queue", std::to_string(window_->Requests().Waiting()) +
                             " quarter turns still wait when idle");
  if (!OpenErrorBoxes(*window_).empty()) return fail("paste", "a message box is open when idle");

  int visible = 0;
  for (const PanelControls& p : Panels()) {
    const bool shown = PanelWidget(*window_, p.name)->isVisible();
    visible += shown;
    if (shown != ButtonNamed(*window_, p.radio)->isChecked())
      return fail("panels", "panel " + p.name + (shown ? " is" : " is not") + " shown but " +
                                p.radio + (shown ? " is not" : " is") + " checked");
  }
  if (visible != 1) return fail("panels", std::to_string(visible) + " panels shown");

  PuzzlePanel* panel = window_->ShownPanel();
  const PanelControls& controls = PanelNamed(panel->objectName());
  const PuzzleKind& kind = panel->Kind();
  const int n = kind.n;
  const auto solved = SolvedState(kind, controls.cylinder);

  if (auto r = SlotsAtRest(state.ModelGrid, n); !r) return fail("lattice", r.message());
  if (Records(state.ModelGrid, n, controls.cylinder) !=
      Records(solved->ModelGrid, n, controls.cylinder))
    return fail("records", "cubie records were created, lost or duplicated");
  if (auto m = PictureMismatch(state, n)) return fail("picture", *m);
  {
    // The move log, played at once on a fresh build, gives the model.
    auto replayed = SolvedState(kind, controls.cylinder);
    for (const Move& m : state.MoveLog) ApplyMove(*replayed, m, n);
    if (auto r = SameModel(replayed->ModelGrid, state.ModelGrid, n, 1e-9, controls.cylinder); !r)
      return fail("move log", "the " + std::to_string(state.MoveLog.size()) +
                                  " moves of MoveLog do not give the model: " + r.message());
  }
  if (auto r = HistoryUndoesToSolved(state, kind, controls.cylinder); !r)
    return fail("history",
                "history '" + state.MoveHistory + "' does not undo the puzzle: " + r.message());

  for (const PanelControls& p : Panels()) {
    for (const auto& [name, caption] : p.captions) {
      const QAbstractButton* b = ButtonNamed(*window_, name);
      if (!b->isEnabled()) return fail("controls", name + " is disabled when idle");
      if (b->text() != QString::fromUtf8(caption))
        return fail("controls", name + " reads '" + b->text().toStdString() + "'");
    }
  }
  for (const char* top : {"R1", "R2", "R3", "R4", "Button1"}) {
    if (!ButtonNamed(*window_, top)->isEnabled())
      return fail("controls", std::string(top) + " is disabled");
  }

  // The counter shows MoveCount, except that a playback which played nothing leaves the count
  // it found on screen while MoveCount is 0 again.
  const QString label =
      window_->findChild<QLabel*>(QString::fromStdString(controls.counter))->text();
  if (label == QString::number(state.MoveCount)) {
    counter_may_lag_ = false;
  } else if (state.MoveCount != 0 || !counter_may_lag_) {
    return fail("counter", controls.counter + " reads " + label.toStdString() + ", MoveCount is " +
                               std::to_string(state.MoveCount));
  }

  if (step.expect_solved) {
    ++tally_.solved_runs;
    if (!state.MoveHistory.empty())
      return fail("solved", "history '" + state.MoveHistory + "' left after the playback");
    if (auto r = SameModel(state.ModelGrid, solved->ModelGrid, n, 1e-9, controls.cylinder); !r)
      return fail("solved", std::string("the playback did not solve the puzzle: ") + r.message());
  }
  return std::nullopt;
}

std::optional<Failure> Replay(const Script& script, RunTally* tally) {
  WindowRun run(script.seed);
  std::optional<Failure> failure;
  for (size_t s = 0; s < script.steps.size() && !failure; ++s) {
    Step step = script.steps[s];
    run.Play(step, nullptr);
    failure = run.Check(step);
    if (failure) failure->step = s;
  }
  if (tally) tally->Add(run.Tally());
  return failure;
}

Script Shrink(Script script, const Failure& failure, std::chrono::seconds budget, int* runs) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  const auto out_of_time = [&] { return std::chrono::steady_clock::now() > deadline; };
  // Accepts the candidate if the same check still fails, cut after the step that fails.
  const auto try_candidate = [&](Script candidate) {
    if (candidate.steps.empty()) return false;
    ++*runs;
    const auto f = Replay(candidate);
    if (!f || f->check != failure.check) return false;
    candidate.steps.resize(f->step + 1);
    script = std::move(candidate);
    return true;
  };

  script.steps.resize(std::min(script.steps.size(), failure.step + 1));
  for (size_t chunk = std::max<size_t>(1, script.steps.size() / 2); !out_of_time(); chunk /= 2) {
    for (size_t start = 0; start < script.steps.size() && !out_of_time();) {
      Script candidate = script;
      const size_t end = std::min(start + chunk, candidate.steps.size());
      candidate.steps.erase(candidate.steps.begin() + static_cast<std::ptrdiff_t>(start),
                            candidate.steps.begin() + static_cast<std::ptrdiff_t>(end));
      if (!try_candidate(std::move(candidate))) start += chunk;
    }
    if (chunk == 1) break;
  }
  for (size_t s = 0; s < script.steps.size() && !out_of_time(); ++s) {
    for (size_t c = 0; c < script.steps[s].nested.size() && !out_of_time();) {
      Script candidate = script;
      auto& nested = candidate.steps[s].nested;
      nested.erase(nested.begin() + static_cast<std::ptrdiff_t>(c));
      if (!try_candidate(std::move(candidate))) ++c;
    }
  }
  return script;
}
