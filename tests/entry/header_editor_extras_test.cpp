// The header editor's smaller tools: renamed charge captions stored when it closes, the work
// type and phase tables, the answer tables and the copy and paste of the additional data, the
// recipient's user category and note, and "Aggiorna Impegnato".
#include <gtest/gtest.h>

#include <QFile>

#include "core/custom_parameters.h"
#include "core/folder_checks.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "entry/document_recipient.h"
#include "entry/header_additional_data.h"
#include "entry/header_editor.h"
#include "entry/header_expense_captions.h"
#include "entry/header_fields.h"
#include "entry/header_work_phase.h"
#include "header_fixture.h"
#include "storage/element_list.h"

namespace {

// Confirms the given value (or cancels when none) and keeps every request.
class ChoosingTable : public core::ValueTableDialog {
 public:
  // A null string stands for a cancelled table; an empty but non-null one would count as a
  // confirmed choice.
  QString value;
  QList<core::ValueTableRequest> requests;
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    requests << request;
    if (value.isNull()) return {};
    // currentRow counts from 1, so it points at the only row returned, the one holding the value.
    return {.confirmed = true, .rows = {{value, QString()}}, .currentRow = 1};
  }
};

// Replaces the program's prompt and table windows with scripted ones: a test sets prompt.typed or
// table.value, calls the tool, then looks at the outcome and at the requests kept by the table.
class HeaderExtrasTest : public entry_testing::HeaderTest {
 protected:
  void SetUp() override {
    HeaderTest::SetUp();
    core::InstallSmallChooserDialogs(&prompt);
    core::InstallValueTableDialog(&table);
  }
  // The installed dialogs are members of this fixture, so their pointers are withdrawn before the
  // members are destroyed; a later test would otherwise reach a dead object.
  void TearDown() override {
    core::InstallSmallChooserDialogs(nullptr);
    core::InstallValueTableDialog(nullptr);
    HeaderTest::TearDown();
  }
  // A failed assertion in here leaves only this helper: the calling test goes on and then fails on
  // the missing descriptions.
  static void writeTable(const QString& name, const core::ValueTableRows& rows) {
    ASSERT_TRUE(core::WriteValueTableFile(core::ValueTableFilePath(name, false), rows));
  }
  // The state in memory is reset before loading, so the captions returned are those really stored
  // and not the ones just typed.
  static QString storedLabels(bool sales) {
    core::SharedCustomisation() = core::SharedCustomisationState{};
    core::LoadSharedCustomisationParameters();
    return sales ? core::SharedCustomisation().SalesDocAmountLabels
                 : core::SharedCustomisation().PurchaseDocAmountLabels;
  }
  entry_testing::TypingPrompt prompt;
  ChoosingTable table;
};

TEST_F(HeaderExtrasTest, RenamedChargeCaptionsAreStoredForTheirSideWhenTheEditorCloses) {
  documents::LoadExpenseLabels();
  prompt.typed = QStringLiteral("Porto");
  EXPECT_TRUE(entry::RenameExpenseCaption(entry::ExpenseCaption::Transport));
  prompt.typed = QStringLiteral("Esenz. CONAI");
  EXPECT_TRUE(entry::RenameExpenseCaption(entry::ExpenseCaption::ConaiExemption));
  EXPECT_EQ(entry::ExpenseCaptionText(entry::ExpenseCaption::ConaiExemption), QStringLiteral("Esenz. CONAI"));
  int mode = 0;
  entry::ShowHeaderEditor(mode);  // no window: closed at once, the captions stored
  EXPECT_FALSE(entry::ExpenseCaptions().Changed);
  // Five captions in a fixed order, each followed by a bar. Only the first was renamed among them:
  // the CONAI exemption's new caption is shown by the editor but has no place in this line.
  EXPECT_EQ(storedLabels(true), QStringLiteral("Porto|Spese Varie|Spese bolli|Ritenuta d'Acc.|Contributi|"));
  EXPECT_EQ(storedLabels(false), QString());
  documents::LoadExpenseLabels();
  EXPECT_EQ(documents::Labels().TransportLabel, QStringLiteral("Porto"));

  // The same name again changes nothing and writes nothing.
  ASSERT_TRUE(QFile::remove(pathOf(QStringLiteral("wiuMulti.dat"))));
  prompt.typed = QStringLiteral("Porto");
  EXPECT_FALSE(entry::RenameExpenseCaption(entry::ExpenseCaption::Transport));
  entry::ShowHeaderEditor(mode);
  // The file was deleted just before, so any write on closing would have brought it back.
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("wiuMulti.dat"))));

  // A purchase document renames the purchase captions.
  use(5, 2026);
  // The captions are loaded again for the new kind. The stored line checked below begins with
  // "Trasporto", so the "Porto" given to the sales side must not be carried over.
  documents::LoadExpenseLabels();
  prompt.typed = QStringLiteral("Nolo");
  EXPECT_TRUE(entry::RenameExpenseCaption(entry::ExpenseCaption::StampDuty));
  entry::ShowHeaderEditor(mode);
  EXPECT_EQ(storedLabels(false), QStringLiteral("Trasporto|Spese Varie|Nolo|Ritenuta d'Acc.|Contributi|"));
}

TEST_F(HeaderExtrasTest, WorkTypeAndPhaseComeFromTheirTablesAndAreDescribedByThem) {
  // The argument -1 names the table of the work types; a type's own number names the table of its
  // phases. Only type 1 gets a phase table here.
  writeTable(documents::GetWorkPhaseTableName(-1), {{"1", "Montaggio"}, {"2", "Verniciatura"}});
  writeTable(documents::GetWorkPhaseTableName(1), {{"3", "Collaudo"}});
  struct Case {
    const char *type, *phase;
    bool concluded;
    const char* label;
  };
  // The label is the type's description, then " - " and the phase's if both are found, then the
  // mark of the concluded phases. A number missing from its table adds nothing, and with no type
  // the mark keeps its leading blank.
  const Case cases[] = {{"1", "3", false, "Montaggio - Collaudo"},
                        {"1", "", true, "Montaggio <<< CONCLUSE >>>"},
                        {"2", "3", false, "Verniciatura"},  // type 2 has no phase table
                        {"9", "", false, ""},
                        {"", "", true, " <<< CONCLUSE >>>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(entry::WorkPhaseLabel(QString::fromLatin1(c.type), QString::fromLatin1(c.phase), c.concluded),
              QString::fromLatin1(c.label));
  }
  // The header shows the label in the phase modes.
  documents::DocParams().DocWorkPhases = 1;
  documents::ClearDocumentHeader();
  documents::DocHeader().PartitaIva = QStringLiteral("01234560371");
  documents::DocHeader().TipoLavDoc = 1;
  documents::DocHeader().NumFaseDoc = 3;
  EXPECT_EQ(entry::HeaderToFields(false, {}).workPhaseLabel, QStringLiteral("Montaggio - Collaudo"));

  // "Tipo" and "Fase" pick from the tables; a choice is held to 0..65025.
  QString type = QStringLiteral("1");
  // Above the upper limit, so the choice is brought down to 65025 rather than refused.
  table.value = QStringLiteral("70000");
  EXPECT_TRUE(entry::PickWorkType(type));
  EXPECT_EQ(type, QStringLiteral("65025"));
  ASSERT_EQ(table.requests.size(), 1);
  EXPECT_EQ(table.requests[0].title, QStringLiteral("Tipo di lavorazione del documento"));
  EXPECT_EQ(table.requests[0].columnTitle, QStringLiteral("Tipo di Lavorazione"));
  EXPECT_EQ(table.requests[0].initial, QStringLiteral("1"));
  QString phase;
  table.value = QStringLiteral("3");
  EXPECT_TRUE(entry::PickWorkPhase(QStringLiteral("1"), phase));
  EXPECT_EQ(phase, QStringLiteral("3"));
  // The title carries the description of the type passed in, looked up in the types' table: type 1
  // is "Montaggio".
  EXPECT_EQ(table.requests[1].title, QStringLiteral("Fasi di lavorazione del documento(Montaggio)"));
  EXPECT_EQ(table.requests[1].columnTitle, QStringLiteral("Numero Fase"));
  EXPECT_EQ(table.requests[1].tableName, documents::GetWorkPhaseTableName(1));
  table.value = QString();  // cancelled
  EXPECT_FALSE(entry::PickWorkPhase(QStringLiteral("1"), phase));
  EXPECT_EQ(phase, QStringLiteral("3"));
  // A typed text that is not a number stays as typed, after the message.
  EXPECT_EQ(entry::NormalizeWorkNumber(QStringLiteral("12a")), QStringLiteral("12a"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("dati numerici errati")));
  // Zero means no number: the blanks are cut and the field is left empty.
  EXPECT_EQ(entry::NormalizeWorkNumber(QStringLiteral(" 0 ")), QString());
}

TEST_F(HeaderExtrasTest, NumberEditsTakeTheirShapeAndVatRatesComeFromTheArticlesTable) {
  using entry::HeaderNumberKind;
  struct Case {
    HeaderNumberKind kind;
    const char *typed, *shown;
  };
  // Totals take two decimals after a comma, so "12,5" becomes "12,50", while a VAT rate of "22"
  // stays whole. Zero is shown as an empty field, and a text that is no number is left for the
  // user to correct.
  const Case cases[] = {{HeaderNumberKind::Totals, "12,5", "12,50"}, {HeaderNumberKind::Totals, "0", ""},
                        {HeaderNumberKind::Transport, "0", ""},      {HeaderNumberKind::Totals, "", ""},
                        {HeaderNumberKind::Totals, "abc", "abc"},    {HeaderNumberKind::VatRate, "22", "22"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(entry::NormalizeHeaderNumber(c.kind, QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown));
  }
  // Six cases but one message: neither the empty text nor the zeros count as errors. The size is
  // asserted because the next line takes the first message.
  ASSERT_EQ(port.messageTexts().size(), 1);  // "abc" only
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("dati numerici errati")));

  ASSERT_TRUE(core::CreateDefaultArchive(storage::AArticoli78, QStringLiteral("ARTICOLI")));
  storage::PArchivio articles = storage::ArticlesArchive();
  ASSERT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
  // The table to open is not fixed in the code: it is the one named by NFTAB in the articles' VAT
  // field. kArtVat is a predefined number, which has to be turned into the archive's own field
  // index first.
  articles->DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(articles, documents::kArtVat))].NFTAB =
      QStringLiteral("TabIva");
  QString rate = QStringLiteral("22");
  table.value = QStringLiteral("10");
  EXPECT_TRUE(entry::PickHeaderVatRate(rate));
  EXPECT_EQ(rate, QStringLiteral("10"));
  EXPECT_EQ(table.requests.last().tableName, QStringLiteral("TabIva"));
  // The table still confirms "10", which the rate already holds. The result tells whether the
  // value changed, not whether the user confirmed.
  EXPECT_FALSE(entry::PickHeaderVatRate(rate));  // the same rate again
}

class HeaderAnswersTest : public HeaderExtrasTest {
 protected:
  // The order matters: the header is cleared before the number and the questions are put in it,
  // and the rows are built last, from what the header then holds. Questions 2, 5 and 7 become rows
  // 0, 1 and 2.
  void SetUp() override {
    HeaderExtrasTest::SetUp();
    clients = writeClients();
    documents::DocumentParameters& p = documents::DocParams();
    p.DocParamQuestions[2] = QStringLiteral("Porto");
    p.DocParamQuestions[5] = QStringLiteral("Vettore");
    p.DocParamQuestions[7] = QStringLiteral("Aspetto dei beni");
    documents::ClearDocumentHeader();
    documents::Doc().CurrentDocNumber = 41;
    documents::SetDocumentNumberText(QStringLiteral("41"));
    for (int q : {2, 5, 7}) documents::DocHeader().DOMANDE3[q] = p.DocParamQuestions[q];
    rows = entry::FillAdditionalRows();
  }
  storage::PArchivio clients = nullptr;
  std::vector<entry::AdditionalRow> rows;
};

TEST_F(HeaderAnswersTest, AnswerTablesComeFromTheNamedFieldOrTheQuestion) {
  ASSERT_EQ(rows.size(), 3u);
  // Question 5's default names a field of the clients with a table: that table, titled by it.
  const int field = storage::GetPredefinedFieldNumber(clients, 27);
  clients->DatiCampi[std::size_t(field)].NFTAB = QStringLiteral("Vettori");
  const QString fieldName = clients->DatiCampi[std::size_t(field)].NomeCampo.trimmed();
  // A default answer written as a field name in square brackets points to that field of the
  // clients' archive. The name is trimmed first, so that no padding ends up inside the brackets.
  documents::DocParams().DocParamAnswers[5] = QLatin1Char('[') + fieldName + QLatin1Char(']');
  // The bars split one choice over the rows from the picked one down. Picked on row 1, the first
  // part goes there and the second to row 2, with [NUM DOC] replaced by 41; the third finds no row
  // left and is dropped.
  table.value = QStringLiteral("BRT S.p.A. | Doc. [NUM DOC] | scatole");
  EXPECT_TRUE(entry::PickAdditionalAnswer(rows, 1));
  EXPECT_EQ(table.requests.last().tableName, QStringLiteral("Vettori"));
  EXPECT_EQ(table.requests.last().title, fieldName);
  EXPECT_EQ(rows[1].answer, QStringLiteral("BRT S.p.A."));
  EXPECT_EQ(rows[2].answer, QStringLiteral("Doc. 41"));  // the variables filled
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);

  // Other questions: their own answer table, titled by the label or, without one, the number.
  entry::HeaderEditor().DocumentModified = false;
  table.value = QStringLiteral("Franco");
  EXPECT_TRUE(entry::PickAdditionalAnswer(rows, 0));
  // The table goes by the question's number, 2, and not by the row's index, 0.
  EXPECT_EQ(table.requests.last().tableName, documents::GetAnswerTableFileName(2));
  EXPECT_EQ(table.requests.last().title, QStringLiteral("Porto"));
  EXPECT_EQ(rows[0].answer, QStringLiteral("Franco"));
  rows[2].label.clear();
  EXPECT_TRUE(entry::PickAdditionalAnswer(rows, 2));
  EXPECT_EQ(table.requests.last().title, QStringLiteral("Domanda 07"));
  // The same value again or a cancelled table changes nothing.
  entry::HeaderEditor().DocumentModified = false;
  // The table still answers "Franco", which row 0 already holds, so the document must not be
  // marked as modified.
  EXPECT_FALSE(entry::PickAdditionalAnswer(rows, 0));
  table.value = QString();
  EXPECT_FALSE(entry::PickAdditionalAnswer(rows, 1));
  EXPECT_FALSE(entry::HeaderEditor().DocumentModified);

  // A default naming the deadline-code field opens the deadline table.
  core::SystemData().SinglePaymentDeadlineTable = false;
  const int deadline = storage::GetPredefinedFieldNumber(clients, 19);
  documents::DocParams().DocParamAnswers[7] =
      QLatin1Char('[') + clients->DatiCampi[std::size_t(deadline)].NomeCampo.trimmed() + QLatin1Char(']');
  table.value = QStringLiteral("302");
  EXPECT_TRUE(entry::PickAdditionalAnswer(rows, 2));
  // The deadline table is asked for with a flag of the request, where the other fields give a
  // table name.
  EXPECT_TRUE(table.requests.last().deadlineMode);
  EXPECT_EQ(rows[2].answer, QStringLiteral("302"));
}

// The answers go through a note in the exchange folder: another station (or this one after a
// restart) pastes them from the file alone.
TEST_F(HeaderAnswersTest, AnswersAreCopiedAndPastedThroughTheExchangeFoldersNote) {
  EXPECT_FALSE(entry::PasteAdditionalAnswers(rows));  // nothing copied yet
  rows[0].answer = QStringLiteral("Franco");
  rows[1].answer = QStringLiteral("BRT");
  entry::CopyAdditionalAnswers(rows);
  // The note's path is asked of the program, so the test removes and rewrites the very file that
  // the paste reads.
  const QString note = core::GetExchangeFolderFile(QStringLiteral("FormMfat1.tmp"));
  QStringList written;
  ASSERT_TRUE(core::ReadTextLines(note, written));
  ASSERT_EQ(written.size(), 1);
  ASSERT_TRUE(QFile::remove(note));
  EXPECT_FALSE(entry::PasteAdditionalAnswers(rows)) << "pasted from memory, not from the note";
  ASSERT_TRUE(core::WriteTextLines(note, written));  // as the other station left it
  std::vector<entry::AdditionalRow> other = entry::FillAdditionalRows();
  // Row 2 was empty when the answers were copied. Filling it here shows that the paste replaces
  // every row, and that an empty answer in the note clears what was typed.
  other[2].answer = QStringLiteral("Scatole");
  ASSERT_TRUE(entry::PasteAdditionalAnswers(other));
  EXPECT_EQ(other[0].answer, QStringLiteral("Franco"));
  EXPECT_EQ(other[1].answer, QStringLiteral("BRT"));
  EXPECT_EQ(other[2].answer, QString());
}

TEST_F(HeaderAnswersTest, RecipientGivesItsUserCategoryAndItsNoteForTheKind) {
  // CopyRecipientToHeader takes the recipient from the archive's current element, so it is set
  // before the first case.
  clients->PElemtr = storage::FindElementByCode(clients->PE, 1);
  const int notes = clients->DAT.NcNote;
  ASSERT_TRUE(storage::HasPredefinedField(clients, notes));
  // Changes the note inside the record's text. The field is set on a copy, which has to be put
  // back into the element to count.
  const auto setNote = [&](const QString& note) {
    QString text = clients->PElemtr->STR_ELEM.text();
    storage::SetPredefinedField(clients, text, note, notes);
    clients->PElemtr->STR_ELEM.setText(text);
  };
  struct Case {
    const char* note;
    bool userOption;
    int loggedUser;
    bool applies;
    int category3;
  };
  // The letter after # selects the kinds: F and a lowercase t apply to this document, D does not.
  // The category is the logged user's number, with 207 giving 7 just as 7 does; it is 0 when the
  // option is off or nobody is logged in.
  const Case cases[] = {{"#F consegnare al mattino", true, 7, true, 7},
                        {"#t vale per tutti", true, 207, true, 7},
                        {"#D solo ddt", false, 7, false, 0},
                        {"", true, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    setNote(QString::fromUtf8(c.note));
    core::SystemData().UserNumberInClientCode3 = c.userOption;
    core::Users().AccessControlOn = c.loggedUser > 0;
    core::Users().LoggedUserNumber = c.loggedUser;
    // Nothing is cleared between the cases, so each copy must also undo the one before: the third
    // has to turn the note off and bring the category from 7 back to 0.
    entry::CopyRecipientToHeader(clients, true);
    EXPECT_EQ(entry::HeaderEditor().PartyNoteApplies, c.applies);
    EXPECT_EQ(documents::DocHeader().CodCli3, c.category3);
  }
}

TEST_F(HeaderExtrasTest, UpdateCommittedIsOfferedForOrdersThatManageThem) {
  ASSERT_TRUE(core::CreateDefaultArchive(storage::AArticoli78, QStringLiteral("ARTICOLI")));
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  core::SystemData().ManageCommittedQuantity = true;
  use(3, 2026);
  documents::ClearDocumentHeader();
  entry::HeaderFields f = entry::HeaderToFields(false, {});
  EXPECT_TRUE(f.updateCommittedVisible);
  // Where it is offered, the box starts ticked: the update is done unless the user takes the tick
  // away.
  EXPECT_TRUE(f.updateCommitted);
  entry::FieldsToHeader(f, true, false);
  EXPECT_TRUE(entry::HeaderEditor().UpdateCommittedQuantities);
  f.updateCommitted = false;
  entry::FieldsToHeader(f, true, false);
  EXPECT_FALSE(entry::HeaderEditor().UpdateCommittedQuantities);
  // Not an order, or the option off: not offered.
  use(1, 2026);
  EXPECT_FALSE(entry::HeaderToFields(false, {}).updateCommittedVisible);
  use(3, 2026);
  core::SystemData().ManageCommittedQuantity = false;
  f = entry::HeaderToFields(false, {});
  EXPECT_FALSE(f.updateCommittedVisible);
  // A tick forced into a box that is not offered. FieldsToHeader must ignore it, or an order would
  // update the quantities with the option off.
  f.updateCommitted = true;
  entry::FieldsToHeader(f, true, false);
  EXPECT_FALSE(entry::HeaderEditor().UpdateCommittedQuantities);
}

}  // namespace
