// The monthly card window.
#include "accounts/forms/cash_book_card_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card_print.h"
#include "accounts/cash_book_choosers.h"
#include "accounts/code_groups.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_code_table.h"
#include "accounts/movement_codes.h"
#include "accounts/standard_entries.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_cells.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "core/system_data.h"
#include "core/users.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"

namespace accounts {

namespace cash_book_card_form {

QToolButton* Tool(const QString& text, const QString& hint) { return masters::MakeToolButton(text, hint); }

// The card's cells: amounts right-aligned, the card's colours instead of the selection's.
class CardCellPainter : public QStyledItemDelegate {
 public:
  explicit CardCellPainter(QTableWidget* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString code = index.siblingAtColumn(kCardCode).data().toString();
    const CardCellColours c =
        CardCellColoursOf(code, index.row(), index.column(), grid_->currentRow(), grid_->currentColumn());
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    option->backgroundBrush = core::ColourFromWindows(c.background);
    option->palette.setColor(QPalette::Text, core::ColourFromWindows(c.text));
    if (IsCardAmountColumn(index.column())) option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (!core::SetTypedDateCellData(grid_, editor, model, index))
      QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  QTableWidget* grid_;
};

}  // namespace cash_book_card_form

using namespace cash_book_card_form;

TFormpScheda::TFormpScheda(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormpScheda"));
  setWindowTitle(CardCaption());
  const bool single = ActiveCard().ActiveAccountSingleFile;
  appendOnly_ = core::Users().AccessControlOn && core::LoggedUserHasPartialAccess(QStringLiteral("BLOC"));
  JvSg = core::NewGrid({.titles = {single ? QStringLiteral("data") : QStringLiteral("gg"), QStringLiteral("Codice"),
                                   QStringLiteral("Annotazione"), QStringLiteral("Entrate"), QStringLiteral("Uscite"),
                                   QStringLiteral("N.Progressivo")},
                        .readOnly = false});
  JvSg->horizontalHeader()->setSectionResizeMode(kCardNote, QHeaderView::Stretch);
  JvSg->setColumnWidth(kCardDay, single ? 90 : 40);
  JvSg->setColumnWidth(kCardCode, 70);
  for (const int c : {int(kCardIncome), int(kCardExpense)}) JvSg->setColumnWidth(c, 110);
  JvSg->setColumnWidth(kCardNumber, 110);
  JvSg->setItemDelegate(new CardCellPainter(JvSg));
  // A single-file card's first column holds whole dates; a monthly card's, days of its month.
  if (single)
    core::SetTypedDateColumns(*JvSg,
                              {.columns = {kCardDay}, .empty = core::EmptyTypedDate::StaysEmpty, .plusCopies = true});
  // Enter, in a typed cell (once it is written and its rules have run) or on the grid, leads to
  // the next cell of the typing order.
  core::InstallCellCommit(*JvSg, [this](const QKeyEvent&) {
    enterPressed();
    return true;
  });

  PageControl = new QTabWidget;
  auto* totalsPage = new QWidget;
  auto* totals = new QGridLayout(totalsPage);
  const QStringList heads = {QStringLiteral("Entrate"), QStringLiteral("Uscite"), QStringLiteral("Saldo")};
  const QStringList lines = {QStringLiteral("del mese"), QStringLiteral("mesi precedenti"), QStringLiteral("totale")};
  for (int c = 0; c < 3; ++c) totals->addWidget(new QLabel(heads[c]), 0, c + 1, Qt::AlignRight);
  for (int r = 0; r < 3; ++r) {
    auto* name = new QLabel(lines[r]);
    totals->addWidget(name, r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      Totals[r][c] = new QLabel;
      Totals[r][c]->setMinimumWidth(110);
      Totals[r][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      totals->addWidget(Totals[r][c], r + 1, c + 1);
    }
    if (single && r > 0) {
      name->hide();
      for (int c = 0; c < 3; ++c) Totals[r][c]->hide();
    }
  }
  PageControl->addTab(totalsPage, QStringLiteral("  Totali    "));
  auto* prefsPage = new QWidget;
  auto* prefs = new QGridLayout(prefsPage);
  CheckBox1 = new QCheckBox(QStringLiteral("Riporta nelle annotazioni le descr. dei codici"));
  CheckBox4 = new QCheckBox(QStringLiteral("Blocca modifica accidentale della P. Nota"));
  CheckBox2 = new QCheckBox(QStringLiteral("Stampa i totali nella stampa della P. Nota"));
  CheckBox_Agg = new QCheckBox(QStringLiteral("Aggiungi senza cancellare gli appunti precedenti"));
  CheckBox7 = new QCheckBox(QStringLiteral("Visualizzare colonna numero progressivo"));
  CheckBox8 = new QCheckBox(QStringLiteral("Saltare la digitazione dell'Annotazione"));
  CheckBox7->setChecked(true);
  CheckBox2->setChecked(true);
  prefs->addWidget(CheckBox1, 0, 0);
  prefs->addWidget(CheckBox4, 1, 0);
  prefs->addWidget(CheckBox2, 2, 0);
  prefs->addWidget(CheckBox_Agg, 0, 1);
  prefs->addWidget(CheckBox7, 1, 1);
  prefs->addWidget(CheckBox8, 2, 1);
  CheckBox6 = new QCheckBox(QStringLiteral("Stampa Tabellare"));
  CheckBox_rcol = new QCheckBox(QStringLiteral("Evidenziare le righe entrate / uscite"));
  CheckBox_Cart = new QCheckBox(QStringLiteral("Associare una cartella ad ogni singola registrazione"));
  prefs->addWidget(CheckBox6, 0, 2);
  prefs->addWidget(CheckBox_rcol, 1, 2);
  prefs->addWidget(CheckBox_Cart, 2, 2);
  Button_Lire = masters::MakePushButton(QStringLiteral("Converte gli importi in Lire"));
  Button_Euro = masters::MakePushButton(QStringLiteral("Converte gli importi in Euro"));
  prefs->addWidget(Button_Lire, 3, 0);
  prefs->addWidget(Button_Euro, 3, 1);
  prefs->setColumnStretch(3, 1);
  for (QPushButton* b : {Button_Lire, Button_Euro}) b->setVisible(core::SystemData().ShowCurrencyConversion);
  PageControl->addTab(prefsPage, QStringLiteral("Preferenze"));
  auto* receiptPage = new QWidget;
  auto* receipt = new QGridLayout(receiptPage);
  Spin_Vuote = new QSpinBox;
  Spin_Copie = new QSpinBox;
  Spin_Copie->setRange(1, 9);
  Spin_Lung = new QSpinBox;
  Spin_Lung->setRange(0, 200);
  Spin_Righe = new QSpinBox;
  Spin_Righe->setRange(0, 200);
  const QStringList receiptLabels = {QStringLiteral("righe vuote iniziali"), QStringLiteral("numero di copie"),
                                     QStringLiteral("lunghezza minima della ricevuta"),
                                     QStringLiteral("n. di registrazioni da stampare")};
  const QList<QSpinBox*> receiptSpins = {Spin_Vuote, Spin_Copie, Spin_Lung, Spin_Righe};
  for (int i = 0; i < 4; ++i) {
    receipt->addWidget(new QLabel(receiptLabels[i]), i / 2, (i % 2) * 2);
    receipt->addWidget(receiptSpins[i], i / 2, (i % 2) * 2 + 1);
  }
  CheckBox_Mitt = new QCheckBox(QStringLiteral("stampare mittente"));
  receipt->addWidget(CheckBox_Mitt, 2, 0, 1, 2);
  receipt->addWidget(new QLabel(QStringLiteral("Note")), 0, 4);
  Memo_Note = new QPlainTextEdit;
  Memo_Note->setMaximumHeight(70);
  receipt->addWidget(Memo_Note, 1, 4, 2, 1);
  receipt->setColumnStretch(4, 1);
  PageControl->addTab(receiptPage, QStringLiteral(" Nella stampa della ricevuta ... "));

  ComboBox2 = new QComboBox;
  ComboBox1 = new QComboBox;
  for (QComboBox* c : {ComboBox2, ComboBox1}) c->setMinimumWidth(220);
  reloadCodeCombos();
  Label_pos = new QLabel;
  SpinEdit_NumR = new QSpinBox;
  SpinEdit_NumR->setRange(1, 999);
  SpinEdit_NumR->setToolTip(QStringLiteral("Numero di righe da spostare (precedenti)"));

  Button_Canc = Tool(QStringLiteral("Cancella"), QStringLiteral("Cancella la Riga attiva"));
  Button_Dup = Tool(QStringLiteral("Duplica riga"), QString());
  Button_Riporta = Tool(QStringLiteral("Riporta"), QString());
  Button_Tab = Tool(QStringLiteral("Tab."), QStringLiteral("Tabella delle Registrazioni Standard"));
  Button_Copia =
      Tool(QStringLiteral("Copia"), QStringLiteral("Copia negli appunti tutte le registrazioni della scheda"));
  Button_Riga = Tool(QStringLiteral("Riga"), QStringLiteral("Copia negli appunti la sola riga attiva"));
  Button_Incolla =
      Tool(QStringLiteral("Incolla"), QStringLiteral("Incolla dagli appunti le registrazioni precedentemente salvate"));
  Button_Sposta = Tool(QStringLiteral("Sposta su …"), QStringLiteral("Sposta Riga attiva su …"));
  Button_CopiaSu = Tool(QStringLiteral("Copia su …"), QStringLiteral("Copia Riga attiva su …"));
  Button_Stampa = Tool(QStringLiteral("Stampa"), QStringLiteral("Stampa il contenuto della scheda visualizzata"));
  Button_Ricevuta = Tool(QStringLiteral("Ricevuta"), QStringLiteral("Stampa una ricevuta relativa alla riga corrente"));
  Button_Su = Tool(QStringLiteral("Su"), QStringLiteral("Sposta la riga attuale nella posizione precedente"));
  Button_Giu = Tool(QStringLiteral("Giù"), QStringLiteral("Sposta la riga attuale nella posizione successiva"));
  Button_Calc = Tool(QStringLiteral("Calcol."), QString());
  Button_Ordina =
      Tool(QStringLiteral("Ordina"), QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  Button_Trova =
      Tool(QStringLiteral("Trova"), QStringLiteral("Consente la ricerca di una frase all'interno della tabella"));
  Button_Succ =
      Tool(QStringLiteral("Successivo"), QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  Button_Succ->setEnabled(false);
  Button_Appunti =
      Tool(QStringLiteral("Incolla testo"), QStringLiteral("Incolla il contenuto degli appunti nella scheda"));
  Button_DaFile = Tool(QStringLiteral("da File"), QString());
  Button_Cart =
      Tool(QStringLiteral("Cartella"), QStringLiteral("Apre una cartella di archiviazione associata al documento"));
  Button_Scelta = Tool(QStringLiteral("Scelta"), QStringLiteral("Sceglie il codice movimento dall'elenco dei codici"));
  Button_Codici = Tool(QStringLiteral("Codici"), QStringLiteral("Apre la tabella dei codici movimento"));
  Button_GruppiCodici =
      Tool(QStringLiteral("Gruppi"), QStringLiteral("Sceglie il codice movimento dai gruppi dei codici"));
  const int codesMode = core::SystemData().MovementCodesMode;
  for (QToolButton* b : {Button_Scelta, Button_Codici}) b->setVisible(codesMode == 0 || codesMode == 2);
  Button_GruppiCodici->setVisible(HasCodeTree());
  ComboBox_Pref = new QComboBox;
  ComboBox_Pref->addItems(CardNotePrefixes());
  ComboBox_Pref->setCurrentIndex(-1);
  Button_InsPref =
      Tool(QStringLiteral("Ins."), QStringLiteral("Inserisce nella riga attiva il prefisso riportato a lato"));
  Button_CancPref = Tool(QStringLiteral("Canc."), QStringLiteral("Cancella il prefisso dalla riga attiva"));
  CheckBox3 = new QCheckBox(QStringLiteral("Somma importi riga attiva"));
  Edit1 = new QLineEdit;
  Edit1->setReadOnly(true);
  Edit1->setAlignment(Qt::AlignRight);
  Edit1->setMaximumWidth(110);
  Button_Pulisci = Tool(QStringLiteral("C"), QStringLiteral("Ripulisce casella somma"));
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Ok2 = masters::MakePushButton(QStringLiteral(" Ok "), QStringLiteral("Esce e salva"));
  Button_Salva = masters::MakePushButton(QStringLiteral("Salva"), QStringLiteral("Salva i dati e continua"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_Help = masters::MakePushButton(QStringLiteral("Help"));
  Button_Apri =
      masters::MakePushButton(QStringLiteral(" Apri "), QStringLiteral("Consente di aprire una scheda qualsiasi"));
  Button_Saldo = masters::MakePushButton(
      QStringLiteral("Saldo"), QStringLiteral("Riporta il Saldo Totale nella successiva scheda del mese di gennaio"));
  Button_Apri->setEnabled(!single);
  Button_Saldo->setVisible(!single && ActiveCard().ActiveCardMonth == 12);
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Su, Button_Giu, SpinEdit_NumR})
    w->setVisible(!core::SystemData().CardRowMovingHidden);

  auto* tools = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{
           Button_Canc, Button_Dup, Button_Riporta, Button_Tab, Button_Copia, Button_Riga, Button_Incolla,
           Button_Sposta, Button_CopiaSu, Button_Stampa, Button_Ricevuta, Button_Su, Button_Giu, SpinEdit_NumR})
    tools->addWidget(w);
  tools->addStretch(1);
  auto* tools2 = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Scelta, Button_Codici, Button_GruppiCodici, Button_Appunti,
                                                    Button_DaFile, Button_Calc, Button_Ordina, Button_Trova,
                                                    Button_Succ, Button_Cart, ComboBox_Pref, Button_InsPref,
                                                    Button_CancPref, CheckBox3, Edit1, Button_Pulisci})
    tools2->addWidget(w);
  tools2->addStretch(1);
  auto* combos = new QHBoxLayout;
  combos->addWidget(new QLabel(QStringLiteral("Codici entrate")));
  combos->addWidget(ComboBox2, 1);
  combos->addWidget(new QLabel(QStringLiteral("Codici uscite")));
  combos->addWidget(ComboBox1, 1);
  combos->addWidget(new QLabel(QStringLiteral("Posizione")));
  combos->addWidget(Label_pos);
  auto* buttons = core::NewButtonRow({Button_Apri, Button_Saldo});
  for (QPushButton* b : {Button_Salva, Button_Ok2, Button_OK, Button_Ann, Button_Help}) buttons->addWidget(b);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(tools);
  outer->addLayout(tools2);
  outer->addWidget(JvSg, 1);
  outer->addLayout(combos);
  outer->addWidget(PageControl);
  outer->addLayout(buttons);

  loadPreferences();
  const CardContent content = LoadCard();
  previousIncome_ = content.previousIncome;
  previousExpense_ = content.previousExpense;
  loaded_ = content.loaded;
  setRows(content.rows);
  JvSg->setCurrentCell(content.loaded, kCardDay);
  refreshTotals();
  currentRowChanged();

  // A typed cell's rules (their boxes among them) run once its editor is closed.
  connect(JvSg, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (!filling_) core::RunAfterCellCommit(*JvSg, [this, row, column] { commitCell(row, column); });
  });
  connect(JvSg, &QTableWidget::currentCellChanged, this, [this] {
    currentRowChanged();
    JvSg->viewport()->update();  // the current row's colours follow the cursor
  });
  connect(Button_Scelta, &QToolButton::clicked, this,
          [this] { takeChosenCode(PickMovementCode({.allowInsert = true, .showGroups = true})); });
  connect(Button_GruppiCodici, &QToolButton::clicked, this,
          [this] { takeChosenCode(PickCodeByTree({.allowInsert = true})); });
  connect(JvSg, &QTableWidget::cellDoubleClicked, this, [this] {
    if (Button_GruppiCodici->isVisible() && !locked()) takeChosenCode(PickCodeByTree({.allowInsert = true}));
  });
  connect(Button_Codici, &QToolButton::clicked, this, [this] {
    OpenMovementCodes();
    reloadCodeCombos();
  });
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { applyProtection(); });
  connect(Button_Canc, &QToolButton::clicked, this, [this] { deleteRow(); });
  connect(Button_Dup, &QToolButton::clicked, this, [this] { duplicateRow(); });
  connect(Button_Riporta, &QToolButton::clicked, this, [this] {
    const int row = JvSg->currentRow();
    if (row < 0) return;
    const QString text = core::RemoveBracketedPart(ComboBox1->currentText() + ComboBox2->currentText()).trimmed();
    masters::SetTableCellText(*JvSg, row, kCardNote,
                              masters::TableCellText(*JvSg, row, kCardNote) + QStringLiteral("   ") + text);
  });
  connect(Button_Tab, &QToolButton::clicked, this, [this] {
    const int row = std::max(0, JvSg->currentRow());
    CardRows all = rows();
    StandardEntry current{all[row][kCardNote],   all[row][kCardDay],     all[row][kCardCode],
                          all[row][kCardIncome], all[row][kCardExpense], {}};
    const QString proposal = StandardEntryString(current);
    QString chosen =
        ChooseStandardEntry(QStringLiteral("Tabella relativa al conto: ") + core::Customisation().ActiveAccountName,
                            GetStandardEntriesFileName(), proposal);
    if (chosen == proposal) return;
    CardRow& r = all[row];
    const QString note = core::TakeBarField(chosen), day = core::TakeBarField(chosen);
    r[kCardNote] = note;
    if (!day.isEmpty() || r[kCardDay].isEmpty()) r[kCardDay] = day;
    r[kCardCode] = core::TakeBarField(chosen);
    r[kCardIncome] = core::TakeBarField(chosen);
    r[kCardExpense] = core::TakeBarField(chosen);
    r[kCardNumber].clear();
    setRows(all);
    commitCell(row, kCardIncome);
  });
  connect(Button_Copia, &QToolButton::clicked, this, [this] { copyToTransferFile(false, false); });
  connect(Button_Riga, &QToolButton::clicked, this, [this] { copyToTransferFile(true, false); });
  connect(Button_Incolla, &QToolButton::clicked, this, [this] { pasteFromTransferFile(); });
  connect(Button_Sposta, &QToolButton::clicked, this, [this] { moveOrCopy(CardTransfer::Move, true); });
  connect(Button_CopiaSu, &QToolButton::clicked, this, [this] { moveOrCopy(CardTransfer::Copy, true); });
  connect(Button_Stampa, &QToolButton::clicked, this, [this] { print(); });
  connect(Button_Ricevuta, &QToolButton::clicked, this, [this] { printReceipt(); });
  connect(Button_Su, &QToolButton::clicked, this, [this] { moveRows(false); });
  connect(Button_Giu, &QToolButton::clicked, this, [this] { moveRows(true); });
  connect(Button_Lire, &QPushButton::clicked, this, [this] { convert(true); });
  connect(Button_Euro, &QPushButton::clicked, this, [this] { convert(false); });
  connect(Button_Saldo, &QPushButton::clicked, this, [this] { carryBalance(); });
  connect(ComboBox2, &QComboBox::activated, this, [this] {
    const int row = std::max(0, JvSg->currentRow());
    masters::SetTableCellText(*JvSg, row, kCardCode, FindMovementCodeByDescription(ComboBox2->currentText(), true));
  });
  connect(ComboBox1, &QComboBox::activated, this, [this] {
    const int row = std::max(0, JvSg->currentRow());
    masters::SetTableCellText(*JvSg, row, kCardCode, FindMovementCodeByDescription(ComboBox1->currentText(), false));
  });
  connect(Button_Salva, &QPushButton::clicked, this, [this] { save(); });
  connect(Button_Ok2, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(Button_OK, &QPushButton::clicked, this, [this] {
    if (conversions_ != 0 &&
        !core::AskTranslatedYesNo(QStringLiteral("C'è stata una conversione Euro-Lire, vuoi lo stesso salvare")))
      return;
    if (save()) accept();
  });
  connect(Button_Ann, &QPushButton::clicked, this, [this] { reject(); });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("prima_nota\\scheda.html")); });
  connect(Button_Apri, &QPushButton::clicked, this, [this] {
    if (modified_ && !CheckBox4->isChecked()) {
      const int answer = core::AskSaveChanges();
      if (answer == 0 || (answer == 1 && !save())) return;
    }
    if (!ChooseCashBookCard(QString(), true)) return;
    CardRun().Reopen = true;
    modified_ = false;
    QDialog::reject();
  });
  connect(this, &QDialog::finished, this, [this] {
    storePreferences();
    ClearMovementCodes();
  });
  buildCommands();
  applyProtection();
  core::InvioPresses(*this, *Button_OK);
}

CardRows TFormpScheda::rows() const { return masters::TableRowsTexts<kCardColumns>(*JvSg); }

CardRow TFormpScheda::rowAt(int row) const { return masters::TableRowTexts<kCardColumns>(*JvSg, row); }

void TFormpScheda::setRows(const CardRows& all) {
  filling_ = true;
  JvSg->setRowCount(int(all.size()));
  for (int r = 0; r < all.size(); ++r)
    for (int c = 0; c < kCardColumns; ++c) masters::SetTableCellText(*JvSg, r, c, all[r][std::size_t(c)]);
  filling_ = false;
}

void TFormpScheda::commitCell(int row, int column) {
  CardRows all = rows();
  CommitCardCell(all, row, column);
  if (column == kCardCode && CheckBox1->isChecked() && all[row][kCardNote].trimmed().isEmpty())
    all[row][kCardNote] = core::RemoveBracketedPart(FindMovementDescription(all[row][kCardCode])).trimmed();
  setRows(all);
  modified_ = true;
  refreshTotals();
}

void TFormpScheda::refreshTotals() {
  const CardTotals t = ComputeCardTotals(rows(), previousIncome_, previousExpense_);
  const double values[3][3] = {{t.monthIncome, t.monthExpense, t.monthIncome - t.monthExpense},
                               {t.previousIncome, t.previousExpense, t.previousIncome - t.previousExpense},
                               {t.income(), t.expense(), t.balance()}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) Totals[r][c]->setText(CardAmountText(values[r][c]));
}

void TFormpScheda::currentRowChanged() {
  const int row = JvSg->currentRow();
  Label_pos->setText(QString::number(row + 1) + QLatin1Char('/') + QString::number(JvSg->rowCount()));
  applyProtection();
  if (row < 0) return;
  const QString code = masters::TableCellText(*JvSg, row, kCardCode);
  const QString description = FindMovementDescription(code);
  // A code whose description carries an amount in brackets fills the row's empty amount.
  CardRow current = rowAt(row);
  if (!locked() && FillBracketedAmount(current, description)) {
    filling_ = true;
    for (const int c : {int(kCardIncome), int(kCardExpense)})
      masters::SetTableCellText(*JvSg, row, c, current[std::size_t(c)]);
    filling_ = false;
    modified_ = true;
    refreshTotals();
  }
  (IsIncomeCode(code) ? ComboBox2 : ComboBox1)->setCurrentText(description);
  (IsIncomeCode(code) ? ComboBox1 : ComboBox2)->setCurrentIndex(-1);
  const bool dayAndCode = !masters::TableCellText(*JvSg, row, kCardDay).isEmpty() && !code.isEmpty();
  for (QToolButton* b : {Button_Riporta, Button_Dup, Button_Riga}) b->setVisible(dayAndCode);
  Button_Cart->setVisible(dayAndCode && CheckBox_Cart->isChecked() &&
                          !masters::TableCellText(*JvSg, row, kCardNumber).trimmed().isEmpty());
  if (CheckBox3->isChecked()) {
    const CardTotals t = ComputeCardTotals(CardRows{current}, 0, 0);
    sum_ += t.monthIncome - t.monthExpense;
    Edit1->setText(CardAmountText(sum_));
  }
}

void TFormpScheda::reloadCodeCombos() {
  LoadMovementCodes(GetMovementCodeFileName(), true);
  for (QComboBox* c : {ComboBox1, ComboBox2}) c->clear();
  for (const MovementCodeEntry& e : MovementCodes().MovementCodeList)
    (e.code.startsWith(QLatin1Char('E')) ? ComboBox2 : ComboBox1)->addItem(e.description);
  for (QComboBox* c : {ComboBox1, ComboBox2}) c->setCurrentIndex(-1);
}

void TFormpScheda::takeChosenCode(const QString& code) {
  const int row = JvSg->currentRow();
  if (code.isEmpty() || row < 0 || locked()) {
    if (code.isEmpty()) reloadCodeCombos();
    return;
  }
  masters::SetTableCellText(*JvSg, row, kCardCode, code);  // committed as typed: amount placed, modified
  JvSg->setCurrentCell(row, kCardNote);
}

void TFormpScheda::enterPressed() {
  const int row = JvSg->currentRow();
  if (row < 0) return;
  const CardCell next = NextCardCellOnEnter(row, JvSg->currentColumn(), masters::TableCellText(*JvSg, row, kCardCode),
                                            CheckBox8->isChecked());
  if (next.row < JvSg->rowCount()) JvSg->setCurrentCell(next.row, next.column);
}

bool TFormpScheda::locked() const { return CheckBox4->isChecked() || (appendOnly_ && JvSg->currentRow() < loaded_); }

void TFormpScheda::applyProtection() {
  const bool lockedNow = locked();
  JvSg->setEditTriggers(lockedNow ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
  JvSg->setSelectionBehavior(lockedNow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Button_Canc, Button_Riporta, Button_Dup,
                                                    Button_Tab, Button_Incolla, Button_Appunti, Button_DaFile})
    w->setEnabled(!lockedNow);
  for (QToolButton* b : {Button_InsPref, Button_CancPref})
    b->setEnabled(!lockedNow && ComboBox_Pref->currentIndex() >= 0);
  Button_OK->setEnabled(!CheckBox4->isChecked());
  Button_Ok2->setEnabled(!CheckBox4->isChecked());
}

bool TFormpScheda::save() {
  if (!SaveCard(rows())) return false;
  modified_ = false;
  saved_ = true;
  return true;
}

void TFormpScheda::reject() {
  // A card locked against accidental changes closes without asking.
  if (modified_ && !CheckBox4->isChecked()) {
    const int answer = core::AskSaveChanges();
    if (answer == 0) return;
    if (answer == 1 && !save()) return;
  }
  QDialog::reject();
}

void TFormpScheda::deleteRow() {
  const int row = JvSg->currentRow();
  if (row < 0 || locked()) return;
  CardRows all = rows();
  all[row] = {};
  setRows(all);
  modified_ = true;
  refreshTotals();
}

void TFormpScheda::duplicateRow() {
  const int row = JvSg->currentRow();
  if (row < 0) return;
  CardRows all = rows();
  all.insert(row + 1, all[row]);
  all[row + 1][kCardNumber] = AssignProgressiveIfBlank(QString(), true);
  setRows(all);
  modified_ = true;
  refreshTotals();
}

void TFormpScheda::moveOrCopy(CardTransfer transfer, bool onlyCurrentRow) {
  const QString verb = transfer == CardTransfer::Move ? QStringLiteral("spostare") : QStringLiteral("copiare");
  const int month = ActiveCard().ActiveCardMonth, year = ActiveCard().ActiveCardYear;
  CardTarget target;
  {
    ParkedActiveAccount parked;
    if (!ChooseCashBookCard(QStringLiteral("Scheda su cui ") + verb + QStringLiteral(" i dati"), true)) return;
    target = {core::Customisation().ActiveAccountName, ActiveCard().ActiveCardMonth, ActiveCard().ActiveCardYear};
  }
  ActiveCard().ActiveCardMonth = month;
  ActiveCard().ActiveCardYear = year;
  CardRows all = rows();
  QList<int> indexes;
  if (onlyCurrentRow)
    indexes << std::max(0, JvSg->currentRow());
  else
    for (int i = 0; i < FilledCardRowCount(all); ++i) indexes << i;
  if (!MoveOrCopyCardRows(all, indexes, target, transfer)) return;
  if (transfer == CardTransfer::Move) {
    setRows(all);
    modified_ = false;  // the source card was saved with the move
    saved_ = true;
  }
  refreshTotals();
}

void TFormpScheda::copyToTransferFile(bool onlyCurrentRow, bool append) {
  WriteCardRowsToFile(GetCardTransferFileName(), rows(), rowIndexes(onlyCurrentRow),
                      append || CheckBox_Agg->isChecked());
}

void TFormpScheda::pasteFromTransferFile() {
  CardRows all = rows();
  if (AppendCardRowsFromFile(GetCardTransferFileName(), all) > 0) setRows(all);
  refreshTotals();
}

void TFormpScheda::convert(bool toLire) {
  CardRows all = rows();
  conversions_ += ConvertCardAmounts(all, previousIncome_, previousExpense_, toLire);
  setRows(all);
  refreshTotals();
}

void TFormpScheda::carryBalance() {
  LoadMovementCodes(GetMovementCodeFileName(), true);
  CarryBalanceToJanuary(ComputeCardTotals(rows(), previousIncome_, previousExpense_).balance());
}

void TFormpScheda::moveRows(bool down) {
  const int row = JvSg->currentRow();
  CardRows all = rows();
  const int count = SpinEdit_NumR->value();
  const int first = row - count + 1;
  if (first < 0 || row < 0 || (down && row + 1 >= all.size()) || (!down && first == 0)) return;
  // Registration numbers travel with their rows: a posting and its mirror keep sharing theirs.
  if (down) {
    all.move(row + 1, first);
  } else {
    all.move(first - 1, row);
  }
  setRows(all);
  JvSg->setCurrentCell(down ? row + 1 : row - 1, JvSg->currentColumn());
  modified_ = true;
}

void TFormpScheda::print() {
  const CardRows all = rows();
  CardPrintRequest request;
  request.caption = windowTitle();
  request.singleFile = ActiveCard().ActiveAccountSingleFile;
  request.printTotals = CheckBox2->isChecked();
  request.tabular = CheckBox6->isChecked();
  request.totals = ComputeCardTotals(all, previousIncome_, previousExpense_);
  CheckBox6->setChecked(PrintCard(all, request));
}

QStringList TFormpScheda::receiptLines(int lineWidth) const {
  ReceiptSettings s;
  s.blankLines = Spin_Vuote->value();
  s.copies = Spin_Copie->value();
  s.minimumLength = Spin_Lung->value();
  s.rowsToPrint = Spin_Righe->value();
  s.notes = Memo_Note->toPlainText().split(QLatin1Char('\n'));
  if (s.notes == QStringList{QString()}) s.notes.clear();
  s.sender = CheckBox_Mitt->isChecked();
  s.lineWidth = lineWidth;
  return CardReceiptLines(rows(), std::max(0, JvSg->currentRow()), s, windowTitle());
}

}  // namespace accounts
