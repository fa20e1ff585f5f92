#pragma once
// A data folder with a small articles archive on disk (schema and record file), loaded into
// the articles descriptor the way the program loads it, for the lookup and totals tests.
#include <QStringList>

#include "../storage/archive_fixture.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"

namespace documents_testing {

// The fields of the test articles, in record order, with their lengths.
struct ArticleField {
  const char* name;
  int length;
  int format = -1;  // number format code of a numeric field; -1 for a text field
};
inline const ArticleField kArticleFields[] = {
    {"Codice Articolo", 10},     {"Codice a Barre", 13},   {"Descrizione", 30},          {"IVA", 5, 14},
    {"Cod. Art. Fornitore", 10}, {"Cod. Fornitore 2", 10}, {"Pezzi x Confezione", 6, 14}, {"Peso Unitario", 8, 14},
    {"Spese Varie / CONAI", 8, 17}, {"Tipo CONAI", 3, 0},  {"Codice Confezione", 13},    {"Descrizione Breve", 15},
};
inline constexpr int kArticleFieldCount = int(std::size(kArticleFields));

// One article: values in field order (missing ones blank).
inline QString ArticleRecord(const QStringList& values) {
  QString text;
  for (int i = 0; i < kArticleFieldCount; ++i)
    text += (i < values.size() ? values[i] : QString()).leftJustified(kArticleFields[i].length, QLatin1Char(' '));
  return text;
}

class ArticleArchiveTest : public storage_testing::ArchiveTest {
 protected:
  // Writes ARTICOLI with these articles (codes 1, 2, ...) and loads it.
  static void LoadArticles(const QList<QStringList>& articles) {
    storage::TINF_CAMPI fields;
    storage::ClearFieldDescriptions(fields);
    int start = 1;
    for (int i = 0; i < kArticleFieldCount; ++i) {
      storage::INF_CAMPI& f = fields[std::size_t(i + 1)];
      f.NomeCampo = QString::fromUtf8(kArticleFields[i].name);
      f.InizioCampo = start;
      f.LunghCampo = kArticleFields[i].length;
      if (kArticleFields[i].format >= 0) {
        f.NUMOK = 1;
        f.ARRNM = kArticleFields[i].format;
      }
      start += f.LunghCampo;
    }
    ASSERT_TRUE(storage::SaveArchiveSchema(QStringLiteral("ARTICOLI"), kArticleFieldCount, 4, 7, fields));
    QList<std::tuple<QString, int, bool>> records;
    int code = 0;
    for (const QStringList& a : articles) records.append({ArticleRecord(a), ++code, false});
    WriteRecords(QStringLiteral("ARTICOLI"), 4, records, storage::AArticoli78);
    ReloadArticles();
  }

  static void ReloadArticles() {
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::ArticlesArchive()->DAT.NumCodFornit = 2;  // two supplier-code fields, side by side
    storage::ArticlesArchive()->DAT.PasCodFornit = 1;
  }
};

}  // namespace documents_testing
