// The collection window of documents.
#include "accounts/forms/document_collection_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/collection_kinds.h"
#include "accounts/deadline_ledger_chooser.h"
#include "accounts/money_receipt.h"
#include "accounts/payment_terms.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/lire_euro.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "core/value_tables.h"
#include "documents/document_access.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_records.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "masters/forms/table_form_widgets.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace accounts {

namespace {

// The format code is read from the system data at each call, so reading and writing an amount
// follow the setting in force at that moment. Amounts pass through text fields here, so both
// directions must use the same code.
int TotalsCode() { return core::SystemData().TotalsFormat; }
double ReadCollectionAmount(const QLineEdit* e) { return core::TextToFloatDef0(e->text(), TotalsCode()); }
// A payment type's account: the side's default keeps its number, the table of the kinds its name.
void SelectPaymentAccount(QComboBox& combo, const QString& account) {
  // The text is tried as an account number first. Only when the combo has no such entry is it
  // looked up as a name, and the line found is reduced to its number for a second try. The outcome
  // of that second try is not reported to the caller.
  if (!core::SelectAccountInCombo(combo, account))
    core::SelectAccountInCombo(combo, AccountNumberFromLine(FindAccountLineByName(account.trimmed())));
}
// The counterpart of ReadCollectionAmount: a field rewritten with this shows the amount in the
// totals format, which is how typed amounts are tidied up when a field is left.
QString CollectionFieldText(double v) { return core::FormatNumber(TotalsCode(), false, v); }

// Callers test the result for null before they look for a party in it.
storage::PArchivio CollectionArchive(bool clientSide) {
  return clientSide ? storage::ClientsArchive() : storage::SuppliersArchive();
}

// The party's own payment type (its payment-type field), empty when none.
QString PartyPaymentType(bool clientSide, storage::PuntElem party) {
  // NcIncPag is not used as a field number directly: it goes through GetPredefinedFieldNumber
  // first. If either number is not positive the result is empty, and the constructor then falls
  // back on SideDefaultType.
  storage::PArchivio a = CollectionArchive(clientSide);
  if (a == nullptr || party == nullptr || a->DAT.NcIncPag <= 0) return {};
  const int field = storage::GetPredefinedFieldNumber(a, a->DAT.NcIncPag);
  return field > 0 ? storage::GetElementField(a, party, field).trimmed() : QString();
}

// Returns a reference into the customisation: storeDefault assigns through it, and the change
// still has to be saved with saveRemembered.
QString& SideDefaultType(bool clientSide) {
  auto& c = core::Customisation();
  return clientSide ? c.CollectionDescription : c.PaymentDescription;
}
// Kept apart from SideCashBookChoices, but read and written beside it, through a reference in the
// same way.
bool& SideSecondAccount(bool clientSide) {
  auto& c = core::Customisation();
  return clientSide ? c.CollectionSecondAccount244 : c.CollectionSecondAccount247;
}

// What each side remembers of the cash book: whether it posts there, and its two accounts with their codes.
struct SideCashBookChoices {
  // The members are references into the customisation, so assigning to them changes the settings
  // themselves, even through a const SideCashBookChoices as in saveRemembered.
  bool& post;
  int& account1;
  QString& code1;
  int& account2;
  QString& code2;
};
// The initialisers are matched by position: post, first account, its code, second account, its
// code. The two accounts have the same type, as do the two codes, so swapping them would compile
// and mix up what is remembered.
SideCashBookChoices SideCashBook(bool clientSide) {
  auto& c = core::Customisation();
  if (clientSide)
    return {c.CollectionUpdateCashBook, c.CollectionOption116, c.CollectionAccountCode,
            c.CollectionSecondAccountKind245, c.CollectionSecondAccountCode246};
  return {c.PaymentUpdateCashBook, c.PaymentOption138, c.PaymentAccountCode, c.CollectionSecondAccountKind248,
          c.CollectionSecondAccountCode249};
}

// The length limit holds for text set by the program too: a longer remembered code is cut to five
// characters. The field has no parent until the layout takes it into the dialog.
QLineEdit* CodeEdit() {
  auto* e = new QLineEdit;
  e->setMaxLength(5);
  e->setFixedWidth(70);
  return e;
}

}  // namespace

// Builds the widgets, lays them out, reads the document, fills the fields and connects the signals
// last. Since nothing is connected while the fields are filled, the handlers' work is done by
// explicit calls: accountChosen, applyPaymentType and, at the end, refreshVisibility. A line that
// fills a field after the connections would set the handlers off.
TFormIncDoc::TFormIncDoc(const documents::DocumentRef& document, const DocumentCollectionRequest& request,
                         QWidget* parent)
    : QDialog(parent), request_(request), document_(document) {
  setObjectName(QStringLiteral("FormIncDoc"));
  // Kind 1 is the client side; every other kind is treated as the supplier side. The flag picks
  // the wording, the archive and the set of remembered choices.
  clientSide_ = document.kind == 1;
  const bool c = clientSide_;
  setWindowTitle(c ? QStringLiteral("Incasso Documento") : QStringLiteral("Pagamento Fatture Acquisto"));
  const QString word = c ? QStringLiteral("incasso") : QStringLiteral("pagamento");

  // Copied because replace changes the string in place and the request is const: "12-13" is shown
  // as "12 13".
  QString numbers = request.documentNumbers;
  Label_NDoc = new QLabel(QStringLiteral("N. doc. ") + numbers.replace(u'-', u' '));
  Edit_Fattura = new QLineEdit(request.invoiceNumbers);
  Edit_Fattura->setReadOnly(request.editExisting);
  Label_Data = new QLabel(QStringLiteral("data ") + request.documentDate + QStringLiteral("   anno ") +
                          QString::number(document.year));
  Label_Data->setVisible(!request.multiple);
  Label_Cliente = new QLabel((c ? QStringLiteral("cliente") : QStringLiteral("fornitore")) + QStringLiteral(": ") +
                             request.partyName);
  QString amountText = QStringLiteral("Importo doc. ") + request.documentAmount;
  if (!request.paidAmount.trimmed().isEmpty()) amountText += QStringLiteral("  pagato ") + request.paidAmount;
  Label_Importo = new QLabel(amountText);
  // What is still to be paid: a document of 1000,00 with 400,00 paid leaves 600,00. It is the
  // amount proposed for a new collection and the figure confirm checks the typed amount against.
  due_ = core::TextToFloatDef0(request.documentAmount, TotalsCode()) -
         core::TextToFloatDef0(request.paidAmount, TotalsCode());
  Label_Attenzione = new QLabel(QStringLiteral("ATTENZIONE!   Doc. non ancora Contabilizzato"));
  Label_Attenzione->setStyleSheet(QStringLiteral("color: red"));
  // Hidden until the document has been read; only then is it known whether the warning applies.
  Label_Attenzione->setVisible(false);

  Label_Del = new QLabel(QStringLiteral("del"));
  Label_Del->setToolTip(QStringLiteral("Viene riportata come data d'incasso"));
  Edit_DataInc = new core::TypedDateEdit;
  Edit_DataInc->setToolTip(QStringLiteral("Data dell'") + word);
  Edit_Importo = new QLineEdit;
  Edit_Importo->setToolTip(QStringLiteral("Importo dell'") + word);
  Button_Calc = masters::MakePushButton(QStringLiteral("Calc."));
  Button_Euro = masters::MakePushButton(QStringLiteral("-> Euro"));
  Button_Lire = masters::MakePushButton(QStringLiteral("-> Lire"));
  // The Lire are long gone: the two conversions are offered only where the setting asks for them.
  for (QPushButton* b : {Button_Euro, Button_Lire}) b->setVisible(core::SystemData().ShowCurrencyConversion);
  RadioButton_Saldo = new QRadioButton(QStringLiteral("a Saldo"));
  RadioButton_Acconto = new QRadioButton(QStringLiteral("in Acconto"));
  Edit_Tipo = new QLineEdit;
  Button_Scegli = masters::MakePushButton(QStringLiteral("Scegli"));
  CheckBox_Auto = new QCheckBox(QStringLiteral("Auto"));
  Button_Default = masters::MakePushButton(QStringLiteral("Default"));
  CheckBox_Memorizza = new QCheckBox(c ? QStringLiteral("Memorizza ultimo tipo d'incasso")
                                       : QStringLiteral("Memorizza ultimo tipo di pagamento"));
  CheckBox_PrimaNota = new QCheckBox(QStringLiteral("Aggiorna prima nota"));
  CheckBox_Conto2 = new QCheckBox(QStringLiteral("Conto 2°"));
  CheckBox_EstrattoConto = new QCheckBox(QStringLiteral("Aggiorna estratto conto"));
  CheckBox_ApriScad = new QCheckBox(QStringLiteral("Apri Scadenze"));
  CheckBox_Provvigione = new QCheckBox(QStringLiteral("Aggiorna provvigione Agente"));
  Combo_Conto1 = new QComboBox;
  Combo_Conto2 = new QComboBox;
  // One list serves both combos, so an account has the same entry text in each of them.
  const QStringList accounts = FillAccountCombo(true);
  Combo_Conto1->addItems(accounts);
  Combo_Conto2->addItems(accounts);
  // Adding items to an empty combo selects the first one. Clearing the selection keeps that
  // account from passing for a choice when no remembered account or payment type names one.
  Combo_Conto1->setCurrentIndex(-1);
  Combo_Conto2->setCurrentIndex(-1);
  Edit_Cod1 = CodeEdit();
  Edit_Cod2 = CodeEdit();
  Button_Cod1 = masters::MakePushButton(QStringLiteral("Cod."));
  Button_Cod2 = masters::MakePushButton(QStringLiteral("Cod."));
  Label_DescCod1 = new QLabel;
  Label_DescCod2 = new QLabel;
  Edit_ImpPN1 = new QLineEdit;
  Edit_ImpPN1->setToolTip(QStringLiteral("Importo per la prima nota"));
  Combo_ImpPN2 = new QComboBox;
  // Editable, so that the second amount can be typed freely as well as taken from the value table.
  // It is therefore read and written as text, not by index.
  Combo_ImpPN2->setEditable(true);
  Combo_ImpPN2->setToolTip(QStringLiteral("Importo per la prima nota"));
  Button_ImpPN2 = masters::MakePushButton(QStringLiteral("..."));
  Button_Scadenze = masters::MakePushButton(QStringLiteral("Scadenze"));

  Group_Multiplo = new QGroupBox;
  CheckBox_Raggruppa = new QCheckBox(c ? QStringLiteral("Raggruppare in un'unica registrazione l'incasso multiplo")
                                       : QStringLiteral("Raggruppare in un'unica registrazione il pagamento multiplo"));
  RadioButton_Totale = new QRadioButton(QStringLiteral("l’importo totale"));
  RadioButton_OgniDoc = new QRadioButton(QStringLiteral("l’importo di ogni documento"));
  CheckBox_Simbolo = new QCheckBox(QStringLiteral("Inserire nei movimenti dell’e/c il simbolo  >"));
  // The box gives these two radio buttons a parent of their own, so they exclude each other
  // without touching "a Saldo" and "in Acconto", which belong to the dialog. refreshVisibility
  // reaches the box as the buttons' parentWidget, so moving them elsewhere would hide the wrong
  // widget.
  auto* statementChoice = new QGroupBox(QStringLiteral(" indicare negli e/c "));
  auto* choiceRow = new QHBoxLayout(statementChoice);
  choiceRow->addWidget(RadioButton_Totale);
  choiceRow->addWidget(RadioButton_OgniDoc);
  auto* multi = new QVBoxLayout(Group_Multiplo);
  multi->addWidget(CheckBox_Raggruppa);
  multi->addWidget(statementChoice);
  multi->addWidget(CheckBox_Simbolo);

  // The column order is relied on elsewhere: takeDeadlineRow reads the date from column 2 and the
  // amount from column 3.
  Grid_Scadenze = core::NewGrid(
      {.titles = {QStringLiteral("Rata"), QStringLiteral("Giorno"), QStringLiteral("Data"), QStringLiteral("Importo")},
       .amountColumns = {3}});
  // The row and header heights are fixed because the grid's own height is worked out from them
  // further down, when there are few instalments.
  Grid_Scadenze->verticalHeader()->setDefaultSectionSize(19);
  Grid_Scadenze->horizontalHeader()->setFixedHeight(23);
  for (const auto& [column, width] : {std::pair{0, 40}, {1, 55}, {2, 95}, {3, 105}})
    Grid_Scadenze->setColumnWidth(column, width);

  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Cancella =
      masters::MakePushButton(c ? QStringLiteral("Cancella Incasso") : QStringLiteral("Cancella Pagamento"));
  Button_Ricevuta = masters::MakePushButton(QStringLiteral("Ricevuta"));
  Button_Help = masters::MakePushButton(QStringLiteral("Help"));
  Button_Annulla = masters::MakePushButton(QStringLiteral("Annulla"));

  auto* grid = new QGridLayout;
  // The row counter advances in the last addWidget or addLayout of each line (r++). A widget added
  // to a line must come before that call, or it lands on the next line.
  int r = 0;
  grid->addWidget(Label_NDoc, r, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Fattura N.")), r, 3);
  grid->addWidget(Edit_Fattura, r++, 4, 1, 2);
  grid->addWidget(Label_Data, r, 0, 1, 3);
  grid->addWidget(Label_Cliente, r++, 3, 1, 3);
  grid->addWidget(Label_Importo, r, 0, 1, 3);
  grid->addWidget(Label_Attenzione, r++, 3, 1, 3);
  grid->addWidget(new QLabel(c ? QStringLiteral("Data Incasso") : QStringLiteral("Data Pagamento")), r, 0);
  grid->addWidget(Edit_DataInc, r, 1);
  grid->addWidget(Label_Del, r++, 2);
  grid->addWidget(new QLabel(c ? QStringLiteral("Importo Incassato") : QStringLiteral("Importo Pagato")), r, 0);
  grid->addWidget(Edit_Importo, r, 1);
  grid->addWidget(Button_Calc, r, 2);
  grid->addWidget(Button_Euro, r, 3);
  grid->addWidget(Button_Lire, r, 4);
  auto* settledRow = new QHBoxLayout;
  settledRow->addWidget(RadioButton_Saldo);
  settledRow->addWidget(RadioButton_Acconto);
  grid->addLayout(settledRow, r++, 5);
  grid->addWidget(new QLabel(c ? QStringLiteral("Incassato con:") : QStringLiteral("Pagato con:")), r, 0);
  grid->addWidget(Edit_Tipo, r, 1, 1, 3);
  grid->addWidget(Button_Scegli, r, 4);
  grid->addWidget(CheckBox_Auto, r++, 5);
  grid->addWidget(Button_Default, r, 4);
  grid->addWidget(CheckBox_Memorizza, r++, 0, 1, 4);
  grid->addWidget(CheckBox_PrimaNota, r, 0);
  grid->addWidget(Combo_Conto1, r, 1);
  grid->addWidget(Edit_Cod1, r, 2);
  grid->addWidget(Button_Cod1, r, 3);
  grid->addWidget(Edit_ImpPN1, r, 4);
  grid->addWidget(Label_DescCod1, r++, 5);
  grid->addWidget(CheckBox_Conto2, r, 0);
  grid->addWidget(Combo_Conto2, r, 1);
  grid->addWidget(Edit_Cod2, r, 2);
  grid->addWidget(Button_Cod2, r, 3);
  auto* secondAmount = new QHBoxLayout;
  secondAmount->addWidget(Combo_ImpPN2, 1);
  secondAmount->addWidget(Button_ImpPN2);
  grid->addLayout(secondAmount, r, 4);
  grid->addWidget(Label_DescCod2, r++, 5);
  grid->addWidget(CheckBox_EstrattoConto, r, 0);
  grid->addWidget(CheckBox_ApriScad, r, 1);
  grid->addWidget(Button_Scadenze, r, 2);
  grid->addWidget(CheckBox_Provvigione, r++, 3, 1, 3);
  grid->addWidget(Group_Multiplo, r++, 0, 1, 6);
  grid->addWidget(Grid_Scadenze, r++, 0, 1, 6);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Button_OK, Button_Cancella, Button_Ricevuta, Button_Help}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(Button_Annulla);
  // Installing the layout on the dialog makes it the parent of the widgets in it, nested layouts
  // included, so they are deleted with the dialog and need no delete here.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  // Opening: the document read with its access check, the posting warning, the deadlines.
  const documents::DocumentReadResult read = documents::ReadDocument(document);
  // A failed read doesn't stop the constructor: the error is shown, an empty head stands in for
  // the document and allowed_ stays false. The caller must ask allowed() before it runs the
  // dialog.
  if (!read) core::ShowError(read.failure);
  const documents::Rec_TestFatt2v h = read ? read.document->head() : documents::Rec_TestFatt2v{};
  // The access check runs only on a document that was read; with a failed read the && stops before
  // it.
  allowed_ = read && documents::CheckDocumentAccessOf(h, true);
  const bool allowed = allowed_;
  partyCode_ = h.NOMECLIFATT;
  documentDate_ = core::DateText(h.DGG, h.DMM, h.DAA);
  // For several documents the head read here is only that of the first. If that one has
  // ScaricatoMag set but the request says that not all are posted, the warning still appears.
  Label_Attenzione->setVisible(allowed && (h.ScaricatoMag == 0 || (request.multiple && !request.allPosted)));
  // The instalments are listed for a new collection of a single document with a valid payment
  // terms code. The check box below asks less: it is enabled for several documents too.
  const bool deadlines = !request.editExisting && !request.multiple && IsValidPaymentTermsCode(h.COPASC9);
  CheckBox_ApriScad->setEnabled(!request.editExisting && IsValidPaymentTermsCode(h.COPASC9));
  const QList<AdvanceInstalment> rows = deadlines ? AdvanceInstalmentsFromText(h.sScadDoc) : QList<AdvanceInstalment>{};
  Grid_Scadenze->setRowCount(int(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    quint16 d = 0, m = 0, y = 0;
    // The weekday is worked out from the date and written in Italian whatever the system's
    // language. A date that can't be read leaves the weekday empty, and the instalment is listed
    // all the same.
    const QString weekday = core::ParseDateText(rows[i].date, d, m, y)
                                ? QLocale(QLocale::Italian).dayName(QDate(y, m, d).dayOfWeek(), QLocale::ShortFormat)
                                : QString();
    const QStringList cells = {QString::number(i + 1), weekday, rows[i].date, rows[i].amount};
    for (int col = 0; col < 4; ++col) Grid_Scadenze->setItem(i, col, new QTableWidgetItem(cells[col]));
  }
  Grid_Scadenze->setVisible(!rows.isEmpty());
  // Up to three instalments fit in full, so the grid is cut to size and needs no scroll bars: two
  // rows give 19 * 2 + 25 = 63 pixels, and the columns take 40 + 55 + 95 + 105 = 295 of the 303 in
  // width. From four rows on, the grid keeps its normal size and scrolling.
  if (!rows.isEmpty() && rows.size() <= 3) {
    Grid_Scadenze->setFixedSize(303, 19 * int(rows.size()) + 25);
    Grid_Scadenze->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_Scadenze->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

  const auto& cp = core::Customisation();
  // Two sets of settings are read here: the options on grouping and statement wording come from
  // the shared one, the others from the plain customisation. saveRemembered writes each back to
  // its own set.
  const auto& shared = core::SharedCustomisation();
  CheckBox_Auto->setChecked(cp.CollectionAuto);
  CheckBox_Memorizza->setChecked(cp.CollectionRememberPaymentKind);
  CheckBox_ApriScad->setChecked(cp.CollectionOpenDeadlines);
  CheckBox_Raggruppa->setChecked(shared.CollectionGroupMultiple);
  (shared.CollectionShowInStatements ? RadioButton_Totale : RadioButton_OgniDoc)->setChecked(true);
  CheckBox_Simbolo->setChecked(shared.CollectionStatementMarker);
  // A new collection starts with the statement update ticked. An existing one starts without it,
  // and refreshVisibility hides the box, so it stays off.
  CheckBox_EstrattoConto->setChecked(!request.editExisting);
  if (request.editExisting) {
    // An existing collection is shown as the document's head holds it: amount, payment type, date
    // and whether it settled the document. The remembered accounts are not loaded in this case.
    Edit_Importo->setText(CollectionFieldText(h.ImpIncasso));
    Edit_Tipo->setText(h.TipoIncasso);
    Edit_DataInc->setDateText(core::DateText(h.IncG, h.IncM, h.IncA));
    (h.TrasfIncass ? RadioButton_Saldo : RadioButton_Acconto)->setChecked(true);
    Button_OK->setText(QStringLiteral("Salva"));
    CheckBox_Provvigione->setVisible(false);
  } else {
    // A new collection proposes the whole remaining amount at the reference date, which is why "a
    // Saldo" is ticked with it.
    Edit_Importo->setText(CollectionFieldText(due_));
    Edit_DataInc->setDate(core::GetReferenceDate());
    Button_OK->setText(CollectionWord(c));
    RadioButton_Saldo->setChecked(true);
    // The side's own accounts and codes, then the payment type's when it names them.
    const SideCashBookChoices kept = SideCashBook(c);
    CheckBox_PrimaNota->setChecked(kept.post);
    CheckBox_Conto2->setChecked(SideSecondAccount(c));
    core::SelectAccountInCombo(*Combo_Conto1, kept.account1);
    // The code must be in its field before accountChosen runs, because that method reads it to
    // find the description.
    Edit_Cod1->setText(kept.code1);
    accountChosen(1);
    core::SelectAccountInCombo(*Combo_Conto2, kept.account2);
    Edit_Cod2->setText(kept.code2);
    accountChosen(2);
    // Offered only for a single new client document, and only if the agents' commissions are in
    // use. The tick below is set even when the box is hidden, so collectionRun also checks that it
    // is shown.
    CheckBox_Provvigione->setVisible(c && !request.multiple && core::SystemData().AgentCommissionMode > 0);
    CheckBox_Provvigione->setChecked(cp.CollectionUpdateAgentCommission);
    storage::PArchivio a = CollectionArchive(c);
    // The party's own payment type comes before the side's default. It is applied after the
    // remembered accounts, so the accounts it names replace them and those it doesn't name stay.
    const QString own = a ? PartyPaymentType(c, storage::FindElementByCode(a->PE, h.NOMECLIFATT)) : QString();
    applyPaymentType(own.isEmpty() ? SideDefaultType(c) : own);
  }
  // Set after the accounts, because accountChosen may have put a code's standard amount here: on
  // opening, the first cash book amount equals the collected one.
  Edit_ImpPN1->setText(Edit_Importo->text());

  connect(Edit_Importo, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
  // Only tidies the text. The first cash book amount may differ from the collected one, so it
  // isn't copied back to Edit_Importo.
  connect(Edit_ImpPN1, &QLineEdit::editingFinished, this,
          [this] { Edit_ImpPN1->setText(CollectionFieldText(ReadCollectionAmount(Edit_ImpPN1))); });
  connect(Button_Calc, &QPushButton::clicked, this, [this] {
    QString result;
    storage::OpenCalculator(Edit_Importo->text(), true, result);
    // An empty result leaves the amount as it was. Setting the text from code doesn't emit
    // editingFinished, so amountLeft is called by hand to carry the new amount to the cash book
    // fields.
    if (!result.isEmpty()) {
      Edit_Importo->setText(result);
      amountLeft();
    }
  });
  connect(Button_Euro, &QPushButton::clicked, this, [this] { convert(false); });
  connect(Button_Lire, &QPushButton::clicked, this, [this] { convert(true); });
  connect(Button_Scegli, &QPushButton::clicked, this, [this] {
    // Starts as the present type, so if the chooser leaves it alone the same type is applied again
    // instead of an empty one.
    QString chosen = Edit_Tipo->text();
    ChooseCollectionPaymentType(CollectionArchive(clientSide_), clientSide_, true, Edit_Tipo->text(), chosen);
    applyPaymentType(chosen);
  });
  connect(Button_Default, &QPushButton::clicked, this, [this] { storeDefault(); });
  connect(Button_Cod1, &QPushButton::clicked, this, [this] { pickCode(1); });
  connect(Button_Cod2, &QPushButton::clicked, this, [this] { pickCode(2); });
  // The signal activated comes only from a choice by the user. Where the program selects an
  // account, accountChosen has to be called explicitly.
  connect(Combo_Conto1, &QComboBox::activated, this, [this] { accountChosen(1); });
  connect(Combo_Conto2, &QComboBox::activated, this, [this] { accountChosen(2); });
  for (QLineEdit* e : {Edit_Cod1, Edit_Cod2})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      // The code is normalised first, so that the description is looked up with the same code the
      // field shows.
      e->setText(NormalizeMovementCode(e->text()));
      accountChosen(e == Edit_Cod1 ? 1 : 2);
    });
  connect(Button_ImpPN2, &QPushButton::clicked, this, [this] {
    QString value;
    core::ShowValueTable({.title = QStringLiteral("Importo ") + Label_DescCod2->text(),
                          .columnTitle = QStringLiteral("Importo"),
                          .tableName = QStringLiteral("IncPag_Conto2.tab")},
                         value);
    // An empty value leaves the amount already entered.
    if (!value.isEmpty()) Combo_ImpPN2->setEditText(value);
  });
  // A click on another row also moves the current cell, so the row can be taken twice. The second
  // pass finds the amounts equal and writes the same values, and "in Acconto" keeps the state the
  // first pass gave it.
  connect(Grid_Scadenze, &QTableWidget::cellClicked, this, [this](int row, int) { takeDeadlineRow(row); });
  // A row reached by the arrow keys is taken as a click takes it; the grid's first cursor, put there
  // when the grid takes the focus, takes nothing.
  connect(Grid_Scadenze, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (row >= 0 && previousRow >= 0 && row != previousRow) takeDeadlineRow(row);
  });
  // A label has no click signal, so its mouse events are watched in eventFilter.
  Label_Del->installEventFilter(this);
  Label_Del->setVisible(!request.multiple);
  connect(Button_Scadenze, &QPushButton::clicked, this, [this] { openDeadlines(false); });
  for (QCheckBox* box : {CheckBox_PrimaNota, CheckBox_Conto2, CheckBox_EstrattoConto, CheckBox_Raggruppa})
    connect(box, &QCheckBox::toggled, this, [this] { refreshVisibility(); });
  connect(Button_Help, &QPushButton::clicked, this, [this] {
    core::ShowHelpPage(clientSide_ ? QStringLiteral("vendite\\incasso_documento.html")
                                   : QStringLiteral("acquisti\\pagamento_documento.html"));
  });
  connect(Button_Ricevuta, &QPushButton::clicked, this, [this] { printReceipt(); });
  // The dialog closes only if the checks pass; otherwise it stays open with what was typed.
  connect(Button_OK, &QPushButton::clicked, this, [this] {
    if (confirm()) accept();
  });
  connect(Button_Cancella, &QPushButton::clicked, this, [this] {
    core::ShowMessageText(
        QStringLiteral("Per completare l’operazione cancellare manualmente le registrazioni sull’’Estratto "
                       "Conto e sulla Prima Nota Contabile"));
    // Deletion doesn't go through confirm. The dialog is accepted like an ordinary collection, and
    // only this flag, copied into the run, tells the two apart.
    deletion_ = true;
    accept();
  });
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // The signal finished follows both acceptance and rejection, so the options are remembered even
  // when the window is cancelled. It comes before exec returns, hence before the collection is
  // run. storeDefault may give up without saving when its data are incomplete, so saveRemembered
  // is called in either case.
  connect(this, &QDialog::finished, this, [this] {
    if (CheckBox_Memorizza->isChecked()) storeDefault();
    saveRemembered();
  });
  // The fields were filled before the check boxes were connected, so the first visibility has to
  // be worked out here.
  refreshVisibility();
  core::InvioPressesNothing(*this);
}

bool TFormIncDoc::eventFilter(QObject* watched, QEvent* event) {
  // A click on "del" proposes the document date as the collection date.
  if (watched == Label_Del && event->type() == QEvent::MouseButtonRelease && !request_.multiple) {
    // The date is the one read from the document's head, not the text in the request. Returning
    // true ends the handling of the click here.
    Edit_DataInc->setDateText(documentDate_);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Works out what is shown from three things: whether an existing collection is edited, whether
// there are several documents, and which boxes are ticked. It can be called again at will: setting
// a box to the state it already has emits no signal, so the calls it causes itself come to an end.
void TFormIncDoc::refreshVisibility() {
  const bool fresh = !request_.editExisting;
  CheckBox_PrimaNota->setVisible(fresh);
  if (!fresh) {
    // The hidden boxes are also cleared, because confirm reads the cash book tick without looking
    // at whether the box is shown.
    CheckBox_PrimaNota->setChecked(false);
    CheckBox_Conto2->setChecked(false);
  }
  const bool cashBook = CheckBox_PrimaNota->isChecked();
  CheckBox_EstrattoConto->setVisible(fresh);
  CheckBox_ApriScad->setVisible(fresh);
  for (QWidget* w : {static_cast<QWidget*>(Combo_Conto1), static_cast<QWidget*>(Edit_Cod1),
                     static_cast<QWidget*>(Button_Cod1), static_cast<QWidget*>(Edit_ImpPN1),
                     static_cast<QWidget*>(Label_DescCod1), static_cast<QWidget*>(CheckBox_Conto2)})
    w->setVisible(fresh);
  // The visibility of the second account's fields is more than looks: confirm passes on whether
  // the second amount is shown, next to whether it is empty.
  const bool second = fresh && CheckBox_Conto2->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Combo_Conto2), static_cast<QWidget*>(Edit_Cod2),
                     static_cast<QWidget*>(Button_Cod2), static_cast<QWidget*>(Combo_ImpPN2),
                     static_cast<QWidget*>(Button_ImpPN2), static_cast<QWidget*>(Label_DescCod2)})
    w->setVisible(second);
  // With several documents the two buttons are hidden but keep their state, and collectionRun
  // still reads it.
  RadioButton_Saldo->setVisible(!request_.multiple);
  RadioButton_Acconto->setVisible(!request_.multiple);
  const bool statement = CheckBox_EstrattoConto->isChecked();
  // The options for several documents matter only if something is posted: with the statement box
  // alone ticked the group is shown, with neither box it is hidden. The choice between total and
  // single amounts also needs the statement box ticked and grouping off.
  Group_Multiplo->setVisible(request_.multiple && (cashBook || statement));
  RadioButton_Totale->parentWidget()->setVisible(request_.multiple && statement && !CheckBox_Raggruppa->isChecked());
  Button_Cancella->setVisible(request_.editExisting);
}

// The text may carry a type and up to two accounts with their codes. The type is replaced in every
// case. An account that is not named leaves the present one, and "Conto 2°" is ticked when a
// second account is named but not cleared when it is missing.
void TFormIncDoc::applyPaymentType(const QString& text) {
  const PaymentTypeText p = SplitPaymentTypeText(text);
  Edit_Tipo->setText(p.type);
  if (!p.account1.isEmpty()) {
    SelectPaymentAccount(*Combo_Conto1, p.account1);
    Edit_Cod1->setText(p.code1);
    accountChosen(1);
  }
  if (!p.account2.isEmpty()) {
    SelectPaymentAccount(*Combo_Conto2, p.account2);
    Edit_Cod2->setText(p.code2);
    CheckBox_Conto2->setChecked(true);
    accountChosen(2);
  }
}

void TFormIncDoc::storeDefault() {
  PaymentTypeText p;
  p.type = Edit_Tipo->text().trimmed();
  p.account1 = GetAccountNumberFromItem(Combo_Conto1->currentText());
  p.code1 = Edit_Cod1->text().trimmed();
  p.account2 = GetAccountNumberFromItem(Combo_Conto2->currentText());
  p.code2 = Edit_Cod2->text().trimmed();
  // A default needs its type, first account and first code. If one is empty nothing is stored and
  // the previous default stays, without a message.
  if (p.type.isEmpty() || p.account1.isEmpty() || p.code1.isEmpty()) return;
  SideDefaultType(clientSide_) = ComposePaymentTypeText(p, CheckBox_Conto2->isChecked());
  saveRemembered();
}

void TFormIncDoc::saveRemembered() {
  auto& cp = core::Customisation();
  // When an existing collection is edited, the cash book boxes are cleared and the combos were not
  // filled from the settings. Saving them would wipe the accounts remembered for new collections.
  if (!request_.editExisting) {
    const SideCashBookChoices kept = SideCashBook(clientSide_);
    kept.post = CheckBox_PrimaNota->isChecked();
    // With no account selected the text gives no number and 0 is stored.
    kept.account1 = GetAccountNumberFromItem(Combo_Conto1->currentText()).toInt();
    kept.code1 = Edit_Cod1->text().trimmed();
    kept.account2 = GetAccountNumberFromItem(Combo_Conto2->currentText()).toInt();
    kept.code2 = Edit_Cod2->text().trimmed();
    SideSecondAccount(clientSide_) = CheckBox_Conto2->isChecked();
  }
  cp.CollectionUpdateAgentCommission = CheckBox_Provvigione->isChecked();
  cp.CollectionAuto = CheckBox_Auto->isChecked();
  cp.CollectionRememberPaymentKind = CheckBox_Memorizza->isChecked();
  cp.CollectionOpenDeadlines = CheckBox_ApriScad->isChecked();
  core::SaveCustomisationParameters();
  auto& shared = core::SharedCustomisation();
  const bool group = CheckBox_Raggruppa->isChecked(), total = RadioButton_Totale->isChecked(),
             mark = CheckBox_Simbolo->isChecked();
  // The shared settings are written only if one of these three options has changed, so closing the
  // window normally leaves them alone.
  if (shared.CollectionGroupMultiple != group || shared.CollectionShowInStatements != total ||
      shared.CollectionStatementMarker != mark) {
    // The settings are loaded again before the change, so that saving doesn't put back old values
    // of the other shared options. The new values were taken from the widgets beforehand and must
    // be assigned after the load, which would otherwise overwrite them.
    core::LoadSharedCustomisationParameters();
    shared.CollectionGroupMultiple = group;
    shared.CollectionShowInStatements = total;
    shared.CollectionStatementMarker = mark;
    core::SaveSharedCustomisationParameters();
  }
}

// Run after each change of the collected amount. The first cash book amount follows it and the
// second is emptied, since a split of the old amount no longer holds: 1000,00 split as 700,00 and
// 300,00, then changed to 800,00, becomes 800,00 and blank.
void TFormIncDoc::amountLeft() {
  Edit_Importo->setText(CollectionFieldText(ReadCollectionAmount(Edit_Importo)));
  Edit_ImpPN1->setText(Edit_Importo->text());
  Combo_ImpPN2->setEditText(QString());
}

void TFormIncDoc::convert(bool toLire) {
  const double v = ReadCollectionAmount(Edit_Importo);
  Edit_Importo->setText(CollectionFieldText(toLire ? core::ConvertEuroToLire(v) : core::ConvertLireToEuro(v)));
  // Counts the net conversions: +1 towards Euro, -1 towards Lire, so going there and back returns
  // to 0. confirm hands the count to the check of the postings.
  conversions_ += toLire ? -1 : 1;
  amountLeft();
}

// Brings the description, and perhaps the amount, into line with the chosen account and code. Any
// value of which other than 1 means the second account. It must be called after both the combo and
// the code field have been set.
void TFormIncDoc::accountChosen(int which) {
  QComboBox* combo = which == 1 ? Combo_Conto1 : Combo_Conto2;
  QLineEdit* code = which == 1 ? Edit_Cod1 : Edit_Cod2;
  QLabel* label = which == 1 ? Label_DescCod1 : Label_DescCod2;
  const int account = GetAccountNumberFromItem(combo->currentText()).toInt();
  // The account is activated before the code's description is looked up. With no account chosen
  // the number is 0 and this step is skipped.
  if (account > 0) ActivateAccountNumber(account, true);
  const QString description =
      code->text().trimmed().isEmpty() ? QString() : GetMovementCodeDescription(account, code->text());
  label->setText(description);
  // A number in square brackets in the code's description is its standard amount.
  static const QRegularExpression standard(QStringLiteral("\\[([0-9.,]+)\\]"));
  // From a description such as "Quota [150,00]" the text 150,00 is captured. Only digits, points
  // and commas may stand between the brackets; without a match the amounts stay as they are.
  const QRegularExpressionMatch m = standard.match(description);
  if (!m.hasMatch()) return;
  if (which == 1)
    Edit_ImpPN1->setText(CollectionFieldText(core::TextToFloatDef0(m.captured(1), TotalsCode())));
  else
    Combo_ImpPN2->setEditText(CollectionFieldText(core::TextToFloatDef0(m.captured(1), TotalsCode())));
}

void TFormIncDoc::pickCode(int which) {
  QComboBox* combo = which == 1 ? Combo_Conto1 : Combo_Conto2;
  QString code = (which == 1 ? Edit_Cod1 : Edit_Cod2)->text();
  // Nothing changes unless the picker reports a choice. The new code is set by the program, which
  // emits no editingFinished, so accountChosen is called here.
  if (PickMovementCode(GetAccountNumberFromItem(combo->currentText()).toInt(), code)) {
    (which == 1 ? Edit_Cod1 : Edit_Cod2)->setText(code);
    accountChosen(which);
  }
}

void TFormIncDoc::takeDeadlineRow(int row) {
  const QTableWidgetItem* amount = Grid_Scadenze->item(row, 3);
  const QTableWidgetItem* date = Grid_Scadenze->item(row, 2);
  if (amount == nullptr || date == nullptr) return;
  const double value = core::TextToFloatDef0(amount->text(), TotalsCode());
  // Compared before the amount is overwritten on the next line, or the two would always agree.
  // With 900,00 in the field, an instalment of 300,00 ticks "in Acconto", while one of 900,00
  // leaves the choice alone. "a Saldo" is not ticked again by taking another row.
  if (core::DiffersBeyondTolerance(value, ReadCollectionAmount(Edit_Importo))) RadioButton_Acconto->setChecked(true);
  Edit_Importo->setText(CollectionFieldText(value));
  Edit_DataInc->setDateText(date->text());
  amountLeft();
}

void TFormIncDoc::openDeadlines(bool autoRun) {
  // The hidden box records that the deadlines have been opened: after the collection, the window
  // is opened automatically only if the box is still shown.
  CheckBox_ApriScad->setVisible(false);
  ChooseDeadlineLedger({.autoRun = autoRun,
                        .paidFilter = 2,
                        .ledgerNumber = documents::DeadlineScheduleNumberOf(collectionRun().parameters, clientSide_),
                        .phrase = request_.partyName});
}

// Prints from what the fields show at the moment, before and apart from confirm. Without an
// archive, a party or a readable date it ends without printing.
void TFormIncDoc::printReceipt() {
  storage::PArchivio a = CollectionArchive(clientSide_);
  if (a == nullptr) return;
  storage::PuntElem party = storage::FindElementByCode(a->PE, partyCode_);
  if (party == nullptr) return;
  quint16 d = 0, m = 0, y = 0;
  if (!Edit_DataInc->readDate(d, m, y)) return;
  // This changes the archive's own current element, which stays on the party after the receipt is
  // printed.
  a->PElemtr = party;
  PrintMoneyReceipt({.names = ReceiptNameLines(a, party),
                     .day = d,
                     .month = m,
                     .year = y,
                     .purpose = Edit_Tipo->text(),
                     .amount = ReadCollectionAmount(Edit_Importo)});
}

bool TFormIncDoc::confirm() {
  quint16 d = 0, m = 0, y = 0;
  // An unreadable date stops the confirmation before any amount is checked, for several documents
  // too.
  if (!Edit_DataInc->readDate(d, m, y)) return false;
  if (!request_.multiple) {
    // CheckCollectionAmounts may alter the amount and the settled flag in this structure. Both are
    // written back to the widgets below, because collectionRun reads the widgets and not the
    // structure.
    CollectionCheck check{.clientSide = clientSide_,
                          .editExisting = request_.editExisting,
                          .due = due_,
                          .amount = ReadCollectionAmount(Edit_Importo),
                          .settled = RadioButton_Saldo->isChecked(),
                          .secondAmountShown = Combo_ImpPN2->isVisibleTo(this),
                          .secondAmountEmpty = Combo_ImpPN2->currentText().trimmed().isEmpty()};
    if (!CheckCollectionAmounts(check)) return false;
    Edit_Importo->setText(CollectionFieldText(check.amount));
    (check.settled ? RadioButton_Saldo : RadioButton_Acconto)->setChecked(true);
  }
  // These checks apply to single and multiple collections alike, whereas the amount checks above
  // are skipped for several documents.
  return CheckCollectionPostings(clientSide_, conversions_, CheckBox_PrimaNota->isChecked(),
                                 GetAccountNumberFromItem(Combo_Conto1->currentText()).toInt(), Edit_Cod1->text());
}

// Takes a picture of the widgets as they stand, without checking them; confirm has to come first
// for a run that will be carried out. openDeadlines also calls it, only to get the parameters.
CollectionRun TFormIncDoc::collectionRun() const {
  CollectionRun r;
  // The parameters handed over with the request are preferred; they are read for the document's
  // kind and series only when none were given.
  r.parameters = request_.parameters ? *request_.parameters
                                     : documents::ReadDocumentParametersOf(document_.kind, document_.series);
  r.clientSide = clientSide_;
  r.document = document_;
  r.documentNumbers = request_.documentNumbers;
  r.invoiceNumbers = Edit_Fattura->text();
  r.partyName = request_.partyName;
  r.editExisting = request_.editExisting;
  r.multiple = request_.multiple;
  r.differentParties = request_.differentParties;
  r.deletion = deletion_;
  const QDate date = Edit_DataInc->date();
  r.day = date.day();
  r.month = date.month();
  r.year = date.year();
  r.amount = ReadCollectionAmount(Edit_Importo);
  r.settled = RadioButton_Saldo->isChecked();
  r.paymentType = Edit_Tipo->text();
  r.cashBook = CheckBox_PrimaNota->isChecked() && !request_.editExisting;
  r.account1 = GetAccountNumberFromItem(Combo_Conto1->currentText()).toInt();
  r.account2 = GetAccountNumberFromItem(Combo_Conto2->currentText()).toInt();
  r.code1 = Edit_Cod1->text().trimmed();
  r.code2 = Edit_Cod2->text().trimmed();
  r.account1Text = Combo_Conto1->currentText();
  r.account2Text = Combo_Conto2->currentText();
  r.account1Amount = ReadCollectionAmount(Edit_ImpPN1);
  r.account2Amount = core::TextToFloatDef0(Combo_ImpPN2->currentText(), TotalsCode());
  // The second account counts only with the cash book on. Its number, code and amount are filled
  // in regardless, so whoever uses the run must look at this flag first.
  r.secondAccount = r.cashBook && CheckBox_Conto2->isChecked();
  // A hidden box may still be ticked from the remembered setting, so both conditions are needed.
  // isVisibleTo works after exec has returned, when the dialog is closed and isVisible would be
  // false.
  r.commission = CheckBox_Provvigione->isVisibleTo(this) && CheckBox_Provvigione->isChecked();
  r.statement = CheckBox_EstrattoConto->isChecked();
  r.grouped = CheckBox_Raggruppa->isChecked();
  r.amountPerDocument = RadioButton_OgniDoc->isChecked();
  r.markMovements = CheckBox_Simbolo->isChecked();
  return r;
}

// Says whether the payment type chooser should come up by itself on opening: "Auto" must be ticked
// and the collection must be a new one.
bool TFormIncDoc::choosesKindByItself() const {
  // Only a table with a row to choose: a new installation's empty table would come up before
  // the window itself with nothing in it.
  return !request_.editExisting && CheckBox_Auto->isChecked() &&
         CollectionKindsTableFilled(CollectionKindsTableOf(CollectionArchive(clientSide_), clientSide_).table);
}

void InstallDocumentCollectionForm() {
  // The function captures nothing, so it can stay installed after this call returns. It gives true
  // only if a collection was carried out or changed.
  InstalledDocumentCollectionWindow() = [](const documents::DocumentRef& first,
                                           const DocumentCollectionRequest& request) {
    TFormIncDoc form(first, request);
    // The constructor has already told a failed read, so nothing is added here.
    if (!form.allowed()) return false;
    // The click is queued so that it is handled once exec runs its event loop, with the window
    // already open; clicked directly, the chooser would hold up the window.
    if (form.choosesKindByItself())
      QMetaObject::invokeMethod(form.Button_Scegli, &QPushButton::click, Qt::QueuedConnection);
    if (form.exec() != QDialog::Accepted) return false;
    const CollectionRun run = form.collectionRun();
    // A collection not made (told already) changed nothing: no list to refresh, no deadline to open.
    if (!RunDocumentCollection(run)) return false;
    // The deadlines are opened after the run, so that they show its effect. A hidden box means
    // that they were already opened from the window, or that an existing collection was edited.
    if (!run.editExisting && form.CheckBox_ApriScad->isVisibleTo(&form) && form.CheckBox_ApriScad->isChecked()) {
      ChooseDeadlineLedger({.autoRun = true,
                            .paidFilter = 2,
                            .ledgerNumber = documents::DeadlineScheduleNumberOf(run.parameters, run.clientSide),
                            .phrase = run.partyName});
    }
    return true;
  };
}

}  // namespace accounts
