#pragma once
// What an activity set leaves in the company: each file of the set as shipped, but a schema keeps
// the number of the company's own archive, the articles' option file carries the names the
// activity gives them (read back after the reload by the tests), and the clients or suppliers of
// a set are added to the company's own when it has some: its record file grows by the set's.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/text_file.h"
#include "support/scripted_ui_port.h"

namespace testing_support {

// The archive number a schema file holds (its third line).
inline int SchemaNumber(const QString& path) {
  QStringList lines;
  return core::ReadTextLines(path, lines) ? lines.value(2).trimmed().toInt() : 0;
}

// The company's archives before the set came: the schemas' numbers and the record files' sizes,
// by file name.
struct ArchivesBefore {
  QMap<QString, int> numbers;
  QMap<QString, qint64> recordBytes;
};
inline ArchivesBefore ArchivesOf(const QString& company) {
  ArchivesBefore before;
  for (const QString& name : QDir(company).entryList({QStringLiteral("*.A1K")}, QDir::Files))
    before.numbers[name] = SchemaNumber(company + name);
  for (const QString& name : QDir(company).entryList({QStringLiteral("*.A1R")}, QDir::Files))
    before.recordBytes[name] = QFileInfo(company + name).size();
  return before;
}

// Every file of the set folder `set` arrived in `company`.
inline void ExpectSetArrived(const QString& set, const QString& company, const ArchivesBefore& before) {
  const QStringList names = QDir(set).entryList(QDir::Files);
  ASSERT_FALSE(names.isEmpty()) << set.toStdString();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString base = name.left(name.lastIndexOf(u'.')).toUpper();
    const QString records = name.left(name.lastIndexOf(u'.')) + QStringLiteral(".A1R");
    const bool added = (base == QLatin1String("CLIENTI") || base == QLatin1String("FORNITOR")) &&
                       before.recordBytes.value(records) > 0;
    if (name.endsWith(QStringLiteral(".A1K"), Qt::CaseInsensitive)) {
      QStringList shipped, arrived;
      ASSERT_TRUE(core::ReadTextLines(set + name, shipped) && core::ReadTextLines(company + name, arrived));
      ASSERT_GT(before.numbers.value(name), 0) << "the company had no such archive";
      EXPECT_EQ(arrived.value(2).toInt(), before.numbers.value(name));
      shipped[2] = arrived.value(2);
      if (!added) EXPECT_TRUE(arrived == shipped) << "the schema differs from the set's beyond its number";
    } else if (added) {
      if (name == records)
        EXPECT_EQ(QFileInfo(company + name).size(), before.recordBytes.value(name) + QFileInfo(set + name).size());
    } else if (name.compare(QStringLiteral("ARTICOLI.DAT"), Qt::CaseInsensitive) != 0) {
      QByteArray shipped, arrived;
      ASSERT_TRUE(core::ReadFileBytes(set + name, shipped) && core::ReadFileBytes(company + name, arrived));
      EXPECT_TRUE(arrived == shipped) << "not the set's file";
    }
  }
}

// The one box a change that loaded the set shows, naming what it replaced and where the old files
// are kept (the backup folder of the change made at the fixed clock's time, or `backup`), taken
// away so that a test sees the boxes after it.
inline void TakeSetLoadedBox(ScriptedUiPort& port, const QString& set, const QString& backup) {
  ASSERT_EQ(port.boxes().size(), 1) << port.boxes().value(1).text.toStdString();
  const QString text = port.boxes().first().text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Archivi predefiniti \"") + set + QStringLiteral("\" caricati.")))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("I file sostituiti sono conservati nella cartella ") + backup + u'.'))
      << text.toStdString();
  port.clear();
}

}  // namespace testing_support
