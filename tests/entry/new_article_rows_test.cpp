// Rows whose code the articles archive does not know.
#include "entry/new_article_rows.h"

#include <gtest/gtest.h>

#include "line_editor_fixture.h"

namespace {

using entry::kFieldCode;
using entry::kFieldDescription;
using entry::kFieldQuantity;
using entry_testing::LineEditorTest;

// The archive holds two articles: TRP-18, which has no supplier code, and VITI, whose supplier
// code is AB123. The rows of the test are looked up against these two alone.
class NewArticleRowsTest : public LineEditorTest {
 protected:
  void SetUp() override {
    LineEditorTest::SetUp();
    use(5, 2026);
    ASSERT_TRUE(core::CreateDefaultArchive(storage::AArticoli78, QStringLiteral("ARTICOLI")));
    storage::PArchivio a = storage::ArticlesArchive();
    ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    const QList<std::pair<QString, QString>> articles = {{QStringLiteral("TRP-18"), QString()},
                                                         {QStringLiteral("VITI"), QStringLiteral("AB123")}};
    int code = 0;
    for (const auto& [articleCode, supplierCode] : articles) {
      QString text;
      storage::InitRecordText(text, true);
      storage::SetPredefinedField(a, text, articleCode, 1);
      storage::SetPredefinedField(a, text, supplierCode, 14);
      // The record number goes up before each save, so the two articles are stored as 1 and 2.
      ASSERT_GE(storage::SaveNewArchiveRecord(a, text, ++code), 0);
    }
    // The archive is loaded again after the saves, so the lookups run on what was written to its
    // files.
    ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
  }
};

TEST_F(NewArticleRowsTest, UnknownCodesArePrefixedCodesAreFound) {
  putRow(1, {{kFieldCode, QStringLiteral("trp-18")}});
  putRow(2, {{kFieldCode, QStringLiteral("123")}});
  putRow(3, {{kFieldCode, QStringLiteral("X")}});
  putRow(4, {{kFieldDescription, QStringLiteral("Trasporto")}, {kFieldQuantity, QStringLiteral("1")}});
  // Only row 3 counts as new. Row 2 holds "123", which with the prefix "AB" becomes AB123, the
  // supplier code of VITI. Row 4 has no code and is left alone for now.
  EXPECT_EQ(entry::MarkNewArticleRows(entry::EditorLines(), QStringLiteral("AB")), 1);
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18"));  // the archive's writing
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowNumberColumn, 2), QStringLiteral("2"));
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowNumberColumn, 3), entry::kNewRowMark);
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowNumberColumn, 4), QStringLiteral("4"));
  documents::DocParams().DocNewArticlesWithoutCode = true;
  // Now three rows count: without the prefix "123" matches nothing, X is still unknown, and row 4
  // counts through its description because articles without a code are admitted.
  EXPECT_EQ(entry::MarkNewArticleRows(entry::EditorLines(), QString()), 3);
  EXPECT_EQ(entry::EditorLines().cell(entry::kRowNumberColumn, 4), entry::kNewRowMark);
}

}  // namespace
