/*
 * Gives screen readers names and descriptions for the parts of a puzzle panel.
 * InstallAccessibility registers the factory that presents a PaintBox as a graphic; the other two
 * functions set the texts, and DescribeTurns has to be called again whenever the count changes, as
 * it stores plain strings.
 */
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/paint_box.h"

namespace {

QAccessibleInterface* PictureAsGraphic(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<PaintBox*>(object))
    return new QAccessibleWidget(box, QAccessible::Graphic);
  // Null tells Qt that this factory does not handle the object, so it goes on looking elsewhere.
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(PictureAsGraphic);
}

void NamePanelParts(const char* puzzle, QWidget* panel, QWidget* picture) {
  picture->setAccessibleName(QString::fromUtf8(puzzle));
  for (auto* memo : panel->findChildren<QPlainTextEdit*>())
    memo->setAccessibleName("Ziel des Spiels");
}

void DescribeTurns(const char* puzzle, QLabel* counter, QWidget* picture, std::int32_t count) {
  counter->setAccessibleName(QString("Drehungen: %1").arg(count));
  picture->setAccessibleDescription(QString("%1, %2 %3")
                                        .arg(QString::fromUtf8(puzzle))
                                        .arg(count)
                                        .arg(count == 1 ? "Drehung" : "Drehungen"));
}
