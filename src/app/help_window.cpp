/*
 * Shows one help dialog per parent, made on the first call and reused afterwards. ShowHelpWindow
 * finds the earlier dialog by its object name, so no pointer to it is kept here. The dialog sets
 * two rich-text labels side by side: the fixed German key and mouse help, and a notation table
 * generated from NotationLines(). The parent widget owns the dialog, which owns everything inside
 * it.
 */
#include "app/help_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>

#include "teach/notation_lines.h"

namespace {

// This is rich text, so a literal ampersand or angle bracket has to be written as an entity. The
// raw string ends at the first closing parenthesis directly followed by a plain double quote; the
// example „(R U)3“ avoids that sequence.
constexpr const char* kHelpText = R"(<h3>Tastenkürzel</h3>
<table cellspacing="4">
<tr><td><b>R L U D F B</b></td><td>die äußere Ebene rechts, links, oben, unten, vorn, hinten
im Uhrzeigersinn drehen (von dieser Seite aus gesehen); mit Umschalt gegen den Uhrzeigersinn</td></tr>
<tr><td><b>M E S</b></td><td>die mittlere Ebene drehen (M wie L, E wie D, S wie F);
beim Zekor-Würfel und beim Walzenwürfel</td></tr>
<tr><td><b>2</b>, dann <b>R</b> …</td><td>beim Master-Cube die zweite Ebene von dieser Seite</td></tr>
<tr><td><b>X Y Z</b></td><td>das ganze Puzzle drehen (X wie R, Y wie U, Z wie F);
mit Umschalt andersherum</td></tr>
<tr><td><b>Strg+Z</b></td><td>Rückgängig; ein Verdrehen und ein Einfügen sind je ein Schritt</td></tr>
<tr><td><b>Strg+Umschalt+Z</b>, <b>Strg+Y</b></td><td>Wiederholen</td></tr>
<tr><td><b>Strg+C</b></td><td>Züge seit dem letzten Zurücksetzen als Text kopieren</td></tr>
<tr><td><b>Strg+V</b></td><td>Züge aus der Zwischenablage ausführen, z.&nbsp;B. „R U R' U'“,
„(R U)3“, „Rw“, „2R“</td></tr>
<tr><td><b>Strg+L</b></td><td>Kurze Lösung: der kürzeste Weg, den der Löser findet, als ein
Schritt ausgeführt (2×2×2: höchstens 11 Drehungen; Zekor-Würfel und Walzenwürfel: höchstens 20;
Master-Cube: in Blockdrehungen gezählt, meist 45 bis 50)</td></tr>
<tr><td><b>Strg+H</b></td><td>Tipp: nur die erste Drehung der kurzen Lösung</td></tr>
<tr><td><b>Strg+Umschalt+L</b></td><td>die kurze Lösung als Text kopieren</td></tr>
<tr><td><b>Strg+Umschalt+H</b></td><td>Schritt für Schritt: die kurze Lösung Drehung für Drehung
in einem Fenster daneben, die nächste Drehung in Worten und als Pfeil auf dem Bild; → oder
Leertaste weiter, ← zurück, P abspielen, Pos1 und Ende springen</td></tr>
<tr><td><b>Strg+T</b></td><td>Lernen: Schicht für Schicht – dasselbe Fenster lehrt die
Anfängermethode Stufe für Stufe (Kreuz, erste Ebene, mittlere Ebene, die letzte Ebene in vier
Stufen) mit dem Ziel jeder Stufe und den Folgen, die sie braucht; die übrigen Steine sind blass
(jedes Puzzle: der Pocket-Cube in drei Stufen, der Master-Cube zuerst mit Mitten, Kanten paaren
und zwei Paritätsstufen)</td></tr>
<tr><td><b>Strg+Umschalt+O</b></td><td>Optimale Lösung: dasselbe Fenster zeigt sofort die kurze
Lösung und sucht im Hintergrund die kürzeste, die es gibt; jede kürzere ersetzt sie, und ist
bewiesen, dass keine kürzere existiert, heißt sie „optimal“. Titelzeile und Fenster zeigen, wie
weit die Suche ist; Esc bricht ab und behält die beste gefundene (Zekor-Würfel und
Walzenwürfel)</td></tr>
<tr><td><b>Strg+E</b></td><td>Farben eingeben: das eigene Puzzle Feld für Feld im Netz
anmalen; „Übernehmen“ stellt es ein (ein Schritt), „Lösung“ und Strg+L lösen es dann</td></tr>
<tr><td><b>Esc</b></td><td>wartende Züge verwerfen, die Suche abbrechen und die Lösung anhalten;
die laufende Drehung endet noch</td></tr>
<tr><td><b>F1</b></td><td>diese Hilfe</td></tr>
</table>
<h3>Maus</h3>
<p>Auf einem Feld drücken und ziehen: die Ebene dreht sich in Zugrichtung.<br>
Auf dem weißen Hintergrund ziehen: das ganze Puzzle dreht sich.<br>
Rechtsklick auf das Bild: Menü.</p>
<p>Wartende Züge werden der Reihe nach ausgeführt, schneller, wenn viele warten.</p>)";

// The notation, one line per side and kind of turn, in the words the turns are explained in
// everywhere else.
QString NotationText() {
  // The table opened here is closed in the return statement, so rows can only be added between the
  // two.
  QString text =
      "<h3>Schreibweise der Züge</h3>\n<p>So sind die Züge geschrieben, die der "
      "Löser angibt und die man einfügen kann:</p>\n<table cellspacing=\"2\">\n";
  for (const std::string& line : NotationLines()) {
    // The lines are plain text going into HTML: without escaping, a line holding an angle bracket
    // would be read as a tag.
    text += "<tr><td>" + QString::fromStdString(line).toHtmlEscaped() + "</td></tr>\n";
  }
  return text + "</table>";
}

QLabel* HelpLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::RichText);
  // A wrapping label can shrink to a narrow column, so this holds each one at 520 pixels or more.
  // With the gap of 16, the two columns need at least 520 + 16 + 520 = 1056 pixels.
  label->setMinimumWidth(520);
  // QLabel centres its text vertically by default; with columns of unequal length the shorter
  // would then start lower than the other.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

void ShowHelpWindow(QWidget* parent) {
  // The parent must not be null, as it is searched here. The name has to match the one set below,
  // or each call would build another dialog.
  auto* dialog = parent->findChild<QDialog*>("help");
  if (!dialog) {
    dialog = new QDialog(parent);
    dialog->setObjectName("help");
    dialog->setWindowTitle("Tastenkürzel – Zekor-Würfel");
    auto* layout = new QVBoxLayout(dialog);
    // The keys and the mouse beside the notation, so that the window stays low.
    auto* columns = new QHBoxLayout;
    columns->addWidget(HelpLabel(kHelpText, dialog));
    columns->addSpacing(16);
    auto* notation = HelpLabel(NotationText(), dialog);
    notation->setObjectName("notationHelp");
    columns->addWidget(notation);
    layout->addLayout(columns);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // The Close button has the reject role, so its click arrives as rejected. Closing only hides
    // the dialog, since delete-on-close is not set, and the next call finds it again.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
  }
  dialog->show();
  // For a dialog that is already open, show() changes nothing; these two calls bring it to the
  // front.
  dialog->raise();
  dialog->activateWindow();
}
