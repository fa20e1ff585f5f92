// The CONAI materials of a document's lines: lines grouped by contribution (no class field),
// each material known by its row in the CONAI table and listed in table order; lines without
// a contribution are no material. A line's CONAI is what it keeps, its article's only for a line
// that keeps none.
#include "documents/conai_materials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "article_archive_fixture.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "documents/line_packing.h"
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
  // The CONAI field's table (contributions and materials) and an invoice that charges CONAI on
  // weight.
  static void chargeConaiOnWeight(const QStringList& table) {
    storage::RecArchivio& articles = *storage::ArticlesArchive();
    articles.DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(&articles, kArtOtherExpenses))].NFTAB =
        QStringLiteral("TabConai");
    ASSERT_TRUE(
        core::WriteTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("TabConai.tab")), table));
    Doc().CurrentDocKind = 1;
    DocHeader().DAA = 2026;
    DocParams().DocOtherExpensesMode = 2;
  }
};

TEST_F(ConaiMaterialsTest, LinesGroupedByContributionFollowTheTableRows) {
  LoadArticles({{"BARRA", "", "Barra acciaio", "22", "", "", "", "2", "0,018"},
                {"FUSTO", "", "Fusto plastica", "22", "", "", "", "1", "0,66"},
                {"SCAT", "", "Scatola cartone", "22", "", "", "", "0,5", "0,055"},
                {"VITI", "", "Viti sfuse", "22", "", "", "", "3"}});
  ASSERT_NO_FATAL_FAILURE(chargeConaiOnWeight({"0,055", "Carta", "0,660", "Plastica", "0,018", "Acciaio"}));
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

// The lines of the current document as its file holds them, each read back from its packed
// record; with the CONAI they keep, or, as a document written before lines kept it, with none.
std::deque<ARTC> LinesAsStored(bool keepConai) {
  std::deque<ARTC> lines;
  for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) {
    lines.emplace_back();
    lines.back().REC = UnpackDocumentLine(PackDocumentLine(p->REC));
    if (!keepConai) lines.back().REC.Conai = {};
    if (lines.size() > 1) lines[lines.size() - 2].Pasucc = &lines.back();
  }
  return lines;
}

struct Material {
  int row;
  double contribution, weight;
  bool operator==(const Material&) const = default;
};
std::vector<Material> MaterialsOf(const std::deque<ARTC>& lines) {
  std::vector<Material> found;
  for (const ConaiMaterial& m : ConaiMaterialsOf(&lines.front(), DocParams()).Materials)
    found.push_back({m.tableRow, std::round(m.unitContribution * 1e6) / 1e6, std::round(m.weight * 1e6) / 1e6});
  return found;
}

// A saved document keeps its lines' CONAI: once the boxes' article is deleted and the drums'
// contribution changed, its materials and its totals are those it was written with; a document
// written before lines kept their CONAI takes it from today's archive.
TEST_F(ConaiMaterialsTest, ASavedDocumentKeepsItsMaterialsOnceItsArticlesChange) {
  LoadArticles({{"SCAT", "", "Scatola cartone", "22", "", "", "", "0,5", "0,055"},
                {"FUSTO", "", "Fusto plastica", "22", "", "", "", "1", "0,66"}});
  const QStringList table{"0,055", "Carta", "0,660", "Plastica", "0,110", "Plastica leggera"};
  ASSERT_NO_FATAL_FAILURE(chargeConaiOnWeight(table));
  addLine(QStringLiteral("SCAT"), 4);
  addLine(QStringLiteral("FUSTO"), 2);
  RecalculateDocumentTotals();
  EXPECT_NEAR(DocHeader().SPEVARIE, 0.11 + 1.32, 1e-9);
  const std::deque<ARTC> saved = LinesAsStored(true);
  const std::vector<Material> written{{1, 0.055, 2}, {2, 0.66, 2}};
  EXPECT_EQ(MaterialsOf(saved), written);

  LoadArticles({{"FUSTO", "", "Fusto plastica", "22", "", "", "", "1", "0,11"}});
  ASSERT_NO_FATAL_FAILURE(chargeConaiOnWeight(table));
  EXPECT_EQ(MaterialsOf(saved), written);
  EXPECT_EQ(MaterialsOf(LinesAsStored(false)), std::vector<Material>({{3, 0.11, 2}}));

  // Totalled again, the saved document counts both as kept.
  FreeDocumentLines();
  for (const ARTC& line : saved) {
    ARTC* node = NewDocumentLine();
    node->REC = line.REC;
    AppendDocumentLine(node);
  }
  RecalculateDocumentTotals();
  EXPECT_NEAR(DocHeader().SPEVARIE, 0.11 + 1.32, 1e-9);
  EXPECT_EQ(MaterialsOf(LinesAsStored(true)), written);
}

}  // namespace
