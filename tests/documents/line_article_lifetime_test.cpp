// An article cached on a document line survives a reload of the articles, as happens when
// another station changed the archive: the line reads the reloaded article, and an article the
// reload no longer finds stays readable (no freed element behind the line).
#include <gtest/gtest.h>

#include "article_archive_fixture.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

using namespace documents;

namespace {

class LineArticleLifetimeTest : public documents_testing::ArticleArchiveTest {
 protected:
  static QString Field(storage::PuntElem e, int predefined) {
    return storage::GetElementPredefinedField(storage::ArticlesArchive(), e, predefined);
  }
  static ARTC* LineOf(const char* code) {
    ARTC* line = NewDocumentLine();
    AppendDocumentLine(line);
    line->REC.CODART = QString::fromLatin1(code);
    return line;
  }
};

TEST_F(LineArticleLifetimeTest, ALineReadsItsArticleAgainAfterAReload) {
  LoadArticles({{"A1", "", "Vite inox"}, {"B2", "", "Dado"}});
  ARTC* kept = LineOf("A1");
  ARTC* dropped = LineOf("B2");
  const storage::PuntElem article = GetLineArticle(kept);
  ASSERT_NE(article, nullptr);
  ASSERT_NE(GetLineArticle(dropped), nullptr);

  // Another station renamed A1, dropped B2 and added C3; this station loads the file again.
  WriteRecords(QStringLiteral("ARTICOLI"), 4,
               {{documents_testing::ArticleRecord({"C3", "", "Rondella"}), 3, false},
                {documents_testing::ArticleRecord({"A1", "", "Vite zincata"}), 1, false}},
               storage::AArticoli78);
  ReloadArticles();

  EXPECT_EQ(GetLineArticle(kept), article);
  EXPECT_EQ(Field(GetLineArticle(kept), kArtCode), QStringLiteral("A1"));
  EXPECT_EQ(Field(GetLineArticle(kept), kArtDescription), QStringLiteral("Vite zincata"));
  EXPECT_EQ(Field(dropped->PArtc3, kArtDescription),
            QStringLiteral("Dado"));  // left the list, still readable
  EXPECT_EQ(storage::FindElementByCode(storage::ArticlesArchive()->PE, 2), nullptr);
  EXPECT_EQ(storage::CountElements(storage::ArticlesArchive()->PE), 2);
  EXPECT_EQ(Field(storage::ArticlesArchive()->PE, kArtCode), QStringLiteral("C3"));  // the file's order
}

}  // namespace
