// The help (F1) explains the notation in the words of the turns.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <string>

#include "app/help_window.h"
#include "teach/notation_lines.h"

namespace {

TEST(NotationHelp, ShowsEveryLineOfTheNotation) {
  QWidget parent;
  ShowHelpWindow(&parent);
  auto* help = parent.findChild<QDialog*>("help");
  ASSERT_NE(help, nullptr);
  QString text;
  for (const QLabel* label : help->findChildren<QLabel*>()) text += label->text();
  // The keys are still there.
  EXPECT_TRUE(text.contains("Tastenkürzel"));
  EXPECT_TRUE(text.contains("Strg+Z"));
  const std::vector<std::string> lines = NotationLines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_TRUE(text.contains(QString::fromStdString(line))) << line;
  }
  help->close();
}

}  // namespace
