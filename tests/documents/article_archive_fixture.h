#pragma once
// A data folder with a small articles archive on disk (schema and record file), loaded into
// the articles descriptor the way the program loads it, for the lookup and totals tests.
#include <QStringList>

#include "../storage/archive_fixture.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "support/layout_archive.h"

namespace documents_testing {

// The fields of the test articles, in record order, with their lengths.
inline const testing_support::LayoutField kArticleFields[] = {
    {"Codice Articolo", 10},        {"Codice a Barre", 13},   {"Descrizione", 30},           {"IVA", 5, 14},
    {"Cod. Art. Fornitore", 10},    {"Cod. Fornitore 2", 10}, {"Pezzi x Confezione", 6, 14}, {"Peso Unitario", 8, 14},
    {"Spese Varie / CONAI", 8, 17}, {"Tipo CONAI", 3, 0},     {"Codice Confezione", 13},     {"Descrizione Breve", 15},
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
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kArticleFields, articles, 7, storage::AArticoli78,
                                        4);
    ReloadArticles();
  }

  static void ReloadArticles() {
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::ArticlesArchive()->DAT.NumCodFornit = 2;  // two supplier-code fields, side by side
    storage::ArticlesArchive()->DAT.PasCodFornit = 1;
  }
};

}  // namespace documents_testing
