// The index of documents over years and series, its filters, the lines of the listed
// documents and the search of header texts, duplicates and the previous document of a party.
#include "documents/document_index.h"

#include "core/packed_date.h"
#include "document_store_fixture.h"
#include "documents/document_index_search.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"

using namespace documents;

namespace {

// These tests save small documents through the store fixture, build the index list from them with
// a filter, and check which nodes come out and in what order. The list then feeds the reading of
// lines, while the header search and the duplicate search are tried on the current header and on
// the stored files. Several tests first put an unsaved document into the session and compare it
// before and after, because reading other documents must not disturb the one being edited. Lists
// are rebuilt through the same pointer and freed at the end of the test.
class DocumentIndexTest : public DocumentStoreTest {
 protected:
  struct Listed {
    int series, year, number;
  };
  static QList<Listed> listed(const DocumentIndexNode* list) {
    QList<Listed> out;
    // Nodes are copied in chain order, so a test can check positions by index.
    for (; list; list = list->next) out.append({list->series, list->year, list->number});
    return out;
  }
  // The user is entering delivery note 4 of 2025, series F, not saved: the session holds it
  // while the index is built over other documents.
  void editAnotherDocument() {
    use(2, 2025, 5);
    Doc().CurrentDocNumber = 4;
    ClearDocumentHeader();
    Doc().CurrentDocHeader.REC.DestFattNom1 = QStringLiteral("In modifica Srl");
    setLines(2, QStringLiteral("EDIT"));
  }
  // The session's document: where it is, header, key and lines.
  struct Session {
    DocumentRef ref;
    FileRec_TestFatt2v header;
    FILEKEY_TESTFATT2f key;
    QList<Rec_DettFatt2v> lines;
    // The defaulted comparison goes through reference, header, key and line records, so a change
    // to any of them while other documents are read makes the snapshots differ.
    bool operator==(const Session&) const = default;
    static Session now() {
      const Document d = CurrentDocumentValue();
      return {d.ref, d.header, d.key, LineRecordsOf(d.lines)};
    }
  };
};

}  // namespace

TEST_F(DocumentIndexTest, ScansSeriesAndYearsNewestInFront) {
  for (int series : {0, 2})
    for (int year : {2023, 2024}) {
      use(1, year, series);
      ASSERT_TRUE(saveNew(1, 1));
      // The second document of each year and series belongs to party 9, which makes 8 documents in
      // all and 4 for that party.
      ASSERT_TRUE(saveNew(2, 1, 9));
    }
  editAnotherDocument();
  const Session edited = Session::now();
  DocumentIndexNode* list = nullptr;
  DocumentIndexFilter f;
  f.kind = 1;
  f.yearFrom = 2023;
  f.yearTo = 2024;
  // The letters pick series 0 and 2, the two that were filled.
  f.seriesLetters = QStringLiteral("AC");
  f.readHeaders = true;
  BuildDocumentIndexList(list, f);
  EXPECT_TRUE(Session::now() == edited);
  const QList<Listed> got = listed(list);
  ASSERT_EQ(got.size(), 8);
  // Scanned A/2023, A/2024, C/2023, C/2024: the last scanned is in front, oldest number first.
  EXPECT_EQ(got[0].series, 2);
  EXPECT_EQ(got[0].year, 2024);
  EXPECT_EQ(got[0].number, 1);
  EXPECT_EQ(got[1].number, 2);
  EXPECT_EQ(got[7].series, 0);
  EXPECT_EQ(got[7].year, 2023);
  EXPECT_EQ(got[7].number, 2);
  f.partyCode = 9;
  // Building into a list that still holds 8 nodes must replace them: the count is 4, not 12.
  BuildDocumentIndexList(list, f);
  EXPECT_EQ(CountDocumentIndexList(list), 4);
  FreeDocumentIndexList(list);
  // Freeing also resets the caller's pointer, so the list can't be used after it by mistake.
  EXPECT_EQ(list, nullptr);
}

TEST_F(DocumentIndexTest, FiltersByDateStateAndPlaceholders) {
  ASSERT_TRUE(saveNew(1, 1, 7, 1, 1, 2));
  ASSERT_TRUE(saveNew(4, 1, 7, 4, 10, 2));  // records 2 and 3 are placeholders
  // Document 4 is still current after its save. Only its header gets the value 2, so the two
  // printed filters keep one document each and the filter at index 1, for the bit of value 2,
  // keeps one.
  Doc().CurrentDocHeader.REC.StampatoDoc3 = 2;
  ASSERT_TRUE(SaveCurrentDocumentHeader());
  DocumentIndexNode* list = nullptr;
  struct Case {
    int from, to, printed, bit2;
    int count;
  };
  // Document 1 is dated 1 February and document 4 is dated 10 February. A range of 1 to 10 keeps
  // both, while starting on the 2nd drops document 1. The placeholders are not counted in any row.
  const Case cases[] = {
      {0, 99999999, 0, 0, 2},
      {core::PackDateKey(1, 2, 2026), core::PackDateKey(10, 2, 2026), 0, 0, 2},  // both ends included
      {core::PackDateKey(2, 2, 2026), core::PackDateKey(10, 2, 2026), 0, 0, 1},
      {0, 99999999, 1, 0, 1},
      {0, 99999999, 2, 0, 1},
      {0, 99999999, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    DocumentIndexFilter f;
    f.kind = 1;
    f.yearFrom = f.yearTo = 2026;
    f.dateFrom = c.from;
    f.dateTo = c.to;
    f.printedFilter = c.printed;
    f.outputBitFilters[1] = c.bit2;
    BuildDocumentIndexList(list, f);
    EXPECT_EQ(CountDocumentIndexList(list), c.count);
  }
  FreeDocumentIndexList(list);
}

TEST_F(DocumentIndexTest, LinesOfTheListedDocuments) {
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(saveNew(2, 3));
  // The flag goes on document 2, the one just saved and still current.
  Doc().CurrentDocHeader.REC.NotaCreditoOk = true;
  ASSERT_TRUE(SaveCurrentDocumentHeader());
  editAnotherDocument();
  const Session edited = Session::now();
  DocumentIndexNode* list = nullptr;
  DocumentIndexFilter f;
  f.kind = 1;
  f.yearFrom = f.yearTo = 2026;
  f.readHeaders = true;
  BuildDocumentIndexList(list, f);
  ASSERT_EQ(CountDocumentIndexList(list), 2);
  EXPECT_FALSE(list->creditNote);
  EXPECT_TRUE(list->next->creditNote);
  DocumentLines lines;
  EXPECT_EQ(AppendIndexListLines(list, f, lines.chain()), 0);
  ASSERT_EQ(lines.count(), 5);
  EXPECT_EQ(lines.first()->REC.CODART, QStringLiteral("D1-1"));  // series, year, then the list's order
  const ARTC* last = lines.last();
  EXPECT_EQ(last->REC.CODART, QStringLiteral("D2-3"));
  EXPECT_EQ(last->ecNdoc, 2);
  EXPECT_EQ(last->ecAnno, 2026);
  EXPECT_EQ(last->Importo3, 2.0);
  EXPECT_EQ(last->Peso3, 0.0);
  EXPECT_EQ(last->REC.QTA1, -3.0);  // a credit note's quantities are negated
  // A document left out (no first line record) gives no lines.
  list->firstLineRecord = kNoRecord;
  DocumentLines kept;
  AppendIndexListLines(list, f, kept.chain());
  EXPECT_EQ(kept.count(), 3);
  EXPECT_TRUE(Session::now() == edited);
  FreeDocumentIndexList(list);
}

TEST_F(DocumentIndexTest, HeaderSearch) {
  ClearDocumentHeader();
  Rec_TestFatt2v& h = Doc().CurrentDocHeader.REC;
  h.DestFattNom1 = QStringLiteral("Rossi Mario Srl");
  h.DestFattNom2 = QStringLiteral("Filiale Nord");
  h.RISPOSTE3[2] = QStringLiteral("Bartolini");
  h.StatoFE = 3;
  struct Case {
    const char* search;
    int codes;
    bool exactly;
    bool match;
  };
  // Plain search ignores case and accepts part of a name, while exact search wants the whole of
  // it. Parts split by a bar are tied to their order: ROSSI|NORD matches the two name lines,
  // NORD|ROSSI does not. No text set above contains CONSEGNATA, so that match comes from StatoFE.
  // A bar alone has only empty parts and matches.
  const Case cases[] = {
      {"ROSSI", 0, false, true},           {"ROSSI", 0, true, false},
      {"ROSSI MARIO SRL", 1, true, true},  {"ROSSI|NORD", 2001, false, true},
      {"NORD|ROSSI", 2001, false, false},  {"BARTOLINI", 0, false, false},
      {"< CAMPO VUOTO >", 3, false, true}, {"< CAMPO NON VUOTO >", 2, false, true},
      {"CONSEGNATA", 0, false, true},      {"|", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    DocumentSearch().SearchExactly = c.exactly;
    EXPECT_EQ(DocumentMatchesSearch(QString::fromUtf8(c.search), 0, c.codes), c.match);
  }
  DocumentSearch().SearchExactly = false;
  // The answer at RISPOSTE3[2], which the search above does not find, is found here with code 0 or
  // with its own code 16, but not with the neighbouring 15.
  EXPECT_TRUE(DocumentHeaderMatchesText(QStringLiteral("BARTOLINI"), 2, 0));
  EXPECT_TRUE(DocumentHeaderMatchesText(QStringLiteral("BARTOLINI"), 2, 16));
  EXPECT_FALSE(DocumentHeaderMatchesText(QStringLiteral("BARTOLINI"), 2, 15));
}

TEST(DuplicateCheckKeyTest, StoredNumbersKeepTheirMeaning) {
  // These numbers are kept in saved parameters, so renumbering the choices would change what
  // existing settings mean. Numbers outside 0 to 5 fall back to the default.
  const std::pair<int, DuplicateCheckKey> cases[] = {
      {0, DuplicateCheckKey::Default},     {1, DuplicateCheckKey::PartyNumberDate},
      {2, DuplicateCheckKey::PartyDate},   {3, DuplicateCheckKey::Party},
      {4, DuplicateCheckKey::CompanyName}, {5, DuplicateCheckKey::GoodsDestination},
      {6, DuplicateCheckKey::Default},  // the e-invoice file is never a stored choice
      {-1, DuplicateCheckKey::Default}};
  for (const auto& [number, key] : cases) EXPECT_EQ(DuplicateCheckKeyFromNumber(number), key) << number;
}

TEST_F(DocumentIndexTest, DuplicatesAndThePreviousDocumentOfAParty) {
  // Party 7 has document 1 of 1 February and document 3 of 5 February; party 8 has document 2 of 3
  // February.
  ASSERT_TRUE(saveNew(1, 1, 7, 1, 1, 2));
  ASSERT_TRUE(saveNew(2, 2, 8, 2, 3, 2));
  ASSERT_TRUE(saveNew(3, 1, 7, 3, 5, 2));
  DocParams().DocAlphanumericNumber = false;
  struct Case {
    int mode;
    int number;
    int day;
    int expected;
  };
  // Zero means no duplicate. Key 3 looks at the party alone and finds document 1 despite number 9
  // and day 9. Key 2 adds the date, so day 1 matches and day 2 does not. Key 1 also needs the
  // number, so number 2 on day 1 finds nothing.
  const Case cases[] = {{3, 9, 9, 1}, {2, 9, 1, 1}, {2, 9, 2, 0}, {1, 1, 1, 1}, {1, 2, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    DocParams().DocDuplicateCheckKey = c.mode;
    EXPECT_EQ(FindDuplicateDocumentIn(CurrentDocumentRef(), DocParams(), 7, 3, c.day, 2, 2026,
                                      QString::number(c.number), false, {}),
              c.expected);
    // The same search in the files given, by their kind's parameters, while the session's key is
    // another one (an import of that kind).
    DocumentParameters kindParams = DocParams();
    // The session's key is chosen to give another answer: for key 2 on day 2 the session's key 3
    // would find document 1, so the expected 0 shows that the parameters passed in decide.
    DocParams().DocDuplicateCheckKey = c.mode == 3 ? 1 : 3;
    EXPECT_EQ(FindDuplicateDocumentIn(CurrentDocumentRef(), kindParams, 7, 3, c.day, 2, 2026, QString::number(c.number),
                                      false, {}),
              c.expected);
  }
  DuplicateHeaderTexts names;
  // The name is found in spite of its outer spaces and lower case, and without party, number or
  // date.
  names.name1 = QStringLiteral(" rossi srl 8 ");
  DocParams().DocDuplicateCheckKey = 4;
  EXPECT_EQ(FindDuplicateDocumentIn(CurrentDocumentRef(), DocParams(), 0, 0, 0, 0, 0, {}, false, names), 2);
  // The search goes back from the given number: before document 3 party 7 has document 1, and
  // before document 2 party 8 has none, which gives 0.
  EXPECT_EQ(FindPreviousDocumentOfParty(7, 3), 1);
  EXPECT_EQ(FindPreviousDocumentOfParty(8, 2), 0);

  // The lines of the party's previous document, the rest of the current document unchanged.
  ASSERT_TRUE(open(3));
  // Moving the current number to 4 makes stored document 3 the previous one of its party. Only the
  // lines are then taken from it, so number and header stay as they were.
  Doc().CurrentDocNumber = 4;
  EXPECT_TRUE(LoadPreviousDocumentLinesOfParty());
  EXPECT_EQ(Doc().CurrentDocNumber, 4);
  EXPECT_EQ(Doc().CurrentDocHeader.REC.NUM_FATT, 3);
  ASSERT_EQ(CountDocumentLines(), 1);
  EXPECT_EQ(Doc().CurrentDocLines->REC.CODART, QStringLiteral("D3-1"));
}
