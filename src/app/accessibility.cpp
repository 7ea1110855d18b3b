#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <utility>

#include "app/paint_box.h"

namespace {

// The puzzle each panel shows, by the panel's object name.
QString PuzzleName(const QWidget* panel) {
  const std::pair<const char*, const char*> kNames[] = {
      {"zekor3", "Zekor-Würfel (3×3×3)"},
      {"zekor2", "Pocket-Cube (2×2×2)"},
      {"zekor4", "Master-Cube (4×4×4)"},
      {"walze", "Walzenwürfel"},
  };
  for (const auto& [name, puzzle] : kNames) {
    if (panel->objectName() == name) return QString::fromUtf8(puzzle);
  }
  return panel->objectName();
}

QAccessibleInterface* PictureAsGraphic(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<PaintBox*>(object))
    return new QAccessibleWidget(box, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(PictureAsGraphic);
}

void NamePanelParts(QWidget* panel, QWidget* picture) {
  picture->setAccessibleName(PuzzleName(panel));
  for (auto* memo : panel->findChildren<QPlainTextEdit*>())
    memo->setAccessibleName("Ziel des Spiels");
}

void DescribeTurns(const QWidget* panel, QLabel* counter, QWidget* picture, std::int32_t count) {
  counter->setAccessibleName(QString("Drehungen: %1").arg(count));
  picture->setAccessibleDescription(QString("%1, %2 %3")
                                        .arg(PuzzleName(panel))
                                        .arg(count)
                                        .arg(count == 1 ? "Drehung" : "Drehungen"));
}
