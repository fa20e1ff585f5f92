// The header editor's window: the clicks that reach its tools (charge and category captions,
// the names and answer tables, copy and paste of the additional data, the cash-book cards).
#include "entry/forms/header_editor_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/cash_book_windows.h"
#include "core/clock.h"
#include "core/forms/typed_date_edit.h"
#include "core/placeholder.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"
#include "entry/header_expense_captions.h"
#include "header_fixture.h"
#include "masters/analysis_categories.h"
#include "masters/master_form_state.h"
#include "masters/master_records.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "support/search_box_keys.h"
#include "support/typed_grid_cells.h"

namespace {

class NamingCategories : public masters::CategoryEditor {
 public:
  masters::CategoryEditorAnswer run(const masters::CategoryEditorRequest& request) override {
    lists << request.list;
    return {.confirmed = true,
            .caption = QStringLiteral("Zona"),
            .entries = {QStringLiteral("Nord"), QStringLiteral("Sud")}};
  }
  QList<int> lists;
};

class PickingTable : public core::ValueTableDialog {
 public:
  QString value;
  QStringList tables;
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    tables << request.tableName;
    return {.confirmed = true, .rows = {{value, QString()}}, .currentRow = 1};
  }
};

class HeaderEditorFormTest : public entry_testing::HeaderTest {
 protected:
  void SetUp() override {
    HeaderTest::SetUp();
    writeClients();
    documents::DocumentParameters& p = documents::DocParams();
    p.DocParamQuestions[1] = QStringLiteral("Porto");
    p.DocParamQuestions[2] = QStringLiteral("Vettore");
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.DestFattNom1 = QStringLiteral("Ferramenta Rossi S.r.l.");
    h.PartitaIva = QStringLiteral("01234560371");
    h.DAA = 2026, h.DMM = 12, h.DGG = 12;
    for (int q : {1, 2}) h.DOMANDE3[q] = p.DocParamQuestions[q];
    h.RISPOSTE3[1] = QStringLiteral("Franco");
    h.RISPOSTE3[2] = QStringLiteral("BRT");
    prompt.typed = QStringLiteral("Porto");
    core::InstallSmallChooserDialogs(&prompt);
    core::InstallValueTableDialog(&table);
    masters::InstallCategoryEditor(&categories);
  }
  void TearDown() override {
    form().hide();
    core::InstallSmallChooserDialogs(nullptr);
    core::InstallValueTableDialog(nullptr);
    masters::InstallCategoryEditor(nullptr);
    HeaderTest::TearDown();
  }
  static entry::TFormMfat1& form() { return entry::HeaderEditorForm(); }
  static void mouse(QWidget* target, QEvent::Type type) {
    QMouseEvent event(type, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
  static QString answer(int row) { return form().StringGrid1->item(row, 1)->text(); }
  // The window shown and the active one, as on the user's desktop, once the hiding of an earlier
  // showing has been seen: the keys typed then go where its focus is.
  static bool showActive() {
    QApplication::processEvents();
    form().setVisible(true);
    form().raise();
    form().activateWindow();
    QApplication::setActiveWindow(&form());
    return QTest::qWaitFor([] { return QApplication::activeWindow() == &form(); }, 2000);
  }
  // The document shown again unchanged, then its box `member` clicked as the user clicks it; a
  // box the document hides is shown first when `showHidden`, as for a document that offers it.
  static QCheckBox& clickBoxOfUnchangedDocument(QCheckBox* entry::TFormMfat1::*member, bool showHidden) {
    entry::HeaderEditor().DocumentModified = false;
    form().HeaderToForm(false);
    form().setVisible(true);
    QCheckBox& box = *(form().*member);
    if (showHidden) box.setVisible(true);
    EXPECT_FALSE(box.isHidden());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    return box;
  }
  entry_testing::TypingPrompt prompt;
  NamingCategories categories;
  PickingTable table;
};

TEST_F(HeaderEditorFormTest, CaptionsAnswerTheirClicks) {
  // The category editor wants the three main archives.
  writeParties(storage::AFornitori7, {});
  ASSERT_TRUE(core::CreateDefaultArchive(storage::AArticoli78, QStringLiteral("ARTICOLI")));
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  form().HeaderToForm(false);
  mouse(form().Label_Trasp, QEvent::MouseButtonDblClick);
  EXPECT_EQ(form().Label_Trasp->text(), QStringLiteral("Porto"));
  EXPECT_TRUE(entry::ExpenseCaptions().Changed);
  mouse(form().CategoryLabels[1], QEvent::MouseButtonRelease);
  EXPECT_EQ(categories.lists, QList<int>{1});
  EXPECT_EQ(form().CategoryLabels[1]->text(), QStringLiteral("Zona"));
  EXPECT_FALSE(form().CategoryCombos[1]->isHidden());
  EXPECT_GE(form().CategoryCombos[1]->findText(QStringLiteral("Sud"), Qt::MatchContains), 0);
}

// The category boxes belong to kinds with a goods destination; a purchase invoice shows them only
// once the cash book is in use and the suppliers carry the agent's commission. A list with no
// entries shows no box either way.
TEST_F(HeaderEditorFormTest, TheCategoryPanelFollowsTheKindAndTheSuppliersCommission) {
  masters::Categories().CategoryTableItems[0][1] = QStringLiteral("Nord");
  masters::Categories().CategoryTableItems[1][1] = QStringLiteral("Edilizia");
  struct Case {
    const char* name;
    int kind;
    bool cashBook;
    bool commissionField;
    bool shown;
  } const cases[] = {
      {"invoice", 1, false, false, true},
      {"purchase invoice", 5, false, false, false},
      {"purchase invoice, commission without cash book", 5, false, true, false},
      {"purchase invoice, cash book without commission", 5, true, false, false},
      {"purchase invoice, cash book and commission", 5, true, true, true},
  };
  storage::PArchivio suppliers = storage::SuppliersArchive();
  const int commission = suppliers->DAT.CorrCampiDef3[storage::kPartyAgentRate];
  ASSERT_GT(commission, 0) << "a new suppliers archive carries the agent's commission";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.kind, 2026);
    core::Tables().CashBookModuleEnabled = c.cashBook;
    suppliers->DAT.CorrCampiDef3[storage::kPartyAgentRate] = c.commissionField ? commission : 0;
    form().HeaderToForm(false);
    EXPECT_EQ(!form().CategoryCombos[0]->isHidden(), c.shown);
    EXPECT_EQ(!form().CategoryCombos[1]->isHidden(), c.shown);
    EXPECT_TRUE(form().CategoryCombos[2]->isHidden()) << "a list with no entries";
  }
  suppliers->DAT.CorrCampiDef3[storage::kPartyAgentRate] = commission;
  core::Tables().CashBookModuleEnabled = false;
  masters::Categories() = masters::CategoriesState();
}

TEST_F(HeaderEditorFormTest, AdditionalDataButtonsCopyPasteClearAndPickFromTables) {
  form().HeaderToForm(false);
  form().Button_Copia->click();
  form().Button_AzzDati->click();
  EXPECT_EQ(answer(0), QString());
  EXPECT_EQ(answer(1), QString());
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
  form().Button_Incolla->click();
  EXPECT_EQ(answer(0), QStringLiteral("Franco"));
  EXPECT_EQ(answer(1), QStringLiteral("BRT"));
  form().StringGrid1->setCurrentCell(1, 1);
  table.value = QStringLiteral("SDA");
  form().Button_Tab->click();
  EXPECT_EQ(answer(1), QStringLiteral("SDA"));
  EXPECT_EQ(form().Label_nr->text(), QStringLiteral("N. 2"));
  // Written back with the header.
  form().FormToHeader(true, false);
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[2], QStringLiteral("SDA"));
}

TEST_F(HeaderEditorFormTest, AnnullaAfterChangesKeepsWhatWasTypedForTheSaveQuestion) {
  entry::HeaderEditor().DocumentEditable = true;
  form().HeaderToForm(false);
  form().StringGrid1->item(1, 1)->setText(QStringLiteral("GLS"));
  entry::HeaderEditor().DocumentModified = true;
  form().Button_Annulla->click();
  EXPECT_EQ(documents::DocHeader().RISPOSTE3[2], QStringLiteral("GLS"));
}

TEST_F(HeaderEditorFormTest, EnterInAnAnswerGoesToTheNextRow) {
  form().HeaderToForm(false);
  form().setVisible(true);
  form().StringGrid1->setCurrentCell(0, 1);
  form().StringGrid1->editItem(form().StringGrid1->item(0, 1));
  auto* editor = form().StringGrid1->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Assegnato"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();  // the view commits and closes the editor queued
  EXPECT_EQ(answer(0), QStringLiteral("Assegnato"));
  EXPECT_EQ(form().StringGrid1->currentRow(), 1);
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
}

TEST_F(HeaderEditorFormTest, NamesTableWorkTypeAndCashBookButtons) {
  documents::DocParams().DocWorkPhases = 1;
  core::Tables().CashBookModuleEnabled = true;
  form().HeaderToForm(false);
  table.value = QStringLiteral("Fattura accompagnatoria");
  form().Button_NomeTab->click();
  EXPECT_EQ(form().Edit1_NomeDoc->text(), QStringLiteral("Fattura accompagnatoria"));
  EXPECT_EQ(table.tables.last(), documents::GetDocumentNamesTableFileName());
  table.value = QStringLiteral("4");
  form().Button_Tipo->click();
  EXPECT_EQ(form().Edit32a->text(), QStringLiteral("4"));
  EXPECT_EQ(table.tables.last(), documents::GetWorkPhaseTableName(-1));
  form().Button_Fase->click();
  EXPECT_EQ(table.tables.last(), documents::GetWorkPhaseTableName(4));
  ASSERT_FALSE(form().Button_Pn->isHidden());
  bool withAccount = false;
  accounts::InstalledCashBookWindows().cardChooser = [&withAccount](const QString&, bool account,
                                                                    accounts::CardChooserAnswer&) {
    withAccount = account;
    return false;  // cancelled: no card opens
  };
  form().Button_Pn->click();
  EXPECT_TRUE(withAccount);
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("ShowCashBookCard")));
  core::Tables().CashBookModuleEnabled = false;
  form().HeaderToForm(false);
  EXPECT_TRUE(form().Button_Pn->isHidden());
}

TEST_F(HeaderEditorFormTest, AHeaderWithoutRecipientChoosesOneAtOnce) {
  documents::DocHeader().NOMECLIFATT = 9999993;
  documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 9999993;
  entry::PartySource().PresetPartyCode = 2;
  form().HeaderToForm(false);
  form().ChangePartyWhenUnset();
  EXPECT_EQ(form().Edit3->text(), QStringLiteral("Bianchi Arredamenti"));
  EXPECT_EQ(documents::DocHeader().NOMECLIFATT, 2);
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
  // A header with its recipient is left alone.
  entry::PartySource().PresetPartyCode = 1;
  form().ChangePartyWhenUnset();
  EXPECT_EQ(form().Edit3->text(), QStringLiteral("Bianchi Arredamenti"));
}

// The date is typed as a date is written by hand: the parts left out come from the reference date
// (12/12/2026); an impossible date is refused with the program's message and the date stays.
TEST_F(HeaderEditorFormTest, TheDateTakesTypedDatesAndRefusesImpossibleOnes) {
  form().HeaderToForm(false);
  form().setVisible(true);
  struct Case {
    const char* typed;
    QDate date;
    const char* message;
  };
  const Case cases[] = {{"15", QDate(2026, 12, 15), ""},
                        {"1/3", QDate(2026, 3, 1), ""},
                        {"150327", QDate(2027, 3, 15), ""},
                        {"31/02", QDate(2027, 3, 15), "Data \"31/02\" errata"},
                        {"28/2/26", QDate(2026, 2, 28), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    port.clear();
    core::AdvanceClock(5000);  // the same message is not repeated within 3 seconds
    core::TypedDateEdit* date = form().DateTimePicker1;
    QLineEdit* line = date;
    line->selectAll();  // as entering the field does
    QTest::keyClicks(date, QString::fromUtf8(c.typed));
    EXPECT_EQ(line->text(), QString::fromUtf8(c.typed)) << "the text stands as typed";
    date->takeTypedText();  // as Invio or leaving the field does
    EXPECT_EQ(date->date(), c.date);
    EXPECT_EQ(line->text(), c.date.toString(QStringLiteral("dd/MM/yyyy")));
    const QStringList messages = port.messageTexts();
    if (*c.message) {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message))) << messages[0].toStdString();
    } else {
      EXPECT_TRUE(messages.isEmpty());
    }
  }
  const entry::HeaderFields f = form().fields();
  EXPECT_EQ(QDate(f.year, f.month, f.day), QDate(2026, 2, 28));
}

// Invio in a field of the header, or in its date after a day typed, presses no button: every one
// of them leaves the header, and the window stays open with what was typed until one is clicked.
TEST_F(HeaderEditorFormTest, InvioInAFieldPressesNoButton) {
  using testing_support::PressWhereTheFocusIs;
  form().HeaderToForm(false);
  ASSERT_TRUE(showActive());
  const entry::TFormMfat1& f = form();
  for (QPushButton* b : {f.Button_Salva, f.Button_Continua, f.Button_Dettaglio, f.Button_Stampa, f.Button_Annulla})
    EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
  struct Case {
    const char* name;
    QWidget* clicked;
    const char* typed;
  };
  const Case cases[] = {
      {"name", form().Edit1_NomeDoc, "Fattura"},
      {"address", form().Edit5, "Via Roma 1"},
      {"discount", form().Edit13, "5"},
      {"date", form().DateTimePicker1, "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::mouseClick(c.clicked, Qt::LeftButton);
    PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QString::fromUtf8(c.typed));
    for (Qt::Key invio : {Qt::Key_Return, Qt::Key_Enter}) PressWhereTheFocusIs(invio);
    EXPECT_TRUE(form().isVisible()) << "Invio left the header";
    EXPECT_EQ(form().exitCode(), entry::kHeaderClose);
  }
  EXPECT_EQ(form().Edit1_NomeDoc->text(), QStringLiteral("Fattura"));
  EXPECT_EQ(form().fields().day, 20) << "the date takes the day typed";
  QTest::mouseClick(form().Button_Dettaglio, Qt::LeftButton);
  EXPECT_EQ(form().exitCode(), entry::kHeaderGoToLines);
  EXPECT_FALSE(form().isVisible());
}

// An answer typed with real keys and left with Invio in its cell: written once, the cursor on the
// next row, and the window still open (Invio goes no further, to the default "Dettaglio").
TEST_F(HeaderEditorFormTest, AnAnswerTypedAndLeftWithInvioIsWrittenOnceAndTheWindowStaysOpen) {
  const auto open = [] {
    form().HeaderToForm(false);
    return testing_support::TypedCellWindow{std::shared_ptr<QWidget>(&form(), [](QWidget*) {}), form().StringGrid1};
  };
  testing_support::TypeEachCellCase(
      {{"answer", open, 0, 1, QStringLiteral("Assegnato"), QString(), 1, 1, QStringLiteral("Assegnato")}}, port);
  EXPECT_EQ(form().exitCode(), entry::kHeaderClose);
}

// The master-record form as the user leaves it: the recipient becomes a person (field 49), and
// whether the form was known as open while it showed is noted.
class MarkingAPerson : public masters::MasterEntryDialog {
 public:
  void runModal(bool) override {
    openWhileShown = masters::MasterRecordFormOpen();
    masters::MasterRecordsState& f = masters::MasterRecords();
    QString text;
    storage::GetElementText(f.Element, text);
    storage::SetPredefinedField(f.FormArchive, text, QStringLiteral("S"), 49);
    storage::SetElementText(f.Element, text);
  }
  bool openWhileShown = false;
};

// "Visualizza Anagrafica" opens the recipient's record and the person's names follow it as it was
// left; it is not offered while the master-record form is already open under the document (a
// document reached from a record's statement of account), which it would open a second time.
TEST_F(HeaderEditorFormTest, TheRecipientsRecordOpensOnlyWhenItsFormIsNotAlreadyOpen) {
  documents::DocHeader().NOMECLIFATT = 2;
  documents::DocHeader().DestFattNom1 = QStringLiteral("Bianchi");
  documents::DocHeader().DestFattNom2 = QStringLiteral("Anna");
  masters::MasterRecords().FormOpen = true;
  form().HeaderToForm(false);
  EXPECT_TRUE(form().Button_VisAna->isHidden());
  masters::MasterRecords().FormOpen = false;
  form().HeaderToForm(false);
  ASSERT_FALSE(form().Button_VisAna->isHidden());
  EXPECT_TRUE(form().Label_Cognome->isHidden());
  MarkingAPerson record;
  masters::InstallMasterEntryDialog(&record);
  QTest::mouseClick(form().Button_VisAna, Qt::LeftButton);
  masters::InstallMasterEntryDialog(nullptr);
  EXPECT_TRUE(record.openWhileShown);
  EXPECT_FALSE(masters::MasterRecordFormOpen());
  EXPECT_FALSE(form().Label_Cognome->isHidden());
  EXPECT_EQ(form().Label_Cognome->text(), QStringLiteral("Cognome: Bianchi"));
}

// A kind whose transferred documents stay locked ("Sempre bloccata") offers no "Modifica" to unlock
// a posted document, and a tick left from before does not unlock it.
TEST_F(HeaderEditorFormTest, AKindAlwaysLockedOffersNoUnlocking) {
  documents::DocHeader().ScaricatoMag = 1;
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    documents::DocParams().DocTransferredEditMode = mode;
    entry::HeaderEditor().UnlockTicked = true;
    form().HeaderToForm(false);
    EXPECT_EQ(form().CheckBox6->isHidden(), mode == 2);
    EXPECT_EQ(entry::HeaderEditor().DocumentEditable, mode == 1);
  }
}

// The boxes that only change their own value make the document modified like any other edit, so
// that closing asks to save them; the cash-basis VAT box is red while ticked and left alone when
// the document carries a value of 2 or more; the CONAI exemption computed from the recipient's
// classes takes no typing.
TEST_F(HeaderEditorFormTest, TheSmallBoxesAreEditsOfTheDocument) {
  core::SystemData().CashVatScheme = true;
  const std::pair<const char*, QCheckBox * entry::TFormMfat1::*> boxes[] = {
      {"Split Payment", &entry::TFormMfat1::CheckBox_SpPy},
      {"IVA per cassa", &entry::TFormMfat1::CheckBox_Iva},
      {"Nuovo", &entry::TFormMfat1::CheckBox4}};
  for (const auto& [what, member] : boxes) {
    SCOPED_TRACE(what);
    const QCheckBox& box = clickBoxOfUnchangedDocument(member, false);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(entry::HeaderEditor().DocumentModified);
    EXPECT_EQ(form().Button_Annulla->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(form().CheckBox_Iva->styleSheet().contains(QStringLiteral("red")), &box == form().CheckBox_Iva);
  }
  EXPECT_TRUE(form().CheckBox_Iva->isEnabled());
  documents::DocHeader().TpIvaPerCassa = 2;
  form().HeaderToForm(false);
  EXPECT_FALSE(form().CheckBox_Iva->isEnabled());
  storage::ClientsArchive()->DAT.NumEsenzConai = 3;
  form().HeaderToForm(false);
  EXPECT_TRUE(form().Edit29_Esz->isReadOnly());
  storage::ClientsArchive()->DAT.NumEsenzConai = 1;
  form().HeaderToForm(false);
  EXPECT_FALSE(form().Edit29_Esz->isReadOnly());
}

// The boxes that only unlock or show parts of the window change nothing of the document: a
// document only looked at is not marked changed, so leaving it asks nothing.
TEST_F(HeaderEditorFormTest, UnlockingAndShowingBoxesLeaveTheDocumentUnchanged) {
  const std::pair<const char*, QCheckBox * entry::TFormMfat1::*> boxes[] = {
      {"Modifica", &entry::TFormMfat1::CheckBox6},
      {"Modifica dati", &entry::TFormMfat1::CheckBox_Mod},
      {"Visualizza dati aggiuntivi", &entry::TFormMfat1::CheckBox_VisDatiAg}};
  for (const auto& [what, member] : boxes) {
    SCOPED_TRACE(what);
    clickBoxOfUnchangedDocument(member, true);
    EXPECT_FALSE(entry::HeaderEditor().DocumentModified);
    EXPECT_FALSE(form().windowTitle().contains(QStringLiteral("[modific.]")));
  }
  QTest::mouseClick(form().CheckBox6, Qt::LeftButton, {}, QPoint(6, form().CheckBox6->height() / 2));
  EXPECT_EQ(form().CheckBox1->isEnabled(), form().CheckBox6->isChecked());
}

// A purchase invoice whose kind has no default name takes the kind's label as its name when its
// timing is chosen; one with a default name keeps what it has.
TEST_F(HeaderEditorFormTest, APurchaseInvoiceWithoutDefaultNameIsNamedByItsTiming) {
  use(5, 2026);
  documents::DocHeader().TipoDocForn2 = 11;
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    documents::DocParams().DocParamName = named ? QStringLiteral("Fattura fornitore") : QString();
    documents::DocHeader().NomeDoc = QStringLiteral("Fattura fornitore");
    form().HeaderToForm(false);
    form().setVisible(true);
    QTest::mouseClick(form().TimingButtons->button(0), Qt::LeftButton);
    EXPECT_EQ(form().Edit1_NomeDoc->text(),
              named ? QStringLiteral("Fattura fornitore") : QStringLiteral("Doc. Fattura Differita"));
  }
}

// "Modifica dati" ticked by the user stays ticked when the recipient is changed with "Cambio": the
// new recipient's data stay open to changes and "Cambio" and "Aggiorna" stay at hand. A header
// whose recipient has no address still ticks it by itself.
TEST_F(HeaderEditorFormTest, ChangingTheRecipientKeepsModificaDatiAsTheUserTickedIt) {
  const auto click = [](QWidget* w) {
    const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
  };
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NOMECLIFATT = documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 1;
  h.DestFattNom2 = QStringLiteral("di Mario Rossi");
  h.DestFattInd = QStringLiteral("Via Garibaldi 12");
  h.DestFattCit = QStringLiteral("Bologna");
  entry::HeaderEditor().DocumentEditable = true;
  form().HeaderToForm(false);
  form().setVisible(true);
  ASSERT_FALSE(form().CheckBox_Mod->isChecked()) << "a recipient with its address opens locked";
  click(form().CheckBox_Mod);
  ASSERT_TRUE(form().Button_Cambio->isVisible());
  entry::PartySource().PresetPartyCode = 2;
  port.answerNext(1);  // "Confermi cambio Destinatario documento": Sì
  click(form().Button_Cambio);
  EXPECT_EQ(form().Edit3->text(), QStringLiteral("Bianchi Arredamenti"));
  EXPECT_TRUE(form().CheckBox_Mod->isChecked());
  EXPECT_FALSE(form().Edit3->isReadOnly());
  EXPECT_TRUE(form().Button_Cambio->isVisible());
  EXPECT_TRUE(form().Button_Aggiorna->isVisible());
  // A recipient without second name line, address and town ticks it by itself.
  h.DestFattNom2.clear();
  h.DestFattInd.clear();
  h.DestFattCit.clear();
  form().HeaderToForm(false);
  EXPECT_TRUE(form().CheckBox_Mod->isChecked());
}

// "Dest.M." and "Dati Ag." ticked act on the very next "Aggiorna" and "Cambio" of the same showing,
// and stay ticked: the destination comes from the record, the additional answers are the kind's again.
TEST_F(HeaderEditorFormTest, DestinationAndAdditionalBoxesActOnTheCommandThatFollows) {
  const auto click = [](QWidget* w) {
    const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
  };
  documents::DocHeader().NOMECLIFATT = documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 1;
  // The kind's own answer for "Porto", stored as the parameters window stores it.
  documents::DocParams().DocParamAnswers[1] = QStringLiteral("Assegnato");
  ASSERT_TRUE(documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1)));
  entry::HeaderEditor().DocumentEditable = true;
  form().HeaderToForm(false);
  form().setVisible(true);
  if (!form().CheckBox_Mod->isChecked()) click(form().CheckBox_Mod);
  ASSERT_TRUE(form().CheckBox_DestM->isVisible());
  ASSERT_TRUE(form().CheckBox_DatiAg->isVisible());
  ASSERT_TRUE(form().Edit7->text().isEmpty());
  click(form().CheckBox_DestM);
  click(form().Button_Aggiorna);
  EXPECT_EQ(form().Edit7->text(), QStringLiteral("Magazzino Rossi"));
  EXPECT_TRUE(form().CheckBox_DestM->isChecked());
  ASSERT_EQ(answer(0), QStringLiteral("Franco"));
  click(form().CheckBox_DatiAg);
  entry::PartySource().PresetPartyCode = 2;
  port.answerNext(1);  // "Confermi cambio Destinatario documento": Sì
  click(form().Button_Cambio);
  EXPECT_EQ(form().Edit3->text(), QStringLiteral("Bianchi Arredamenti"));
  EXPECT_EQ(answer(0), QStringLiteral("Assegnato")) << "the kind's answer, not the one typed before";
  EXPECT_TRUE(form().CheckBox_DatiAg->isChecked());
}

// An electronic invoice hides the additional answers; a box that shows them in the same showing
// ("Visualizza dati aggiuntivi" ticked, or "Fattura Elettronica" unticked) makes what is then
// typed there the document's when the user goes on to the lines, as it is when they show at once.
TEST_F(HeaderEditorFormTest, AnswersShownByABoxAreTakenIntoTheDocument) {
  const std::pair<const char*, QCheckBox * entry::TFormMfat1::*> boxes[] = {
      {"Visualizza dati aggiuntivi", &entry::TFormMfat1::CheckBox_VisDatiAg},
      {"Fattura Elettronica", &entry::TFormMfat1::CheckBox_FtPa}};
  for (const auto& [what, member] : boxes) {
    SCOPED_TRACE(what);
    documents::DocHeader().FatturaPaOk = true;
    documents::DocHeader().RISPOSTE3[1] = QStringLiteral("Franco");
    entry::HeaderEditor().ShowAdditionalTicked = false;
    entry::HeaderEditor().DocumentEditable = true;
    entry::HeaderEditor().DocumentModified = false;
    form().HeaderToForm(false);
    ASSERT_TRUE(showActive());
    ASSERT_FALSE(form().GroupAdditional->isVisible());
    QCheckBox& box = *(form().*member);
    ASSERT_TRUE(box.isVisible());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    ASSERT_TRUE(form().GroupAdditional->isVisible());
    testing_support::ClickGridCell(*form().StringGrid1, 0, 1);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Assegnato"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    QApplication::processEvents();  // the view commits and closes the editor queued
    ASSERT_EQ(answer(0), QStringLiteral("Assegnato"));
    QTest::mouseClick(form().Button_Dettaglio, Qt::LeftButton);
    EXPECT_EQ(form().exitCode(), entry::kHeaderGoToLines);
    EXPECT_EQ(documents::DocHeader().RISPOSTE3[1], QStringLiteral("Assegnato"));
  }
}

}  // namespace

// A withholding the header cannot hold, typed with real keys: its message as the field is left,
// the typing back in the field; "Salva" says it again, the window stays open and the document
// keeps what it had. A negative withholding (a fixed amount) and 100 % are taken.
TEST_F(HeaderEditorFormTest, AWithholdingAbove100IsRefusedWithTheFieldKeepingTheFocus) {
  using testing_support::PressWhereTheFocusIs;
  using testing_support::TypeWhereTheFocusIs;
  documents::DocParams().DocManageWithholding = true;
  documents::DocParams().DocWithholdingOnTaxablePercent = true;
  struct Case {
    QLineEdit* entry::TFormMfat1::*edit;
    const char* typed;
    const char* message;  // empty: taken
    float withholding, share;
  };
  const Case cases[] = {
      {&entry::TFormMfat1::Edit28, "150", "Attenzione: La ritenuta d'acconto non può superare il 100 %", 20, 50},
      {&entry::TFormMfat1::Edit28, "100,01", "Attenzione: La ritenuta d'acconto non può superare il 100 %", 20, 50},
      {&entry::TFormMfat1::Edit28b, "120",
       "Attenzione: La parte dell'imponibile soggetta a ritenuta deve essere tra 0 e 100 %", 20, 50},
      {&entry::TFormMfat1::Edit28b, "-5",
       "Attenzione: La parte dell'imponibile soggetta a ritenuta deve essere tra 0 e 100 %", 20, 50},
      {&entry::TFormMfat1::Edit28, "100", "", 100, 50},
      {&entry::TFormMfat1::Edit28, "-30", "", -30, 50},
      {&entry::TFormMfat1::Edit28b, "100", "", 20, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    documents::DocHeader().PercRitAcc = 20;
    documents::DocHeader().PercImpRit = 50;
    entry::HeaderEditor().DocumentEditable = true;
    entry::HeaderEditor().DocumentModified = false;
    form().HeaderToForm(false);
    ASSERT_TRUE(showActive());
    QLineEdit* edit = form().*c.edit;
    ASSERT_TRUE(edit->isVisible());
    const qsizetype boxes = port.boxes().size();
    QTest::mouseClick(edit, Qt::LeftButton);
    PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    TypeWhereTheFocusIs(QString::fromUtf8(c.typed));
    PressWhereTheFocusIs(Qt::Key_Tab);
    QApplication::processEvents();
    if (*c.message == 0) {
      EXPECT_EQ(port.boxes().size(), boxes);
      QTest::mouseClick(form().Button_Salva, Qt::LeftButton);
      EXPECT_FALSE(form().isVisible());
      EXPECT_EQ(form().exitCode(), entry::kHeaderSave);
    } else {
      ASSERT_EQ(port.boxes().size(), boxes + 1);
      EXPECT_EQ(port.boxes().last().text, QString::fromUtf8(c.message));
      EXPECT_EQ(QApplication::focusWidget(), edit) << "the typing goes back to the field";
      EXPECT_EQ(edit->selectedText(), edit->text());
      QTest::mouseClick(form().Button_Salva, Qt::LeftButton);
      QApplication::processEvents();
      ASSERT_EQ(port.boxes().size(), boxes + 2);
      EXPECT_EQ(port.boxes().last().text, QString::fromUtf8(c.message));
      EXPECT_TRUE(form().isVisible()) << "nothing saved";
      EXPECT_EQ(QApplication::focusWidget(), edit);
    }
    EXPECT_FLOAT_EQ(documents::DocHeader().PercRitAcc, c.withholding);
    EXPECT_FLOAT_EQ(documents::DocHeader().PercImpRit, c.share);
    form().hide();
  }
}
