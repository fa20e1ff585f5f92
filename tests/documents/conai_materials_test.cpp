// The CONAI materials of a document's lines: lines grouped by contribution (no class field),
// each material known by its row in the CONAI table and listed in table order; lines without
// a contribution are no material.
#include "documents/conai_materials.h"

#include <gtest/gtest.h>

#include "article_archive_fixture.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "storage/field_access.h"

using namespace documents;

namespace {

class ConaiMaterialsTest : public documents_testing::ArticleArchiveTest {
 protected:
  static void addLine(const QString& code, double quantity) {
    ARTC* node = NewDocumentLine();
    node->REC.CODART = code;
    node->REC.QTA1 = quantity;
    node->REC.PRZ = 10;
    node->REC.IVA3 = 22;
    AppendDocumentLine(node);
  }
};

TEST_F(ConaiMaterialsTest, LinesGroupedByContributionFollowTheTableRows) {
  LoadArticles({{"BARRA", "", "Barra acciaio", "22", "", "", "", "2", "0,018"},
                {"FUSTO", "", "Fusto plastica", "22", "", "", "", "1", "0,66"},
                {"SCAT", "", "Scatola cartone", "22", "", "", "", "0,5", "0,055"},
                {"VITI", "", "Viti sfuse", "22", "", "", "", "3"}});
  storage::RecArchivio& articles = *storage::ArticlesArchive();
  articles.DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(&articles, kArtOtherExpenses))].NFTAB =
      QStringLiteral("TabConai");
  ASSERT_TRUE(core::WriteTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("TabConai.tab")),
                                   {"0,055", "Carta", "0,660", "Plastica", "0,018", "Acciaio"}));
  Doc().CurrentDocKind = 1;
  DocHeader().DAA = 2026;
  DocParams().DocOtherExpensesMode = 2;
  addLine(QStringLiteral("BARRA"), 10);
  addLine(QStringLiteral("VITI"), 5);
  addLine(QStringLiteral("FUSTO"), 2);
  addLine(QStringLiteral("SCAT"), 4);
  addLine(QStringLiteral("BARRA"), 5);
  RecalculateDocumentTotals();

  struct Expected {
    int row;
    double contribution, weight;
  };
  const Expected expected[] = {{1, 0.055, 2}, {2, 0.66, 2}, {3, 0.018, 30}};
  DocumentConaiMaterials conai = ConaiMaterialsOf(Doc().CurrentDocLines, DocParams());
  const std::vector<ConaiMaterial>& materials = conai.Materials;
  ASSERT_EQ(materials.size(), std::size(expected));
  for (std::size_t i = 0; i < materials.size(); ++i) {
    EXPECT_EQ(materials[i].tableRow, expected[i].row) << i;
    EXPECT_NEAR(materials[i].unitContribution, expected[i].contribution, 1e-9) << i;
    EXPECT_NEAR(materials[i].weight, expected[i].weight, 1e-9) << i;
  }
  EXPECT_NEAR(DocHeader().SPEVARIE, 0.11 + 1.32 + 0.54, 1e-9);
  EXPECT_TRUE(core::ValueTables().CurrentTableFile.isEmpty());  // the table window's state is left alone

  // No party: no exemption of its own; CONAI off: no materials.
  EXPECT_EQ(GetConaiMaterialCount(conai, nullptr, nullptr), 3);
  EXPECT_FALSE(conai.ExemptionPerMaterial);
  EXPECT_EQ(GetConaiMaterialExemption(conai, 1), 0);
  DocParams().DocOtherExpensesMode = 1;
  RecalculateDocumentTotals();
  EXPECT_TRUE(ConaiMaterialsOf(Doc().CurrentDocLines, DocParams()).Materials.empty());
}

}  // namespace
