#include "app/ui_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>
#include <QWidget>

#include "app/accessibility.h"
#include "version.h"

namespace {

// Qt's own texts (the dialog buttons, the shortcut names in menus) in German, whatever the
// locale: the window is German throughout. Without Debian's qt6-translations-l10n they stay
// English.
void InstallQtGermanTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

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
  QApplication::setApplicationName(kApplicationName);
  // The Wayland app_id: the desktop entry's name, so that the dock shows the entry's icon for
  // the window. (Under X11 the entry's StartupWMClass matches the window's WM_CLASS.)
  QGuiApplication::setDesktopFileName(kAppId);
  InstallAccessibility();
  QApplication::setStyle("Fusion");
  InstallFontFallbacks();
  InstallQtGermanTexts();
}
