// The summaries of saved documents give the same figures on a fresh start as after another
// document was opened in the editor and closed unsaved (an invoice of 2026, a delivery note of
// 2018 of another kind): each takes a free sample's gift rule from its own document's year, an
// old header's CONAI fields and the amounts' labels from its own kind's parameters.
#include <gtest/gtest.h>

#include <functional>

#include "../documents/article_archive_fixture.h"
#include "core/system_data.h"
#include "documents/document_index.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "summaries/agent_commissions_summary.h"
#include "summaries/category_summary.h"
#include "summaries/document_summary.h"
#include "summaries/forms/summary_export_form.h"
#include "summaries/summary_export.h"
#include "summary_documents_fixture.h"
#include "support/shown_document.h"

namespace shown_document_summaries_test {

// The fixture's articles writer: an articles archive whose CONAI field makes CONAI on weight.
struct ConaiArticles : documents_testing::ArticleArchiveTest {
  using ArticleArchiveTest::LoadArticles;
};

class ShownDocumentSummariesTest : public SummaryDocumentsTest {
 protected:
  void SetUp() override {
    SummaryDocumentsTest::SetUp();
    core::SystemData().VatOnFreeGoods = true;  // the gift rule of the free sample, what this test is about
    ConaiArticles::LoadArticles({{"SC40", "", "Scatola cartone", "22", "", "", "", "0,5", "0,055"}});
    static constexpr testing_support::LayoutField kClientFields[] = {{"Ragione Sociale", 24},
                                                                     {"Esenzione CONAI in %", 6}};
    testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), kClientFields,
                                        {{QStringLiteral("Rossi Srl"), QStringLiteral("40")}}, 1, storage::AClienti7);
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
    // Invoices: CONAI on weight (no withholding: the summary shows the CONAI then), contributions to
    // INPS; delivery notes: neither, Enasarco.
    invoices = documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
    invoices.DocOtherExpensesMode = 2;
    invoices.DocManageWithholding = false;
    invoices.DocContributionKind = 1;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(invoices, invoices.DocParamFileName));
    ASSERT_TRUE(documents::IsConaiOnWeightEnabledOf(invoices));
    ASSERT_TRUE(documents::IsConaiExemptionEnabledOf(invoices));
    documents::DocumentParameters notes = documents::ReadDocumentParametersOf(2, 0, documents::NewLayouts::WriteToFile);
    notes.DocContributionKind = 2;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(notes, notes.DocParamFileName));
    // Invoice 1 of 2026: boxes and a free sample.
    saveDocument(1, QStringLiteral("Rossi Srl"),
                 {{"SC40", "Scatola cartone", 100, 1.2, 0.6}, {"SC40", "Scatola campione OMAGGIO", 2, 1.2, 0.6}},
                 [](documents::Rec_TestFatt2v& h) {
                   h.TOT_IMPONIBILE = 122.4;
                   h.SPEVARIE = 2.75;
                 });
    // Invoice 1 of 2018, its CONAI exemption kept in the contribution fields, as then.
    documents::Doc().CurrentDocYear = 2018;
    saveDocument(1, QStringLiteral("Rossi Srl"), {{"SC40", "Scatola cartone", 100, 1.2, 0.6}},
                 [](documents::Rec_TestFatt2v& h) {
                   h.DAA = 2018;
                   h.TOT_IMPONIBILE = 121.65;
                   h.SPEVARIE = 1.65;
                   h.PercContrb3 = 40;
                   h.PercRitAcc = 2.75;
                 });
    // Delivery note 1 of 2018.
    use(2);
    documents::Doc().CurrentDocYear = 2018;
    saveDocument(1, QStringLiteral("Rossi Srl"), {{"SC40", "Scatola cartone", 10, 1.2, 0.6}},
                 [](documents::Rec_TestFatt2v& h) { h.DAA = 2018; });
    freshSession = [] {
      EditAnotherDocument(1, 2026, 0, 9);
      documents::DocParams() = documents::DocumentParameters();
      documents::Labels() = {};
    };
    freshSession();
  }

  documents::DocumentParameters invoices;
  std::function<void()> freshSession;
};

struct Summary {
  const char* name;
  std::function<QByteArray()> write;
};

QByteArray RowsText(const QList<QStringList>& rows) {
  QStringList lines;
  for (const QStringList& row : rows) lines << row.join(QLatin1Char('|'));
  return lines.join(QLatin1Char('\n')).toUtf8();
}

TEST_F(ShownDocumentSummariesTest, EachSummaryGivesTheSameAfterAnotherDocumentWasShown) {
  const Summary summaries[] = {
      {"the category summary of the amounts",
       [this] {
         summaries::SummaryFilter f;
         f.YearFrom = f.YearTo = 2026;
         f.SeriesLetters = QStringLiteral("A");
         documents::DocumentIndexNode* list = summaries::BuildSummaryIndex(1, f);
         const summaries::CategoryTable table = summaries::BuildCategoryTableOf(1, invoices, list, 6, 0);
         documents::FreeDocumentIndexList(list);
         return RowsText(table.rows);
       }},
      {"the agent's commission on the lines' amounts",
       [this] {
         const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1}, invoices);
         EXPECT_TRUE(read) << read.failure.toStdString();
         if (!read) return QByteArray();
         summaries::CommissionSettings s;
         s.onlyLineAmounts = true;
         bool error = false;
         return QByteArray::number(summaries::LineBasedPercent(s, *read.document, 10, error), 'f', 6);
       }},
      {"the summary of the invoices of 2018 with their CONAI",
       [this] {
         summaries::DocumentSummaryState s;
         s.kind = 1;
         s.mode = summaries::SummaryMode::Summary;
         s.filter.YearFrom = s.filter.YearTo = 2018;
         s.filter.SeriesLetters = QStringLiteral("A");
         s.layout = summaries::SummaryLayoutOf(1, invoices, s.mode);
         summaries::GatherDocumentSummary(s);
         return RowsText(s.list.rows);
       }},
      {"the names of the export's fields",
       [] {
         summaries::TFormRiepExp form;
         form.prepare({1, 2026, 0}, {{1, 0, 2026}}, QStringLiteral("Riepilogo Fatture"));
         return RowsText(form.layout().tables[0]);
       }},
  };
  for (const Summary& summary : summaries) {
    SCOPED_TRACE(summary.name);
    freshSession();
    testing_support::ExpectSameAfterEachShown(
        [&] { return summary.write(); },
        {{"invoice 1 of 2026", {1, 2026, 0, 1}}, {"a delivery note of 2018", {2, 2018, 0, 1}}});
  }
}

// What the figures are: the free sample of 2026 is sold goods; the header of 2018 shows its CONAI
// exemption of 40 %; the export names the invoices' contributions "INPS".
TEST_F(ShownDocumentSummariesTest, TheFiguresAreThoseOfTheDocumentsOwnYearAndKind) {
  ASSERT_TRUE(testing_support::ShowDocumentInEditor({2, 2018, 0, 1}));
  const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1}, invoices);
  ASSERT_TRUE(read) << read.failure.toStdString();
  summaries::CommissionSettings settings;
  settings.onlyLineAmounts = true;
  bool error = false;
  // 10 % of the lines' 122.40 on a taxable amount of 122.40.
  EXPECT_NEAR(summaries::LineBasedPercent(settings, *read.document, 10, error), 10, 1e-9);

  summaries::DocumentSummaryState s;
  s.kind = 1;
  s.mode = summaries::SummaryMode::Summary;
  s.filter.YearFrom = s.filter.YearTo = 2018;
  s.filter.SeriesLetters = QStringLiteral("A");
  s.layout = summaries::SummaryLayoutOf(1, invoices, s.mode);
  summaries::GatherDocumentSummary(s);
  const int exempt = s.list.columnOf(summaries::SummaryColumn::ConaiExempt);
  ASSERT_GE(exempt, 0);
  ASSERT_FALSE(s.list.rows.isEmpty());
  EXPECT_EQ(s.list.rows.last().value(exempt), QStringLiteral("1,10"));  // 1.65 is 60 % of 2.75

  summaries::TFormRiepExp form;
  form.prepare({1, 2026, 0}, {{1, 0, 2026}}, QStringLiteral("Riepilogo Fatture"));
  EXPECT_EQ(form.layout().tables[0][25][summaries::kExpField], QStringLiteral("INPS %"));
}

}  // namespace shown_document_summaries_test
