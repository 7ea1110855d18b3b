// --help, the man page and the README describe the same options in the same words: every
// option --help lists appears once in the man page's OPTIONS and once in the README's list, with
// its description, and neither describes an option --help does not list.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/usage_texts.h"

namespace {

// One described option: the line naming it and its description.
struct Entry {
  QString head;
  QString description;
};

QString ReadAll(const char* path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return QString::fromUtf8(file.readAll());
}

// The words alone: roff's escapes and font changes, Markdown's emphasis and code marks and the
// angle brackets around --help's value names dropped, spaces and line breaks made one space.
QString Words(QString text) {
  text.replace(R"(\-)", "-").replace(R"(\(mu)", "×").replace(R"(\(:u)", "ü");
  text.remove(QRegularExpression(R"(\\f[BIRP])"));
  text.remove(QRegularExpression("[`*<>]"));
  return text.simplified();
}

// The man page's OPTIONS: each .TP paragraph, its first line naming the option.
QList<Entry> ManPageEntries(const QString& page) {
  const qsizetype start = page.indexOf("\n.SH OPTIONS\n");
  const qsizetype end = page.indexOf("\n.SH ", start + 1);
  EXPECT_GE(start, 0) << "no OPTIONS section";
  QList<Entry> entries;
  const QStringList items = page.mid(start, end - start).split("\n.TP\n");
  for (qsizetype i = 1; i < items.size(); ++i) {
    const qsizetype line_end = items[i].indexOf('\n');
    entries.append({Words(items[i].left(line_end)), Words(items[i].mid(line_end))});
  }
  return entries;
}

// The README's list under "Command line": "- `names`: description", continued on indented lines.
QList<Entry> ReadmeEntries(const QString& readme) {
  const qsizetype start = readme.indexOf("\n## Command line\n");
  const qsizetype end = readme.indexOf("\n## ", start + 1);
  EXPECT_GE(start, 0) << "no Command line section";
  QList<Entry> entries;
  for (const QString& line : readme.mid(start, end - start).split('\n')) {
    if (line.startsWith("- `")) {
      const qsizetype colon = line.indexOf("`: ");
      entries.append({Words(line.left(colon)), Words(line.mid(colon + 3))});
    } else if (line.startsWith("  ") && !entries.isEmpty()) {
      entries.last().description = Words(entries.last().description + ' ' + line);
    }
  }
  return entries;
}

TEST(OptionTexts, HelpManPageAndReadmeDescribeTheSameOptions) {
  const QString help = Words(ParseCommandLine({"zekor", "--help"}).text);
  const struct {
    const char* name;
    QList<Entry> entries;
  } kSources[] = {{"man page", ManPageEntries(ReadAll(ZEKOR_MAN_PAGE))},
                  {"README", ReadmeEntries(ReadAll(ZEKOR_README))}};
  for (const auto& source : kSources) {
    SCOPED_TRACE(source.name);
    ASSERT_EQ(source.entries.size(), OptionTexts().size());
    for (const OptionText& option : OptionTexts()) {
      const QString description = Words(option.description);
      SCOPED_TRACE(option.names.join(", ").toStdString());
      EXPECT_TRUE(help.contains(description));
      const auto entry = std::find_if(source.entries.begin(), source.entries.end(),
                                      [&](const Entry& e) { return e.description == description; });
      ASSERT_NE(entry, source.entries.end()) << "no entry reads: " << description.toStdString();
      // Qt's options are written with one dash, ours with two.
      for (const QString& name : option.names)
        EXPECT_TRUE(entry->head.contains(QRegularExpression("(^|[ ,|])--?" + name + "\\b")))
            << entry->head.toStdString();
    }
  }
}

// The man page's EXIT STATUS: each .TP paragraph, its first line the status (".B 3"), up to a
// paragraph of its own (.PP).
QList<Entry> ManPageStatuses(const QString& page) {
  const qsizetype start = page.indexOf("\n.SH EXIT STATUS\n");
  const qsizetype end = page.indexOf("\n.SH ", start + 1);
  EXPECT_GE(start, 0) << "no EXIT STATUS section";
  QString section = page.mid(start, end - start);
  section = section.left(section.indexOf("\n.PP\n"));
  QList<Entry> entries;
  const QStringList items = section.split("\n.TP\n");
  for (qsizetype i = 1; i < items.size(); ++i) {
    const qsizetype line_end = items[i].indexOf('\n');
    entries.append({Words(items[i].left(line_end).remove(".B ")), Words(items[i].mid(line_end))});
  }
  return entries;
}

// The README's table of exit statuses under "Command line": "| 3 | description |".
QList<Entry> ReadmeStatuses(const QString& readme) {
  const qsizetype start = readme.indexOf("\n## Command line\n");
  const qsizetype end = readme.indexOf("\n## ", start + 1);
  QList<Entry> entries;
  static const QRegularExpression kRow(R"(^\| (\d+) \| (.*) \|$)");
  for (const QString& line : readme.mid(start, end - start).split('\n')) {
    const QRegularExpressionMatch row = kRow.match(line);
    if (row.hasMatch()) entries.append({row.captured(1), Words(row.captured(2))});
  }
  return entries;
}

// --help, the man page and the README give the same exit statuses in the same words.
TEST(OptionTexts, HelpManPageAndReadmeGiveTheSameExitStatuses) {
  const QString help = Words(ParseCommandLine({"zekor", "--help"}).text);
  const struct {
    const char* name;
    QList<Entry> entries;
  } kSources[] = {{"man page", ManPageStatuses(ReadAll(ZEKOR_MAN_PAGE))},
                  {"README", ReadmeStatuses(ReadAll(ZEKOR_README))}};
  for (const ExitStatusText& status : ExitStatusTexts())
    EXPECT_TRUE(help.contains(QString::number(status.status) + ' ' + Words(status.description)))
        << status.status;
  for (const auto& source : kSources) {
    SCOPED_TRACE(source.name);
    ASSERT_EQ(source.entries.size(), ExitStatusTexts().size());
    for (qsizetype i = 0; i < source.entries.size(); ++i) {
      EXPECT_EQ(source.entries[i].head, QString::number(ExitStatusTexts()[i].status));
      EXPECT_EQ(source.entries[i].description, Words(ExitStatusTexts()[i].description));
    }
  }
}

}  // namespace
