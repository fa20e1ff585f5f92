// A supplier order made and saved as a value writes the files the editing session's save of the
// same new order wrote, and leaves the document the user is editing alone.
#include <QFileInfo>

#include "articles_summary_fixture.h"
#include "core/date_text.h"
#include "core/reference_date.h"
#include "documents/document_files.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "summaries/supplier_orders.h"
#include "support/folder_bytes.h"

using namespace summaries;

namespace {

using testing_support::FolderBytes;

// Rereads the folder on every call, so snapshots taken around a save can be compared. Entries are
// looked up by bare file name, without the folder path.
FolderBytes DocumentsFolderBytes() { return testing_support::ReadFolderBytes(documents::DocumentsFolderPath()); }

struct OrderLine {
  const char* code;
  double quantity, price;
};

// Each line's description is derived from its code, so "A" becomes "Articolo A". The lines are
// built once and handed to both ways of saving, so a difference in the files can't come from the
// input.
documents::DocumentLines LinesOf(std::initializer_list<OrderLine> lines) {
  documents::DocumentLines out;
  for (const OrderLine& l : lines) {
    documents::ARTC line;
    line.REC.CODART = QString::fromLatin1(l.code);
    line.REC.DSCR = QStringLiteral("Articolo ") + line.REC.CODART;
    line.REC.QTA1 = l.quantity;
    line.REC.PRZ = l.price;
    line.REC.IVA3 = 22;
    out.append(line);
  }
  return out;
}

class SupplierOrderSaveTest : public OrderingTest {
 protected:
  // The base set-up runs first, then the two suppliers are written. Every order below names one of
  // them, and saveInSession reads the found record directly, so a new test order needs its
  // supplier added here.
  void SetUp() override {
    OrderingTest::SetUp();
    writeSuppliers({QStringLiteral("Alfa Srl"), QStringLiteral("Beta Spa")});
  }
  // The order as the editing session made and saved it: the session's document, its numbering,
  // totals and save, the header filled from the supplier.
  static bool saveInSession(const QString& supplier, const QDate& date, const documents::DocumentLines& lines) {
    // The session calls below take no kind, so it has to be chosen before parameters are loaded or
    // a number is asked for.
    use(7);
    documents::LoadCurrentDocumentParameters();
    documents::ResetDocumentKey();
    documents::ClearDocumentHeader();
    if (!documents::GetNextDocumentNumber()) return false;
    storage::PArchivio suppliers = storage::SuppliersArchive();
    suppliers->PElemtr = storage::FindElementByMainName(suppliers, supplier);
    // The filling function works on a document value, so the session's reference and header are
    // copied into one and only the header is copied back.
    documents::Document filled;
    filled.ref = documents::CurrentDocumentRef();
    filled.header = documents::Doc().CurrentDocHeader;
    FillHeaderFromPartyOf(filled, suppliers, documents::DocParams());
    documents::Doc().CurrentDocHeader = filled.header;
    // A reference into the session's header, written only after the filled header was copied back.
    // Setting these fields earlier would let that copy overwrite them.
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NOMECLIFATT = suppliers->PElemtr->CodiceInt;
    h.NumDoc = documents::Doc().CurrentDocNumber;
    documents::AssignDefaultDocumentNumber();
    h.DGG = quint16(date.day());
    h.DMM = quint16(date.month());
    h.DAA = quint16(date.year());
    documents::FreeDocumentLines();
    // Only the REC part is copied, into nodes the session creates itself. The caller's list keeps
    // its own nodes and links and can be used again for the value save.
    for (const documents::ARTC* p = lines.first(); p; p = p->Pasucc) {
      documents::ARTC* node = documents::NewDocumentLine();
      node->REC = p->REC;
      documents::AppendDocumentLine(node);
    }
    // Key and totals come after the header and lines are complete and before the save that writes
    // them.
    documents::PrepareNewDocumentKey();
    documents::RecalculateDocumentTotals();
    if (!documents::SaveCurrentDocument(true)) return false;
    // Reached only when the save succeeded, so a failed order doesn't move the last number on.
    documents::UpdateLastDocumentNumber();
    documents::FreeDocumentLines();
    return true;
  }
};

TEST_F(SupplierOrderSaveTest, TheValueSaveWritesWhatTheSessionSaveWrote) {
  const QDate date(2026, 12, 12);
  // The orders differ in line count and use fractional amounts: 3 x 1.5 + 2.5 x 0.8 = 6.5 for the
  // first, 7 x 12.345 = 86.415 for the second, which doesn't fit two decimals.
  const struct {
    QString supplier;
    documents::DocumentLines lines;
  } orders[] = {{QStringLiteral("Alfa Srl"), LinesOf({{"A", 3, 1.5}, {"B", 2.5, 0.8}})},
                {QStringLiteral("Beta Spa"), LinesOf({{"B", 7, 12.345}})}};
  const FolderBytes before = DocumentsFolderBytes();
  for (const auto& o : orders) ASSERT_TRUE(saveInSession(o.supplier, date, o.lines));
  const FolderBytes bySession = DocumentsFolderBytes();
  // Without this check, two saves that both wrote nothing would compare equal and the test would
  // pass.
  for (const char* extension : {"KEY", "TST", "DTT", "NID", "DSV"})
    EXPECT_TRUE(bySession.contains(
        QFileInfo(documents::DocumentFileNameOf({7, 2026, 0, 0}, QString::fromLatin1(extension), false)).fileName()))
        << extension;
  // The value save must start from the same folder the session did. With the session's orders
  // still there, numbering and contents could not be expected to match.
  ASSERT_TRUE(testing_support::PutBackFolderBytes(documents::DocumentsFolderPath(), before));
  ASSERT_EQ(DocumentsFolderBytes(), before);

  QString numbers;
  // The same string goes through both calls and each adds its number, giving "1 - 2".
  for (const auto& o : orders) ASSERT_TRUE(CreateSupplierOrderOf(o.supplier, date, 0, o.lines, numbers));
  EXPECT_EQ(numbers, QStringLiteral("1 - 2"));
  const FolderBytes byValue = DocumentsFolderBytes();
  // Equal key lists catch a missing or extra file. The loop then compares contents under
  // EXPECT_TRUE, so a failure prints the file's name and not its bytes.
  EXPECT_EQ(byValue.keys(), bySession.keys());
  for (auto it = bySession.begin(); it != bySession.end(); ++it)
    EXPECT_TRUE(byValue.value(it.key()) == it.value()) << it.key().toStdString();
  // The files hold what was asked: the second order, its supplier, lines and totals.
  const documents::DocumentReadResult read = documents::ReadDocument({7, 2026, 0, 2});
  ASSERT_TRUE(read) << read.failure.toStdString();
  EXPECT_EQ(read.document->head().DestFattNom1.trimmed(), QStringLiteral("Beta Spa"));
  EXPECT_EQ(read.document->lines.count(), 1);
  EXPECT_GT(read.document->head().TOT_FATTURA, 0);
}

TEST_F(SupplierOrderSaveTest, TheEditedDocumentAndItsParametersAreLeftAlone) {
  // The user is entering a quote of another year and series, with its lines, not saved yet.
  const SessionDocument edited = EditAnotherDocument(4, 2025, 1, 7);
  documents::LoadCurrentDocumentParameters();
  // Its parameters differ from the orders' in what the header and the number read.
  documents::DocumentParameters& session = documents::DocParams();
  // These changes stay in memory and are never saved, so parameters read from the files don't
  // contain them.
  session.DocParamName = QStringLiteral("Preventivo in corso");
  session.DocManageWithholding = true;
  session.DocWithholdingPercent = 20;
  session.DocNumberAdjustment = 100;
  session.DocParamQuestions[1] = QStringLiteral("Rif.");
  // A copy, because session is a reference to the live parameters and would later be compared with
  // itself.
  const documents::DocumentParameters parameters = session;
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = QStringLiteral("Q");
  documents::AppendDocumentLine(line);
  QString numbers;
  ASSERT_TRUE(
      CreateSupplierOrderOf(QStringLiteral("Alfa Srl"), QDate(2026, 12, 12), 0, LinesOf({{"A", 3, 1.5}}), numbers));
  EXPECT_EQ(numbers, QStringLiteral("1"));
  EXPECT_TRUE(SessionDocument::now() == edited);
  // Compares the node's address, not just its content, so a list freed and rebuilt with equal
  // lines fails too. It asserts because the next checks read through the pointer.
  ASSERT_EQ(documents::Doc().CurrentDocLines, line);
  EXPECT_EQ(line->Pasucc, nullptr);
  EXPECT_EQ(line->REC.CODART, QStringLiteral("Q"));
  EXPECT_TRUE(documents::DocParams() == parameters);
  const documents::DocumentReadResult read = documents::ReadDocument({7, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();
  const documents::Rec_TestFatt2v& h = read.document->head();
  EXPECT_EQ(h.DestFattNom1.trimmed(), QStringLiteral("Alfa Srl"));
  // The order follows its own kind's parameters.
  const documents::DocumentParameters own = documents::ReadDocumentParametersOf(7, 0);
  EXPECT_EQ(h.NomeDoc, own.DocParamName);
  // Had the session's adjustment of 100 leaked in, order 1 would carry 101.
  EXPECT_EQ(h.NUM_FATT, 1 + own.DocNumberAdjustment);
  EXPECT_EQ(h.DOMANDE3[1], own.DocParamQuestions[1]);
  EXPECT_EQ(h.PercRitAcc, own.DocManageWithholding ? float(own.DocWithholdingPercent) : 0.f);
  EXPECT_EQ(h.SPEBOLLI, own.DocDefaultStampExpenses);
  ASSERT_EQ(read.document->lines.count(), 1);
  EXPECT_EQ(read.document->lines.first()->REC.CODART, QStringLiteral("A"));
}

TEST_F(SupplierOrderSaveTest, AnOrderTakesTheParametersOfItsOwnSeries) {
  // The supplier orders of series B have their own name; series A is the one last chosen.
  use(7);
  documents::SetCurrentSeriesIndex(1);
  documents::LoadCurrentDocumentParameters();
  documents::DocParams().DocParamName = QStringLiteral("Ordine serie B");
  // Saved to the file, since the order must find the series' name without the session's help.
  ASSERT_TRUE(documents::SaveDocumentParameters(documents::DocParams().DocParamFileName));
  // Only the index goes back; no load follows. An order of series 0 that took its name from the
  // session's loaded parameters could show up as "Ordine serie B".
  documents::SetCurrentSeriesIndex(0);
  QString numbers;
  // Each series numbers on its own, so both orders are read back below as number 1.
  for (const int series : {0, 1})
    ASSERT_TRUE(CreateSupplierOrderOf(QStringLiteral("Alfa Srl"), QDate(2026, 12, 12), series, LinesOf({{"A", 1, 1}}),
                                      numbers));
  for (const auto& [series, named] : {std::pair{0, false}, {1, true}}) {
    SCOPED_TRACE(series);
    const documents::DocumentReadResult read = documents::ReadDocument({7, 2026, series, 1});
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.document->head().NomeDoc == QStringLiteral("Ordine serie B"), named);
  }
  // Creating the order of series 1 must not change the series chosen in the session.
  EXPECT_EQ(documents::GetCurrentSeriesIndex(), 0);
}

TEST_F(SupplierOrderSaveTest, TheDefaultAnswersTakeTheNewOrdersKeys) {
  // Keys are replaced as the header is being filled: the date is still the day's, the printed
  // number not given yet, the question and the answers before it already there.
  use(7);
  documents::LoadCurrentDocumentParameters();
  documents::DocumentParameters& p = documents::DocParams();
  p.DocParamQuestions[1] = QStringLiteral("Rif.");
  p.DocParamAnswers[1] = QStringLiteral("[NUM PROG] del [data doc]");
  // [DDA01] gives question 1, "Rif.", and [RDA01] gives answer 1 with its own keys already
  // replaced. [RDA03] adds nothing visible, and the check trims the space left at the end.
  p.DocParamAnswers[2] = QStringLiteral("[DDA01] [RDA01] [RDA03]");
  ASSERT_TRUE(documents::SaveDocumentParameters(p.DocParamFileName));
  QString numbers;
  ASSERT_TRUE(
      CreateSupplierOrderOf(QStringLiteral("Alfa Srl"), QDate(2026, 11, 30), 0, LinesOf({{"A", 1, 1}}), numbers));
  const documents::DocumentReadResult read = documents::ReadDocument({7, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();
  // The saved header has the requested day, 30, while the answers below carry today's date, which
  // shows they were filled in before the order's date was set.
  EXPECT_EQ(read.document->head().DGG, 30);
  const QString today = core::DateText(core::TodayDay(), core::TodayMonth(), core::TodayYear());
  EXPECT_EQ(read.document->head().RISPOSTE3[1], QStringLiteral("1 del ") + today);
  EXPECT_EQ(read.document->head().RISPOSTE3[2].trimmed(), QStringLiteral("Rif. 1 del ") + today);
}

}  // namespace
