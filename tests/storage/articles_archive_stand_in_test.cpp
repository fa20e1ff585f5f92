// Another archive of articles standing in for the articles archive: the routines that read
// ArticlesArchive() read it while the guard lives, and the articles archive is back afterwards,
// also after nested guards.
#include "storage/articles_archive_stand_in.h"

#include <gtest/gtest.h>

#include "storage/archive_names.h"
#include "support/data_folder_test.h"

namespace {

using ArticlesArchiveStandInTest = testing_support::DataFolderTest;

TEST_F(ArticlesArchiveStandInTest, TheOtherArchiveIsTheArticlesArchiveOnlyWhileTheGuardLives) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  storage::RecArchivio catalogue;
  catalogue.TipoArc7 = storage::AArticoli78;
  catalogue.NOME_ARCH7 = QStringLiteral("CATALOGO");
  {
    const storage::ArticlesArchiveStandIn standIn(&catalogue);
    EXPECT_EQ(storage::ArticlesArchive(), &catalogue);
    EXPECT_EQ(storage::GetArticleNamePlural(), QStringLiteral("Catalogo"));
    {
      const storage::ArticlesArchiveStandIn none(nullptr);  // nil stands in for nothing
      EXPECT_EQ(storage::ArticlesArchive(), &catalogue);
    }
    EXPECT_EQ(storage::ArticlesArchive(), &catalogue);
  }
  EXPECT_EQ(storage::ArticlesArchive(), articles);
  EXPECT_EQ(storage::S().StandInArticlesArchive, nullptr);
}

}  // namespace
