/*
 * Checks the VAT routines against a small table file written by each test that needs one: code and
 * description lookup, labels, removal of VAT from an amount, the check on a document line's value,
 * and the table kept in memory during a scope. Lookups reach the file through the table name
 * stored in the articles' VAT field, so the fixture loads an article first and WriteVatTable sets
 * that name before writing. The file's lines go in pairs, a value and then its comment.
 */
#include "documents/vat_routines.h"

#include <gtest/gtest.h>

#include "article_archive_fixture.h"
#include "core/clock.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "storage/field_access.h"

using namespace documents;

namespace {

class VatRoutinesTest : public documents_testing::ArticleArchiveTest {
 protected:
  void SetUp() override {
    ArticleArchiveTest::SetUp();
    LoadArticles({{"A1", "", "Vite", "22"}});
  }

  // The articles' "IVA" field names the table "TabIva", written with these lines.
  void WriteVatTable(const QStringList& lines) {
    const int field = storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), kArtVat);
    // A failed ASSERT leaves only this helper, not the calling test; here it keeps a field number
    // of zero or less from being used as an index.
    ASSERT_GT(field, 0);
    storage::ArticlesArchive()->DatiCampi[std::size_t(field)].NFTAB = QStringLiteral("TabIva");
    ASSERT_TRUE(core::WriteTextLines(dataFolder() + QStringLiteral("TabIva.tab"), lines));
  }
};

TEST_F(VatRoutinesTest, CodeAndDescriptionFromTheTableComment) {
  // Text in square brackets becomes the code and is cut out of the description, while "//" and
  // what follows it are dropped. The last value, 10, has no comment line after it.
  WriteVatTable({QStringLiteral("22"), QStringLiteral("Aliquota ordinaria//nota interna"), QStringLiteral("-12"),
                 QStringLiteral("Non imponibile art. 8 [N3.1] esportazioni"), QStringLiteral("10")});
  struct Case {
    double vat;
    const char* code;
    const char* description;
    const char* codeLabel;
    const char* percentLabel;
  };
  // Cutting out [N3.1] leaves two spaces, and that code replaces -12 in the labels. 4 is absent
  // from the table but still gets labels. 222 is labelled 22, yet its description stays empty
  // instead of borrowing the one for 22.
  const Case cases[] = {
      {22, "", "Aliquota ordinaria", "22", "22%"},
      {-12, "N3.1", "Non imponibile art. 8  esportazioni", "N3.1", "N3.1%"},
      {10, "", "", "10", "10%"},
      {4, "", "", "4", "4%"},
      {222, "", "", "22", "22%"},
      {0, "", "", "0", "0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vat);
    QString code, description;
    GetVatTableEntry(c.vat, code, description);
    EXPECT_EQ(code, QString::fromUtf8(c.code));
    EXPECT_EQ(description, QString::fromUtf8(c.description));
    EXPECT_EQ(GetVatDescription(c.vat), QString::fromUtf8(c.description));
    EXPECT_EQ(FormatVatCodeLabel(c.vat), QString::fromUtf8(c.codeLabel));
    EXPECT_EQ(FormatVatPercentLabel(c.vat), QString::fromUtf8(c.percentLabel));
  }
  EXPECT_DOUBLE_EQ(GetVatRateFromTable(222), 22);
  double amount = 122;
  RemoveVatInPlaceIf(false, amount, 22);
  EXPECT_DOUBLE_EQ(amount, 122);
  // 122 / 1.22 = 100; the tolerance is there because 1.22 has no exact binary form.
  RemoveVatInPlaceIf(true, amount, 22);
  EXPECT_NEAR(amount, 100, 1e-9);
}

TEST_F(VatRoutinesTest, LineVatValuesMustBeInTheTable) {
  Doc().CurrentDocKind = 1;
  ARTC* line = NewDocumentLine();
  line->REC.DSCR = QStringLiteral("Vite");
  line->REC.IVA3 = 22;
  AppendDocumentLine(line);
  EXPECT_TRUE(CheckLineVatValuesInTable());  // no table: nothing to check
  WriteVatTable({QStringLiteral("22"), QStringLiteral("Ordinaria"), QStringLiteral("4"), QString()});
  EXPECT_TRUE(CheckLineVatValuesInTable());
  // The line is changed through the pointer already appended, and the check sees it: 5 is neither
  // 22 nor 4.
  line->REC.IVA3 = 5;
  // The warning names the menu path that exists ("&Tabelle/&Articoli/Aliquote IVA"), whatever the rules level.
  for (const int level : {0, 2}) {
    core::ReferenceDateGlobals().EInvoiceRulesLevel = level;
    port.clear();
    core::AdvanceClock(5000);  // the same warning is not shown twice within 3 seconds
    EXPECT_FALSE(CheckLineVatValuesInTable());
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts()[0].contains(
        QStringLiteral("Valore IVA [5] non presente nella Tabella IVA.\r\nAggiornare la Tabella tramite l'opzione "
                       "\"Tabelle > Articoli > Aliquote IVA\"")));
  }
}

TEST_F(VatRoutinesTest, ContributionTakenOffTheTotal) {
  Rec_TestFatt2v& h = Doc().CurrentDocHeader.REC;
  h.TotaleContrb = 4;
  h.PercContrb3 = -4;
  EXPECT_DOUBLE_EQ(GetContributionDeductedFromTotal(), 4);
  DocParams().DocManageWithholding = false;
  EXPECT_DOUBLE_EQ(GetContributionDeductedFromTotal(), 0);
  // Switched back on so that the next zero can come only from the positive percentage.
  DocParams().DocManageWithholding = true;
  h.PercContrb3 = 4;
  EXPECT_DOUBLE_EQ(GetContributionDeductedFromTotal(), 0);
  EXPECT_FALSE(ArePricesVatInclusiveForSide(true));
}

}  // namespace

// While a writer holds the table read once, a change of the file is not seen; afterwards it is.
TEST_F(VatRoutinesTest, TableReadOnceWhileAScopeLives) {
  WriteVatTable({QStringLiteral("22"), QStringLiteral("Aliquota ordinaria")});
  {
    const VatTableReadOnce outer;
    EXPECT_EQ(GetVatDescription(22), QStringLiteral("Aliquota ordinaria"));
    WriteVatTable({QStringLiteral("22"), QStringLiteral("Ordinaria nuova")});
    {
      const VatTableReadOnce inner;
      EXPECT_EQ(GetVatDescription(22), QStringLiteral("Aliquota ordinaria"));
    }
    // The end of the inner scope must not release the table that the outer one still holds.
    EXPECT_EQ(GetVatDescription(22), QStringLiteral("Aliquota ordinaria"));
  }
  EXPECT_EQ(GetVatDescription(22), QStringLiteral("Ordinaria nuova"));
}
