// The colour entry's net as a person holding their puzzle uses it: the sides named and how to
// hold the puzzle, a net never cut, the fault lines and frames, and the cylinder's slants.
#include <QAccessible>
#include <array>

#include "app/cylinder_slants.h"
#include "app/facelet_words.h"
#include "colour_entry_fixture.h"
#include "solve/pieces/cube_state.h"
#include "solve/pieces/sheet_pieces.h"

namespace {

constexpr int kU = 0, kR = 1, kF = 2, kD = 3, kL = 4, kB = 5;  // the faces' colours as built

// The colours as "mit der … Mitte" says them.
constexpr std::array<const char*, 6> kAdjectives = {"roten",   "blauen", "gelben",
                                                    "orangen", "grünen", "weißen"};

TEST_F(ColourEntryTest, TheNetNamesItsSidesAndTheHintSaysHowToHoldThePuzzle) {
  struct Hold {
    const PuzzleUi* ui;
    const char* whole_turn;  // a button turning the whole puzzle first, or null
    bool centres;            // held by its centres, else by a corner
  };
  const Hold cases[] = {
      {&Cube3Ui(), nullptr, true},  {&Cube3Ui(), "D4", true},     {&Cube3Ui(), "D3", true},
      {&CylinderUi(), "wD3", true}, {&Cube2Ui(), nullptr, false}, {&Cube4Ui(), nullptr, false},
      {&Cube4Ui(), "D4_4", false},
  };
  for (const Hold& hold : cases) {
    SCOPED_TRACE(std::string(hold.ui->label) + (hold.whole_turn ? " turned" : ""));
    Select(*hold.ui);
    Click(hold.ui->reset);
    if (hold.whole_turn) Click(hold.whole_turn);
    const int n = hold.ui->kind->n;
    const FaceletSheet shown = *SheetOf(State().ModelGrid, n);
    ColourEntryDialog* dialog = Open();
    const QString hint = Line("colourHold");
    if (hold.centres) {
      const QString says = QString("mit der %1 Mitte oben und der %2 vorn")
                               .arg(QString::fromUtf8(kAdjectives[shown.At(Face::U, 2, 2)]))
                               .arg(QString::fromUtf8(kAdjectives[shown.At(Face::F, 2, 2)]));
      EXPECT_TRUE(hint.contains(says)) << hint.toStdString() << "\nwants: " << says.toStdString();
    } else {
      const QString says = QString("die mit %1, %2 und %3")
                               .arg(ColourName(shown.At(Face::U, n, 1)))
                               .arg(ColourName(shown.At(Face::F, 1, 1)))
                               .arg(ColourName(shown.At(Face::L, 1, n)));
      EXPECT_TRUE(hint.contains("keine festen Mitten")) << hint.toStdString();
      EXPECT_TRUE(hint.contains(says)) << hint.toStdString() << "\nwants: " << says.toStdString();
    }
    EXPECT_TRUE(hint.contains("bei „oben“ ist das die hintere Kante")) << hint.toStdString();

    // Each side's name stands over its first row, clear of every sticker.
    const QImage net = Net()->grab().toImage();
    const qreal scale = net.devicePixelRatio();
    const char* names[] = {"oben", "rechts", "vorn", "unten", "links", "hinten"};
    for (int face = 0; face < 6; ++face) {
      SCOPED_TRACE(names[face]);
      const QRect name = Net()->SideNameRect(face);
      EXPECT_TRUE(Net()->rect().contains(name));
      for (int column = 1; column <= n; ++column) {
        const QRect first = Net()->StickerRect(shown.IndexOf(static_cast<Face>(face), 1, column));
        EXPECT_EQ(name.bottom() + 1, first.top());
        EXPECT_TRUE(name.left() <= first.left() && first.right() <= name.right());
      }
      for (int s = 0; s < shown.size(); ++s)
        EXPECT_FALSE(name.intersects(Net()->StickerRect(s))) << s;
      int ink = 0;  // the name is written there
      for (int y = name.top(); y <= name.bottom(); ++y)
        for (int x = name.left(); x <= name.right(); ++x)
          ink += qGray(net.pixel(QPoint(x, y) * scale)) < 100;
      EXPECT_GT(ink, 10);
    }
    dialog->close();
  }
}

TEST_F(ColourEntryTest, TheNetIsNeverCutWhateverTheLinesBelowIt) {
  for (const PuzzleUi* ui : {&Cube3Ui(), &Cube4Ui(), &CylinderUi()}) {
    SCOPED_TRACE(ui->label);
    Select(*ui);
    ColourEntryDialog* dialog = Open();
    // A fault line, then a longer one, then none.
    FaceletSheet sheet = dialog->Sheet();
    for (int step = 0; step < 3; ++step) {
      if (step == 0) sheet.sticker[0] = FaceletSheet::kEmpty;
      if (step == 1) QTest::mouseClick(DialogButton("colourEmpty"), Qt::LeftButton);
      if (step == 2) QTest::mouseClick(DialogButton("colourSolved"), Qt::LeftButton);
      if (step == 0) dialog->SetSheet(sheet);
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      EXPECT_EQ(FaultLine().isEmpty(), step == 2) << step;
      EXPECT_EQ(Net()->size(), Net()->sizeHint()) << step;
      const QRect net = Net()->geometry();
      EXPECT_TRUE(dialog->rect().contains(net)) << step;
      EXPECT_LE(net.bottom(), dialog->findChild<QLabel*>("colourFault")->geometry().top()) << step;
      for (int s = 0; s < dialog->Sheet().size(); ++s)
        ASSERT_TRUE(Net()->rect().contains(Net()->StickerRect(s))) << step << " sticker " << s;
      // The bottom row of "unten" takes clicks.
      const int last = dialog->Sheet().IndexOf(Face::D, dialog->Sheet().n, dialog->Sheet().n);
      EXPECT_EQ(Net()->StickerAt(Net()->StickerRect(last).center()), last);
    }
    dialog->close();
  }
}

TEST_F(ColourEntryTest, ACountFaultNamesEveryColourOffItsCountAndFramesTheirStickers) {
  ColourEntryDialog* dialog = Open();
  struct Count {
    std::vector<std::pair<Face, int>> paint;  // the side's first sticker, in that colour
    const char* message;
    std::vector<int> framed;  // the colours whose stickers are framed
  };
  const Count cases[] = {
      {{{Face::U, kR}},
       "Rot kommt 8-mal vor, Blau 10-mal; jede Farbe muss 9-mal vorkommen.",
       {kU, kR}},
      {{{Face::F, kD}, {Face::B, kD}},
       "Gelb kommt 8-mal vor, Orange 11-mal, Weiß 8-mal; jede Farbe muss 9-mal vorkommen.",
       {kF, kD, kB}},
  };
  for (const Count& c : cases) {
    SCOPED_TRACE(c.message);
    FaceletSheet sheet = FaceletSheet::Solved(3);
    for (auto [face, colour] : c.paint) sheet.At(face, 1, 1) = static_cast<std::int8_t>(colour);
    dialog->SetSheet(sheet);
    EXPECT_EQ(FaultLine(), QString::fromUtf8(c.message));
    for (int s = 0; s < sheet.size(); ++s) {
      const bool named =
          std::find(c.framed.begin(), c.framed.end(), sheet.sticker[s]) != c.framed.end();
      EXPECT_EQ(Net()->Marked(s), named) << "sticker " << s;
    }
  }
}

TEST_F(ColourEntryTest, TheFaultFrameShowsOnEveryColour) {
  ColourEntryDialog* dialog = Open();
  // Every colour off its count: all stickers framed.
  FaceletSheet sheet = FaceletSheet::Solved(3);
  sheet.At(Face::U, 1, 1) = kR;
  sheet.At(Face::F, 1, 1) = kD;
  sheet.At(Face::L, 1, 1) = kB;
  dialog->SetSheet(sheet);
  ASSERT_TRUE(FaultLine().contains("jede Farbe")) << FaultLine().toStdString();
  const QImage net = Net()->grab().toImage();
  const qreal scale = net.devicePixelRatio();
  for (int colour = 0; colour < 6; ++colour) {
    SCOPED_TRACE(ColourName(colour).toStdString());
    const int s = sheet.IndexOf(static_cast<Face>(colour), 3, 3);
    ASSERT_TRUE(Net()->Marked(s));
    const QRect r = Net()->StickerRect(s);
    const QColor fill = net.pixelColor(r.center() * scale);
    // Inside the outline, on each side, at least two pixels far from the sticker's colour.
    for (int way : {+1, -1}) {
      const int from = way > 0 ? r.left() + 1 : r.right() - 1;
      int clear = 0;
      for (int step = 0; step < 8; ++step) {
        const QColor c = net.pixelColor(QPoint(from + way * step, r.center().y()) * scale);
        const int off =
            std::max({std::abs(c.red() - fill.red()), std::abs(c.green() - fill.green()),
                      std::abs(c.blue() - fill.blue())});
        clear += off > 100;
      }
      EXPECT_GE(clear, 2) << (way > 0 ? "left" : "right");
    }
  }
}

// The wedges' slants as the cylinder's picture shows them: the colour of the side that follows
// a wedge's own column going round front, right, back, left.
int SlantOf(int a, int b) {
  const std::pair<std::pair<int, int>, int> slants[] = {
      {{kL, kF}, kF}, {{kF, kR}, kR}, {{kR, kB}, kB}, {{kB, kL}, kL}};
  for (const auto& [sides, slant] : slants)
    if ((sides.first == a && sides.second == b) || (sides.first == b && sides.second == a))
      return slant;
  return -1;
}

// The sheet as the cylinder's picture shows it: each wedge's two side stickers in its slant's
// colour.
FaceletSheet AsPictured(const FaceletSheet& beneath) {
  FaceletSheet shown = beneath;
  const auto paint = [&](int a, int b) {
    const int slant = SlantOf(beneath.sticker[a], beneath.sticker[b]);
    if (slant >= 0) shown.sticker[a] = shown.sticker[b] = static_cast<std::int8_t>(slant);
  };
  for (const auto& faces : kCornerFaces) {
    int s[3];
    for (int t = 0; t < 3; ++t) s[t] = StickerOfPosition(3, faces.data(), 3, faces[t]);
    for (int t = 0; t < 3; ++t) paint(s[(t + 1) % 3], s[(t + 2) % 3]);
  }
  for (const auto& faces : kEdgeFaces)
    paint(StickerOfPosition(3, faces.data(), 2, faces[0]),
          StickerOfPosition(3, faces.data(), 2, faces[1]));
  return shown;
}

TEST_F(ColourEntryTest, TheCylindersNetTakesWhatItsPictureShowsAndFindsTheColoursBeneath) {
  Select(CylinderUi());
  ColourEntryDialog* dialog = Open();
  // As built: each corner column's slant in one colour over its two sides' stickers.
  const struct {
    Face first;
    int column;
    Face second;
    int other_column;
    int colour;
  } columns[] = {{Face::F, 1, Face::L, 3, kF},
                 {Face::F, 3, Face::R, 1, kR},
                 {Face::R, 3, Face::B, 1, kB},
                 {Face::B, 3, Face::L, 1, kL}};
  for (const auto& column : columns) {
    for (int row = 1; row <= 3; ++row) {
      for (int s : {dialog->Sheet().IndexOf(column.first, row, column.column),
                    dialog->Sheet().IndexOf(column.second, row, column.other_column)}) {
        EXPECT_EQ(dialog->Sheet().sticker[s], column.colour) << s;
        EXPECT_TRUE(Net()->Slant(s)) << s;
      }
    }
  }
  EXPECT_TRUE(FaultLine().isEmpty()) << FaultLine().toStdString();
  EXPECT_TRUE(Line("colourHold").contains("Schrägfläche"));
  dialog->close();

  // Painted as the picture of a turned cylinder shows it.
  for (const char* notation : {"R U' F2 M y", "L2 D B' E x", "F R"}) {
    SCOPED_TRACE(notation);
    Click(CylinderUi().reset);
    const FaceletSheet beneath = SheetAfter(notation, CylinderUi());
    const FaceletSheet pictured = AsPictured(beneath);
    dialog = Open();
    dialog->SetSheet(pictured);
    EXPECT_TRUE(FaultLine().isEmpty()) << FaultLine().toStdString();
    Apply();
    EXPECT_EQ(AsPictured(*SheetOf(State().ModelGrid, 3)), pictured);
    Click(CylinderUi().solution);
    EXPECT_TRUE(
        SameModel(State().ModelGrid, Solved(CylinderUi())->ModelGrid, 3, 1e-9, /*cylinder=*/true));
  }
}

// Any cylinder as pictured: the colours found beneath give a puzzle turns reach that looks the
// same, differing at most in how the middle layer's edges lie, which the picture does not show.
TEST(CylinderSlants, TheColoursBeneathAreFoundForAnyTurnedCylinder) {
  SeededRandom random(11);
  const char* letters[] = {"U", "D", "R", "L", "F", "B", "M", "E", "x", "y"};
  for (int round = 0; round < 300; ++round) {
    std::string notation;
    for (int t = 0; t < 25; ++t) notation += std::string(letters[random.Next(10)]) + " ";
    SCOPED_TRACE(notation);
    const FaceletSheet beneath = SheetAfter(notation.c_str(), CylinderUi());
    const FaceletSheet pictured = AsPictured(beneath);
    const FaceletSheet found = HiddenFound(pictured);
    ASSERT_TRUE(CheckFacelets(found, SolvePuzzle::Cylinder).ok());
    EXPECT_EQ(AsPictured(found), pictured);
    EXPECT_EQ(SlantsShown(found), pictured);
    EXPECT_EQ(SlantsShown(beneath), pictured);
    for (int s = 0; s < found.size(); ++s) {
      const bool middle_edge = SlantOf(beneath.sticker[s], found.sticker[s]) >= 0 &&
                               beneath.sticker[s] != found.sticker[s];
      EXPECT_TRUE(found.sticker[s] == beneath.sticker[s] || middle_edge) << s;
    }
  }
}

}  // namespace
