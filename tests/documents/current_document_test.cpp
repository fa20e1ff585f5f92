// The current document: new header, key of a first save and the line list.
#include "documents/current_document.h"

#include "documents/document_lines.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// The tests drive the shared document returned by Doc() rather than an object of their own, so
// each begins by clearing the header or by building lines through line().
class CurrentDocumentTest : public testing_support::DataFolderTest {
 protected:
  ARTC* line(const char* code, const char* description, double qty = 0) {
    ARTC* n = NewDocumentLine();
    n->REC.CODART = QString::fromLatin1(code);
    n->REC.DSCR = QString::fromLatin1(description);
    n->REC.QTA1 = qty;
    AppendDocumentLine(n);
    return n;
  }
  // Collects descriptions rather than article codes, because a text line has no code to be told
  // by. It walks forward from the head, so a wrong backward link or tail would not show here.
  QStringList codes() {
    QStringList out;
    for (ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) out << p->REC.DSCR;
    return out;
  }
};

TEST_F(CurrentDocumentTest, NewHeaderAndFirstSaveKey) {
  ClearDocumentHeader();
  const Rec_TestFatt2v& h = Doc().CurrentDocHeader.REC;
  EXPECT_EQ(h.Listino, 1);
  EXPECT_EQ(h.TipoDocForn2, 11);
  EXPECT_EQ(h.NOMECLIFATT, -1);
  EXPECT_EQ(h.DAA, 2026);
  EXPECT_EQ(Doc().CurrentDocHeader.Stato2, 'A');
  Doc().CurrentDocNumber = 8;
  Doc().CurrentDocHeader.REC.NUM_FATT = 5;
  PrepareNewDocumentKey();
  EXPECT_EQ(Doc().CurrentDocKey.NumDocu, 8);
  EXPECT_EQ(Doc().CurrentDocKey.NumFatt, 5);
  // The date packs into one sortable integer as day + 31 * month + 372 * year, where 372 is 12 *
  // 31. For 12 December 2026 that is 12 + 372 + 753672 = 754056.
  EXPECT_EQ(Doc().CurrentDocKey.DataDoc, 12 + 31 * 12 + 372 * 2026);
  EXPECT_EQ(Doc().CurrentDocKey.REC.NUMRECTEST, kNoRecord);
}

TEST_F(CurrentDocumentTest, CompetenceDate) {
  ClearDocumentHeader();
  Rec_TestFatt2v& h = Doc().CurrentDocHeader.REC;
  h.CpG = 31;
  h.CpM = 12;
  h.CpA = 2025;
  int d, m, y;
  GetDocumentCompetenceDate(d, m, y);
  EXPECT_EQ(m, 12);
  // A zero month means that no competence date is set: the year then comes back as 2026, although
  // CpA still holds 2025.
  h.CpM = 0;
  GetDocumentCompetenceDate(d, m, y);
  EXPECT_EQ(y, 2026);
}

TEST_F(CurrentDocumentTest, LineListEdges) {
  ARTC* only = line("A", "a");
  DeleteDocumentLine(only);
  EXPECT_EQ(Doc().CurrentDocLines, nullptr);
  EXPECT_EQ(Doc().CurrentDocLinesTail, nullptr);
  ARTC* n = NewDocumentLine();
  InsertLineBeforeLast(n);
  EXPECT_EQ(Doc().CurrentDocLines, n);
  ARTC* m = NewDocumentLine();
  // With a single line in the list the new node becomes the head and the old one stays the tail.
  InsertLineBeforeLast(m);
  EXPECT_EQ(Doc().CurrentDocLines, m);
  EXPECT_EQ(Doc().CurrentDocLinesTail, n);
  FreeDocumentLines();
  line("A", "code A", 2);
  line("", "text only");
  line("B", "code B", 3);
  line("C", " ");
  line(" pv.c.1", "special", 50);
  // Only 2 and 3 count: the 50 of the " pv.c.1" line is left out.
  EXPECT_DOUBLE_EQ(SumLineQuantities(), 5);
  ReorderDescriptiveLines(DescriptiveLineOrder::TextLinesFirst);
  // The line with code C and a blank description is gone after the reordering, while the coded
  // lines keep their relative order.
  EXPECT_EQ(codes(), (QStringList{"text only", "code A", "code B", "special"}));
}

}  // namespace
