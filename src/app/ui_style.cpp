#include "app/ui_style.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QColor ToQColor(Colour colour) {
  const Rgb rgb = ToRgb(colour);
  return QColor(rgb.r, rgb.g, rgb.b);
}

void InstallFontFallbacks() {
  QFont::insertSubstitutions("Verdana", {"DejaVu Sans", "Bitstream Vera Sans", "Liberation Sans"});
}

QFont WindowFont() {
  QFont font("Verdana");
  font.setPixelSize(12);
  return font;
}

QFont CounterFont() {
  QFont font("Verdana");
  font.setPixelSize(21);
  font.setBold(true);
  return font;
}

void SetBackground(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  palette.setColor(QPalette::Base, ToQColor(colour));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, ToQColor(colour));
  palette.setColor(QPalette::Text, ToQColor(colour));
  widget->setPalette(palette);
}

void MakeTitle(QWidget* label) {
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  SetTextColour(label, colours::kNavy);
}

void SetUpApplication() {
  QApplication::setApplicationName("Zekor-Würfel");
  QApplication::setStyle("Fusion");
  InstallFontFallbacks();
}
