// The header editor's fields written back into the header and read again: the year rule,
// contributions, withholding, invoice timing, and the exit code of a closed window.
#include "entry/header_fields.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "entry/header_editor.h"
#include "header_fixture.h"

namespace {

using entry_testing::HeaderTest;

// The tests go through the field structure without a window: HeaderToFields reads the shared
// header into it, FieldsToHeader writes it back, and RefreshHeaderRules recomputes captions, hints
// and locks from it.
class HeaderFieldsTest : public HeaderTest {
 protected:
  // The fields of a fresh invoice of client 1 as the form shows them.
  entry::HeaderFields freshFields() {
    // This wipes the shared header, so a test that needs other header values must set them after
    // calling freshFields().
    documents::ClearDocumentHeader();
    documents::DocHeader().DestFattNom1 = QStringLiteral("Ferramenta Rossi S.r.l.");
    documents::DocHeader().PartitaIva = QStringLiteral("01234560371");
    documents::DocHeader().DAA = 2026;
    // The result is a separate set of values: changing it leaves the header alone until
    // FieldsToHeader is called.
    return entry::HeaderToFields(false, {});
  }
};

TEST_F(HeaderFieldsTest, DateOutsideTheYearMovesIntoItAnd29FebruaryBecomes28) {
  entry::HeaderFields f = freshFields();
  // 29/02/2028 is a real date because 2028 is a leap year. Moved into 2026 it has no counterpart,
  // so the day has to drop to 28 as well.
  f.day = 29;
  f.month = 2;
  f.year = 2028;
  entry::FieldsToHeader(f, true, true);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.DGG, 28);
  EXPECT_EQ(h.DMM, 2);
  EXPECT_EQ(h.DAA, 2026);
  EXPECT_EQ(f.day, 28);  // the picker follows
  // One box covers the whole correction and names both the date entered and the date that replaces
  // it.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0],
            QStringLiteral("Attenzione! La data del documento (29/02/2028) non rientra nell’anno contabile attivo "
                           "(2026). La data del documento verrà sostituita con la data: 28/02/2026"));
  // Without the warning the date still moves, silently; a date of the year stays.
  port.clear();
  // 15/03/2025 exists in 2026 too, so only the year changes and the day stays 15. The messages
  // were cleared above, so an empty list proves that this call was silent.
  f.day = 15, f.month = 3, f.year = 2025;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().DAA, 2026);
  EXPECT_EQ(documents::DocHeader().DGG, 15);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(HeaderFieldsTest, EnasarcoContributionIsStoredNegativeAndShownPositive) {
  struct Case {
    int kindIndex;
    float stored;
  };
  // Index 2 with "5" is stored as kind 3 and -5, while indexes 0 and 1 keep +5. The list index is
  // always one less than the stored kind.
  for (const Case c : {Case{2, -5.0f}, Case{0, 5.0f}, Case{1, 5.0f}}) {
    // Adds the index to any failure message, since the three cases share the same checks.
    SCOPED_TRACE(c.kindIndex);
    entry::HeaderFields f = freshFields();
    f.contributions = QStringLiteral("5");
    f.contributionKind = c.kindIndex;
    entry::FieldsToHeader(f, true, false);
    EXPECT_EQ(documents::DocHeader().PercContrb3, c.stored);
    EXPECT_EQ(documents::DocHeader().TpContributi_123, c.kindIndex + 1);
    // Reading the header again closes the round trip: the minus sign is a storage matter and must
    // not reach the field.
    const entry::HeaderFields again = entry::HeaderToFields(false, {});
    EXPECT_EQ(again.contributions, QStringLiteral("5"));
    EXPECT_EQ(again.contributionKind, c.kindIndex);
  }
}

TEST_F(HeaderFieldsTest, HiddenWithholdingKeepsItsRateAndHiddenShareStoresZero) {
  entry::HeaderFields f = freshFields();
  // Set after freshFields(), which clears the header. The fields in f do not know these rates, so
  // a 20 found later can only be the header's own value left in place.
  documents::DocHeader().PercRitAcc = 20;
  documents::DocHeader().PercImpRit = 50;
  // The two hidden fields behave differently: the rate ignores the typed "4" and stays 20, while
  // the share drops from 50 to 0 and does not take the typed "30".
  f.withholdingVisible = false;
  f.withholdingShareVisible = false;
  f.withholding = QStringLiteral("4");
  f.withholdingShare = QStringLiteral("30");
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().PercRitAcc, 20.0f);
  EXPECT_EQ(documents::DocHeader().PercImpRit, 0.0f);
  // With the same texts now visible, both are written: 4 and 30.
  f.withholdingVisible = f.withholdingShareVisible = true;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().PercRitAcc, 4.0f);
  EXPECT_EQ(documents::DocHeader().PercImpRit, 30.0f);
}

TEST_F(HeaderFieldsTest, InvoiceTimingIsStoredByTheListShown) {
  // A sales invoice: two items, stored 10 deferred and 11 immediate.
  entry::HeaderFields f = freshFields();
  ASSERT_EQ(f.timingItems.size(), 2);
  // For the list of two items the stored value is the index plus 10, so index 0 gives 10 and index
  // 1 gives 11.
  f.timingIndex = 0;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().TipoDocForn2, 10);
  f.timingIndex = 1;
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().TipoDocForn2, 11);
  // A purchase invoice of the older encoding: four items, stored 0..3.
  use(5, 2026);
  documents::ClearDocumentHeader();
  // Set before the fields are read: the stored 1 must select the list of four items and come back
  // as index 1, with no 10 taken off.
  documents::DocHeader().TipoDocForn2 = 1;
  entry::HeaderFields p = entry::HeaderToFields(false, {});
  ASSERT_EQ(p.timingItems.size(), 4);
  EXPECT_EQ(p.timingIndex, 1);
  EXPECT_FALSE(p.kindLabelVisible);
  // In this list the index is stored unchanged, so each of the four positions is written and
  // compared with itself.
  for (int i = 0; i < 4; ++i) {
    p.timingIndex = i;
    entry::FieldsToHeader(p, true, false);
    EXPECT_EQ(documents::DocHeader().TipoDocForn2, i);
  }
  // No timing group (a quote): 11.
  use(4, 2026);
  entry::HeaderFields q = freshFields();
  EXPECT_FALSE(q.timingVisible);
  // With the group hidden there is no choice to store, and the header still gets a definite value,
  // 11.
  entry::FieldsToHeader(q, true, false);
  EXPECT_EQ(documents::DocHeader().TipoDocForn2, 11);
}

TEST_F(HeaderFieldsTest, UnreadableNumbersBecomeZeroAndAreReportedOnce) {
  entry::HeaderFields f = freshFields();
  f.transport = QStringLiteral("abc");
  // "x2" must give 0 and not 2: a text with a stray character is rejected whole, not read in part.
  // "12,50" below is valid, with a comma as the decimal separator.
  f.stampDuty = QStringLiteral("x2");
  f.otherExpenses = QStringLiteral("12,50");
  entry::FieldsToHeader(f, true, false);
  EXPECT_EQ(documents::DocHeader().TrasportoDoc, 0);
  EXPECT_EQ(documents::DocHeader().SPEBOLLI, 0);
  EXPECT_DOUBLE_EQ(documents::DocHeader().SPEVARIE, 12.5);
  // Two fields are wrong but one box is expected, so errors are gathered over the whole write and
  // reported at its end.
  const QStringList boxes = port.messageTexts();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(boxes[0].contains(QStringLiteral("nella testata doc")));
}

TEST_F(HeaderFieldsTest, StatusCaptionsAndEditabilityFollowTheKindAndTheUnlockBox) {
  documents::DocParams().DocTransferredEditMode = 1;
  entry::HeaderFields f = freshFields();
  EXPECT_EQ(f.unloadedCaption, QStringLiteral("Contabilizzata"));
  EXPECT_EQ(f.collectedCaption, QStringLiteral("Incassata"));
  EXPECT_TRUE(entry::HeaderEditor().DocumentEditable);
  // The status is changed in the editor state, not in the header or in f. RefreshHeaderRules has
  // to carry it into f.unloaded and derive the lock from it.
  entry::HeaderEditor().HeaderUnloadedValue = 3;
  entry::RefreshHeaderRules(f);
  EXPECT_TRUE(f.unloaded);
  EXPECT_FALSE(entry::HeaderEditor().DocumentEditable);
  EXPECT_FALSE(f.timingEnabled);
  // The status value stays 3; the unlock tick alone makes the document editable again.
  entry::HeaderEditor().UnlockTicked = true;
  entry::RefreshHeaderRules(f);
  EXPECT_TRUE(entry::HeaderEditor().DocumentEditable);
  // A transport document is locked also once transferred.
  use(2, 2026);
  // Set again because the kind has changed since the first assignment.
  documents::DocParams().DocTransferredEditMode = 1;
  // The whole state is replaced so that the unlock tick and the status 3 from the invoice part are
  // gone. A tick left on would keep the document editable and hide the lock tested here.
  entry::HeaderEditor() = entry::HeaderEditorState{};
  entry::HeaderFields d = freshFields();
  EXPECT_EQ(d.unloadedCaption, QStringLiteral("Scaricato"));
  // Here the tick is set in the fields, and the rules must react to it without a write to the
  // header.
  d.collected = true;
  entry::RefreshHeaderRules(d);
  EXPECT_FALSE(entry::HeaderEditor().DocumentEditable);
}

TEST_F(HeaderFieldsTest, HintsFollowTheKindTheCreditNoteAndTheDiscountOption) {
  struct Case {
    int kind;
    bool creditNote;
    const char* creditNoteHint;
    const char* electronicHint;
  };
  // The credit note tick alters only the electronic hint of kind 1. Kinds 2 and 6 share the return
  // wording but move goods in opposite directions: a return loads them for 2 and unloads them for
  // 6.
  const Case cases[] = {
      {1, false, "Se spuntata indica che il documento è una Nota di Credito",
       "Se spuntata indica che il documento è una Fattura Elettronica per PA o B2B o B2C"},
      {1, true, "Se spuntata indica che il documento è una Nota di Credito",
       "Se spuntata indica che il documento è un documento Elettronico"},
      {2, false, "Se spuntata indica che il documento è un DdT di Reso (Carica la merce)",
       "Se spuntata indica che il documento potrà diventare una Fattura Elettronica"},
      {6, false, "Se spuntata indica che il documento è un DdT di Reso (Scarica la merce)",
       "Se spuntata indica che il documento potrà diventare una Fattura Elettronica"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The kind is chosen before the fields are read, because captions and hints depend on it.
    use(c.kind, 2026);
    entry::HeaderFields f = freshFields();
    f.creditNote = c.creditNote;
    // The tick was changed after the fields were read, so the hints in f are out of date until
    // this call.
    entry::RefreshHeaderRules(f);
    // The expected texts contain accented letters, so the bytes are converted as UTF-8.
    EXPECT_EQ(f.creditNoteHint, QString::fromUtf8(c.creditNoteHint));
    EXPECT_EQ(f.electronicHint, QString::fromUtf8(c.electronicHint));
  }
  // The box reads the return name; a ticked return transport document says which way the goods go.
  const struct {
    // Kind 1 keeps its caption whether ticked or not; for kinds 2 and 6 the direction of the goods
    // is added only when the box is ticked.
    int kind;
    bool creditNote;
    const char* caption;
  } captions[] = {{1, false, "Nota di Credito"},
                  {1, true, "Nota di Credito"},
                  {2, false, "DdT di Reso"},
                  {2, true, "DdT di Reso (Carica la merce)"},
                  {6, true, "DdT di Reso (Scarica la merce)"}};
  for (const auto& c : captions) {
    SCOPED_TRACE(c.caption);
    use(c.kind, 2026);
    entry::HeaderFields f = freshFields();
    f.creditNote = c.creditNote;
    entry::RefreshHeaderRules(f);
    EXPECT_EQ(f.creditNoteCaption, QString::fromUtf8(c.caption));
  }
  // Switched on after the loops, so the hints checked there are those without the discount option.
  core::SystemData().AddHeaderDiscountsToLines = true;
  entry::HeaderFields f = freshFields();
  entry::RefreshHeaderRules(f);
  EXPECT_TRUE(f.discountWarning);
  EXPECT_EQ(f.discountHint, QStringLiteral("Attenzione. Lo sconto in % viene aggiunto a quello del dettaglio"));
  // This text is built from the party name passed in and needs neither fields nor a header.
  EXPECT_EQ(entry::PartyHintsOf(QStringLiteral("Fornitore")).change,
            QStringLiteral("Consente di cambiare il Fornitore Destinatario del documento"));
}

TEST_F(HeaderFieldsTest, NewHeaderTakesTheWorkingDateAndClearsTheFlags) {
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The flags start with values other than zero, so the zeros expected below can only come from
  // PrepareNewHeader.
  h.StampatoDoc3 = 5;
  h.ScaricatoMag = 2;
  h.TrasfIncass = true;
  h.ImpIncasso = 100;
  entry::HeaderEditor().HeaderPrintedValue = 5;
  // The new header takes its number from here, and 17 must appear in both NumDoc and NUM_FATT.
  documents::Doc().CurrentDocNumber = 17;
  entry::PrepareNewHeader(true);
  EXPECT_EQ(h.NumDoc, 17);
  // The test gives the header no date, so 12/12/2026 must come from the working date.
  EXPECT_EQ(h.DGG, 12);
  EXPECT_EQ(h.DMM, 12);
  EXPECT_EQ(h.DAA, 2026);
  EXPECT_EQ(h.CpA, 2026);
  EXPECT_EQ(h.StampatoDoc3, 0);
  EXPECT_EQ(h.ScaricatoMag, 0);
  EXPECT_FALSE(h.TrasfIncass);
  EXPECT_EQ(h.ImpIncasso, 0);
  // The editor keeps its own copy of the printed value. It has to be reset with the header's, or
  // the old 5 would outlive the document it belonged to.
  EXPECT_EQ(entry::HeaderEditor().HeaderPrintedValue, 0);
  EXPECT_EQ(h.NUM_FATT, 17);
}

TEST_F(HeaderFieldsTest, WithoutAWindowTheEditorClosesWithMinusTen) {
  int mode = 5;
  // The mode is passed by reference and doubles as the result: it comes back with its sign
  // reversed, 5 becoming -5, while the exit code is kept in the editor state.
  entry::ShowHeaderEditor(mode);
  EXPECT_EQ(mode, -5);
  EXPECT_EQ(entry::HeaderEditor().HeaderExitCode, entry::kHeaderClose);
}

TEST_F(HeaderFieldsTest, HolidaysAndSundaysAreRed) {
  // 25 December 2026 is a Friday, so it is red as a holiday and not as a Sunday. The 14th, a plain
  // Monday, is the counterexample.
  EXPECT_TRUE(entry::IsHolidayDate(25, 12, 2026));
  EXPECT_TRUE(entry::IsHolidayDate(13, 12, 2026));  // a Sunday
  EXPECT_FALSE(entry::IsHolidayDate(14, 12, 2026));
}

}  // namespace

namespace {

class AdditionalDataTest : public entry_testing::HeaderTest {
 protected:
  // Questions 2, 5, 7 used (in that order), the others blank.
  void SetUp() override {
    // The base fixture goes first, so that what it prepares is in place before the questions are
    // changed.
    HeaderTest::SetUp();
    documents::DocumentParameters& p = documents::DocParams();
    p.DocParamQuestions[2] = QStringLiteral("Porto");
    p.DocParamQuestions[5] = QStringLiteral("Vettore");
    p.DocParamQuestions[7] = QStringLiteral("Aspetto dei beni");
    documents::ClearDocumentHeader();
    // The header carries its own copy of the question texts. It is filled after the clear above,
    // which would otherwise remove it.
    for (int q : {2, 5, 7}) documents::DocHeader().DOMANDE3[q] = p.DocParamQuestions[q];
    // Only question 5 is answered; 2 and 7 stay empty, and the warning test relies on that.
    documents::DocHeader().RISPOSTE3[5] = QStringLiteral("BRT");
  }
};

TEST_F(AdditionalDataTest, RowsFollowTheUsedQuestionsAndGoBack) {
  std::vector<entry::AdditionalRow> rows = entry::FillAdditionalRows();
  ASSERT_EQ(rows.size(), 3u);
  // Row positions and question numbers differ: rows 0, 1 and 2 stand for questions 2, 5 and 7, and
  // each row remembers its own number for the way back.
  EXPECT_EQ(rows[1].question, 5);
  EXPECT_EQ(rows[1].answer, QStringLiteral("BRT"));
  // The blanks and the tab around the word must be gone once the answer is in the header.
  rows[2].answer = QStringLiteral("  Scatole\t");
  entry::AdditionalRowsToHeader(rows, true);
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[7], QStringLiteral("Scatole"));
  rows[2].answer = QStringLiteral("Sfuso");
  entry::AdditionalRowsToHeader(rows, false);  // hidden group: answers stay
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[7], QStringLiteral("Scatole"));
  // Copy and paste of all answers.
  const QString copied = entry::JoinAdditionalAnswers(rows);
  // Every answer is followed by a bar, and the empty first row leaves the leading one. The text
  // comes from the rows, hence "Sfuso" and not the "Scatole" still in the header.
  EXPECT_EQ(copied, QStringLiteral("|BRT|Sfuso|"));
  std::vector<entry::AdditionalRow> other = rows;
  // The text has a single filled part, so row 0 takes "Franco" and the rows without a part are
  // emptied: "Sfuso" in the last row disappears.
  entry::SetAdditionalAnswers(other, QStringLiteral("Franco|"));
  EXPECT_EQ(other[0].answer, QStringLiteral("Franco"));
  EXPECT_EQ(other[2].answer, QString());
}

// A stored document's rows (the e-invoice window shown on it) come from its header and its kind's
// parameters; the session's header, parameters and question index are not read or changed.
TEST_F(AdditionalDataTest, AStoredDocumentsRowsFollowItsOwnHeaderAndParameters) {
  // A copy, so dropping question 5 and adding 9 leaves the session's parameters as they were. The
  // used questions become 2, 7 and 9.
  documents::DocumentParameters kind = documents::DocParams();
  kind.DocParamQuestions[5].clear();
  kind.DocParamQuestions[9] = QStringLiteral("Causale");
  documents::Rec_TestFatt2v stored;
  // Only question 9 is written into this header. Questions 2 and 7 stand in the parameters alone
  // and must still get their rows.
  stored.DOMANDE3[9] = QStringLiteral("Causale");
  stored.RISPOSTE3[9] = QStringLiteral("Reso");
  stored.RISPOSTE3[2] = QStringLiteral("Franco");
  // Copied by value; a reference would compare the session's header with itself and could not show
  // a change.
  const documents::Rec_TestFatt2v session = documents::DocHeader();
  const std::vector<entry::AdditionalRow> rows = entry::FillAdditionalRowsOf(stored, kind, storage::ClientsArchive());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(QList<int>({rows[0].question, rows[1].question, rows[2].question}), QList<int>({2, 7, 9}));
  EXPECT_EQ(rows[0].answer, QStringLiteral("Franco"));
  EXPECT_EQ(rows[2].answer, QStringLiteral("Reso"));
  EXPECT_TRUE(documents::DocHeader() == session);
  EXPECT_EQ(documents::DocParams().DocParamQuestions[5], QStringLiteral("Vettore"));
  // Asked last, so that a question index replaced by the call above would show up here.
  EXPECT_EQ(entry::FillAdditionalRows().size(), 3u) << "the session's own rows: 2, 5, 7";
}

TEST_F(AdditionalDataTest, ATableValueSpreadsOverTheRowsBelow) {
  std::vector<entry::AdditionalRow> rows(5);
  rows[4].answer = QStringLiteral("kept");
  // The value is split at the bars and its parts go to rows 1, 2 and 3. The blank middle part
  // writes nothing to row 2, and row 4 lies past the last part.
  entry::SpreadTableValue(rows, 1, QStringLiteral("Mario Rossi| |Via Roma 1"));
  EXPECT_EQ(rows[1].answer, QStringLiteral("Mario Rossi"));
  EXPECT_EQ(rows[2].answer, QString());  // an empty part leaves the row
  EXPECT_EQ(rows[3].answer, QStringLiteral("Via Roma 1"));
  EXPECT_EQ(rows[4].answer, QStringLiteral("kept"));
  // Counted from -1, "Rossi" would fall on row 0. The unchanged rows show that the whole value is
  // refused, not just the part before the first row.
  entry::SpreadTableValue(rows, -1, QStringLiteral("Fuori|Rossi"));
  EXPECT_EQ(entry::JoinAdditionalAnswers(rows), QStringLiteral("|Mario Rossi||Via Roma 1|kept|"))
      << "a row before the first writes nothing";
}

TEST_F(AdditionalDataTest, EmptyAnswersMarkedToWarnGiveOneWarning) {
  documents::DocParams().DocParamWarnIfEmpty[2] = true;
  std::vector<entry::AdditionalRow> rows = entry::FillAdditionalRows();
  // Only question 2 is marked so far, so the text uses the singular and names "Porto" alone
  // although "Aspetto dei beni" is empty too.
  entry::CheckAdditionalDataDefined(rows, true);
  // The mark is set after the rows were built and still counts, because it is looked up at the
  // time of the check. The second call then names both fields in one box with the plural wording.
  documents::DocParams().DocParamWarnIfEmpty[7] = true;
  entry::CheckAdditionalDataDefined(rows, true);
  entry::CheckAdditionalDataDefined(rows, false);  // hidden group: nothing
  const QStringList boxes = port.messageTexts();
  // Three calls and two boxes: the call for the hidden group adds none.
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[0].contains(QStringLiteral("Il campo \"Porto\"  non risulta definito")));
  EXPECT_TRUE(boxes[1].contains(QStringLiteral("I campi \"Porto\" \"Aspetto dei beni\"  non sono definiti")));
}

TEST_F(AdditionalDataTest, NoUsedQuestionHidesTheGroupAndElectronicDocumentsHideIt) {
  EXPECT_TRUE(entry::AdditionalGroupShown(false, false));
  EXPECT_FALSE(entry::AdditionalGroupShown(true, false));  // an electronic invoice
  EXPECT_TRUE(entry::AdditionalGroupShown(true, true));    // "Visualizza dati aggiuntivi"
  // Cleared in the parameters only; the header still holds its question texts. The group must
  // disappear even with the box ticked, because there is no row to show.
  for (int q : {2, 5, 7}) documents::DocParams().DocParamQuestions[q].clear();
  EXPECT_FALSE(entry::AdditionalGroupShown(false, true));
}

TEST_F(AdditionalDataTest, TheKeyPhraseInTheFirstAnswerLocksTheStampDuty) {
  documents::DocumentParameters& p = documents::DocParams();
  p.DocAutoStampDuty = true;
  p.DocStampKeyPhrase = QStringLiteral("esente iva");
  // Question 2 is the first one used, so its answer is the one searched. The phrase is found in
  // the middle of the text and regardless of upper or lower case.
  documents::DocHeader().RISPOSTE3[2] = QStringLiteral("Operazione ESENTE IVA art. 10");
  entry::HeaderEditor().DocumentModified = true;
  struct Case {
    double perMille, fixed;
    bool locked;
    const char* shown;
  };
  // A fixed amount of 2 replaces the stored 5 and locks the field. A rate of 1.5 locks it too and
  // leaves it blank. Rates of 0.01 and 1000 have no effect: the field stays open and shows the
  // stored 5.
  const Case cases[] = {{0, 2, true, "2,00"}, {1.5, 0, true, ""}, {0.01, 0, false, "5,00"}, {1000, 0, false, "5,00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perMille);
    p.DocStampPerMille = c.perMille;
    p.DocStampExtraExpense = c.fixed;
    // Restored on each pass, so "5,00" means the stored amount was left alone and no case depends
    // on the one before.
    documents::DocHeader().SPEBOLLI = 5;
    const entry::HeaderFields f = entry::HeaderToFields(false, {});
    EXPECT_EQ(f.stampLocked, c.locked);
    EXPECT_EQ(f.stampDuty, QString::fromLatin1(c.shown));
  }
}

}  // namespace
