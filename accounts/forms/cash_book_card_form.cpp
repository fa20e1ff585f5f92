// The monthly card window.
#include "accounts/forms/cash_book_card_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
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
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card_print.h"
#include "accounts/cash_book_choosers.h"
#include "accounts/code_groups.h"
#include "accounts/forms/card_rows_model.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_code_table.h"
#include "accounts/movement_codes.h"
#include "accounts/standard_entries.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_cells.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"

namespace accounts {

namespace cash_book_card_form {

QToolButton* Tool(const QString& text, const QString& hint) { return masters::MakeToolButton(text, hint); }

// The card's cells: amounts right-aligned, the card's colours instead of the selection's.
class CardCellPainter : public QStyledItemDelegate {
 public:
  // The grid is both the painted view and the QObject parent, so it owns this painter and the
  // pointer kept here needs no clean-up of its own.
  explicit CardCellPainter(QTableView* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  // Colours depend on the cursor as well as on the cell: the row's code, the cell's position and
  // the current index all go into CardCellColoursOf. That is why the window repaints the whole
  // viewport when the current cell changes. The selected and focus states are taken off because a
  // style would otherwise paint its highlight over the brush set here.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString code = index.siblingAtColumn(kCardCode).data().toString();
    const QModelIndex current = grid_->currentIndex();
    const CardCellColours c = CardCellColoursOf(code, index.row(), index.column(), current.row(), current.column());
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    option->backgroundBrush = core::ColourFromWindows(c.background);
    option->palette.setColor(QPalette::Text, core::ColourFromWindows(c.text));
  }
  // The typed-date helper gets the first say and reports whether it wrote the cell. A false answer
  // leaves the writing to Qt's default, which serves the columns that are not typed dates.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (!core::SetTypedDateCellData(grid_, editor, model, index))
      QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  QTableView* grid_;
};

}  // namespace cash_book_card_form

using namespace cash_book_card_form;

// Builds the widgets, then loads the card, and connects the model's and the cursor's signals last.
// The first filling therefore runs no cell rules, and refreshTotals and currentRowChanged have to
// be called by hand once. Anything added here that changes rows must keep to that order.
TFormpScheda::TFormpScheda(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormpScheda"));
  // A user whose cash book is "No modifica" sees the card and changes nothing of it.
  readOnly_ = !core::CashBookAccountAllowsChange(QStringLiteral("P") + ActiveAccountCode());
  setWindowTitle(readOnly_ ? core::ReadOnlyTitle(CardCaption()) : CardCaption());
  const bool single = ActiveCard().ActiveAccountSingleFile;
  // Such a user may add rows but not touch those already on the card. The flag works together with
  // loaded_: locked() compares it with the current row, and reachesLoadedRows guards the
  // operations that span several rows.
  appendOnly_ = core::Users().AccessControlOn && core::LoggedUserHasPartialAccess(QStringLiteral("BLOC"));
  JvSg = new QTableView;
  core::SetUpGrid(*JvSg, {.readOnly = false});
  // The model works on rows_ itself and not on a copy. An edit in the grid is at once visible in
  // rows_, while code that writes rows_ directly has to tell the model, through rowWritten,
  // setRows or rowsReplaced.
  model_ = new CardRowsModel(
      rows_,
      {single ? QStringLiteral("data") : QStringLiteral("gg"), QStringLiteral("Codice"), QStringLiteral("Annotazione"),
       QStringLiteral("Entrate"), QStringLiteral("Uscite"), QStringLiteral("N.Progressivo")},
      this);
  model_->setEditable(!readOnly_);
  JvSg->setModel(model_);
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
  // The three lines are this month, the months before and their total, in the order in which
  // showTotals fills its table of values.
  for (int r = 0; r < 3; ++r) {
    auto* name = new QLabel(lines[r]);
    totals->addWidget(name, r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      Totals[r][c] = new QLabel;
      Totals[r][c]->setMinimumWidth(110);
      Totals[r][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      totals->addWidget(Totals[r][c], r + 1, c + 1);
    }
    // A single-file card has no earlier months, so the first line says everything. The other
    // labels are hidden rather than left out because showTotals writes to all nine.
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
  // These two defaults are set before loadPreferences runs, so whatever it sets prevails over
  // them.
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
  // No range is given here, so Qt's default of 0 to 99 applies, unlike the three spin boxes that
  // follow.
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
  // Both combos must exist by now, since the call fills them. It also loads the movement codes,
  // which have to be there before currentRowChanged first looks up a description.
  reloadCodeCombos();
  Label_pos = new QLabel;
  SpinEdit_NumR = new QSpinBox;
  // The minimum of 1 matters to moveRows: the block it moves ends at the current row and so holds
  // at least that row.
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
  // The list of codes is offered in modes 0 and 2, while the groups button is decided separately
  // by HasCodeTree. Its visibility also tells the double-click handler whether to open the groups.
  for (QToolButton* b : {Button_Scelta, Button_Codici}) b->setVisible(codesMode == 0 || codesMode == 2);
  Button_GruppiCodici->setVisible(HasCodeTree());
  ComboBox_Pref = new QComboBox;
  ComboBox_Pref->addItems(CardNotePrefixes());
  // No prefix is chosen at the start, and applyProtection keeps the insert and cancel buttons off
  // while the index is below 0.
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
  // The balance is carried into January, so the button appears on a monthly card of December and
  // nowhere else.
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
  Label_Entrate = new QLabel(QStringLiteral("Codici entrate"));
  Label_Uscite = new QLabel(QStringLiteral("Codici uscite"));
  for (QLabel* l : {Label_Entrate, Label_Uscite}) {
    l->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so eventFilter watches for the mouse release and presses
    // Button_Scelta in its place.
    l->installEventFilter(this);
  }
  combos->addWidget(Label_Entrate);
  combos->addWidget(ComboBox2, 1);
  combos->addWidget(Label_Uscite);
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

  // Preferences come before the first currentRowChanged, which already reads the check boxes for
  // locking, for the running sum and for the folder button.
  loadPreferences();
  // The target of a move or copy starts as this card's own account. moveOrCopy later stores the
  // last account chosen here, so that its next chooser opens on that one.
  SaveActiveAccount(moveTarget_);
  connect(CheckBox7, &QCheckBox::toggled, this, [this] { setColumnWidths(); });
  JvSg->viewport()->installEventFilter(this);
  const CardContent content = LoadCard();
  previousIncome_ = content.previousIncome;
  previousExpense_ = content.previousExpense;
  loaded_ = content.loaded;
  setRows(content.rows);
  // onFile_ holds the rows as last seen on file. takeFileChanges needs it as the common base to
  // tell the user's edits from changes made to the file meanwhile.
  onFile_ = content.rows;
  // Rows count from 0, so with 12 rows loaded the cursor lands on row 12, the first one after
  // them, ready for a new entry.
  setCurrentCell(content.loaded, kCardDay);
  refreshTotals();
  currentRowChanged();

  // A typed cell's rules (their boxes among them) run once its editor is closed; a change made
  // to many cells at once (a sort, a paste) makes the sums again at the next totals.
  connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    if (writingRow_) return;  // a row the window wrote itself, its sums kept with it
    // A range of several cells, or a change made while filling_ is set, runs no cell rules. It
    // only marks the sums stale, so that a large paste costs one recount instead of one for each
    // cell.
    if (filling_ || from != to) {
      totalsStale_ = true;
      return;
    }
    const int row = from.row(), column = from.column();
    // Row and column are captured as plain numbers because the call runs later, when a model index
    // could have become invalid. commitCell checks the row again for the same reason.
    core::RunAfterCellCommit(*JvSg, [this, row, column] { commitCell(row, column); });
  });
  for (const auto rowsMoved : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model_, rowsMoved, this, [this] { totalsStale_ = true; });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { totalsStale_ = true; });
  // The view gets its selection model from setModel, so this connection must come after that call.
  // It also comes after the first setCurrentCell, which is why the constructor calls
  // currentRowChanged itself.
  connect(JvSg->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    currentRowChanged();
    JvSg->viewport()->update();  // the current row's colours follow the cursor
  });
  connect(Button_Scelta, &QToolButton::clicked, this,
          [this] { takeChosenCode(PickMovementCode({.allowInsert = true, .showGroups = true})); });
  connect(Button_GruppiCodici, &QToolButton::clicked, this,
          [this] { takeChosenCode(PickCodeByTree({.allowInsert = true})); });
  connect(JvSg, &QTableView::doubleClicked, this, [this] {
    if (Button_GruppiCodici->isVisible() && !locked()) takeChosenCode(PickCodeByTree({.allowInsert = true}));
  });
  // The codes table may leave both the descriptions and the card's file changed, so the combos are
  // filled again and the file's rows are merged into the window.
  connect(Button_Codici, &QToolButton::clicked, this, [this] {
    OpenMovementCodes();
    reloadCodeCombos();
    takeFileChanges();
  });
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { applyProtection(); });
  connect(Button_Canc, &QToolButton::clicked, this, [this] { deleteRow(); });
  connect(Button_Dup, &QToolButton::clicked, this, [this] { duplicateRow(); });
  connect(Button_Riporta, &QToolButton::clicked, this, [this] {
    const int row = JvSg->currentIndex().row();
    if (row < 0 || locked()) return;
    // currentRowChanged fills one combo and clears the other, so joining the two texts yields the
    // single description shown. The bracketed part, which may carry an amount, stays out of the
    // note.
    const QString text = core::RemoveBracketedPart(ComboBox1->currentText() + ComboBox2->currentText()).trimmed();
    typeCell(row, kCardNote, cellText(row, kCardNote) + QStringLiteral("   ") + text);
  });
  connect(Button_Tab, &QToolButton::clicked, this, [this] {
    if (locked() || rows_.isEmpty()) return;
    const int row = std::max(0, JvSg->currentIndex().row());
    const CardRow& shown = rows_[row];
    StandardEntry current{shown[kCardNote],   shown[kCardDay],     shown[kCardCode],
                          shown[kCardIncome], shown[kCardExpense], {}};
    const QString proposal = StandardEntryString(current);
    QString chosen =
        ChooseStandardEntry(QStringLiteral("Tabella relativa al conto: ") + core::Customisation().ActiveAccountName,
                            GetStandardEntriesFileName(), proposal);
    // The row goes in as the proposal, and getting the same string back means there is nothing to
    // take over. The row then keeps its number and no rule is run.
    if (chosen == proposal) return;
    CardRow& r = rows_[row];
    // The fields are taken off the front of the string one after another, so the order of these
    // calls is the format: note, day, code, income, expense. An entry without a day leaves a day
    // already in the row as it is.
    const QString note = core::TakeBarField(chosen), day = core::TakeBarField(chosen);
    r[kCardNote] = note;
    if (!day.isEmpty() || r[kCardDay].isEmpty()) r[kCardDay] = day;
    r[kCardCode] = core::TakeBarField(chosen);
    r[kCardIncome] = core::TakeBarField(chosen);
    r[kCardExpense] = core::TakeBarField(chosen);
    r[kCardNumber].clear();
    // Read before the two commits, whose rules may alter the amounts, so that it tells what the
    // chosen entry itself brought. It decides where the cursor goes afterwards.
    const bool amount = core::IsFilled(r[kCardIncome]) || core::IsFilled(r[kCardExpense]);
    // The row was written straight into rows_, so no change signal has run the rules, and they are
    // called here for both amount columns. commitCell also informs the grid and brings the totals
    // up to date.
    commitCell(row, kCardExpense);
    commitCell(row, kCardIncome);
    // An entry with its amount is done: on to the next row; else to what is still to type.
    const CardRow& done = rows_[row];
    if (amount)
      setCurrentCell(std::min(row + 1, int(rows_.size()) - 1), kCardDay);
    else if (core::IsBlank(done[kCardNote]))
      setCurrentCell(row, kCardNote);
    else
      setCurrentCell(row, IsIncomeCode(done[kCardCode]) ? kCardIncome : kCardExpense);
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
  // The activated signal comes from a choice by the user and not from setCurrentText. When
  // currentRowChanged shows another row's description, no code is therefore written back.
  // ComboBox2 holds the income codes, hence the true passed to the lookup; ComboBox1 passes false.
  connect(ComboBox2, &QComboBox::activated, this, [this] {
    if (!locked())
      typeCell(std::max(0, JvSg->currentIndex().row()), kCardCode,
               FindMovementCodeByDescription(ComboBox2->currentText(), true));
  });
  connect(ComboBox1, &QComboBox::activated, this, [this] {
    if (!locked())
      typeCell(std::max(0, JvSg->currentIndex().row()), kCardCode,
               FindMovementCodeByDescription(ComboBox1->currentText(), false));
  });
  connect(Button_Salva, &QPushButton::clicked, this, [this] { save(); });
  connect(Button_Ok2, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(Button_OK, &QPushButton::clicked, this, [this] {
    // conversions_ adds up what convert got back from its calls. At zero the question is skipped,
    // and a refusal keeps the window open with nothing saved.
    if (conversions_ != 0 &&
        !core::AskTranslatedYesNo(QStringLiteral("C'è stata una conversione Euro-Lire, vuoi lo stesso salvare")))
      return;
    if (save()) accept();
  });
  connect(Button_Ann, &QPushButton::clicked, this, [this] { reject(); });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("prima_nota\\scheda.html")); });
  connect(Button_Apri, &QPushButton::clicked, this, [this] {
    // The question is asked here because the close below goes to QDialog::reject directly, past
    // this class's own reject. Answer 0 stays, 1 saves and goes on only if that worked, and
    // another answer drops the changes. modified_ is cleared after a card has been chosen, so
    // cancelling the chooser leaves the edits pending.
    if (modified_ && !CheckBox4->isChecked()) {
      const int answer = core::AskSaveChanges();
      if (answer == 0 || (answer == 1 && !save())) return;
    }
    if (!ChooseCashBookCard(QString(), true)) return;
    CardRun().Reopen = true;
    modified_ = false;
    QDialog::reject();
  });
  // Both accept and reject end in this signal, which makes it the place for giving back unused
  // registration numbers and storing the preferences.
  connect(this, &QDialog::finished, this, [this] {
    numbersTaken_.giveBack();  // nothing recorded the rows typed since the last save
    storePreferences();
    ClearMovementCodes();
  });
  buildCommands();
  // currentRowChanged has already applied the protection once, before the commands were built.
  // This second call brings them under the same rules.
  applyProtection();
  core::InvioPresses(*this, *Button_OK);
}

TFormpScheda::~TFormpScheda() {
  // The grid outlives the card's rows (a cell editor still open is written as the window goes):
  // it forgets them first, and the card hears nothing more of it.
  disconnect(model_, nullptr, this, nullptr);
  // The selection model is a sender of its own, apart from model_. A cursor change during the
  // tear-down would otherwise reach currentRowChanged after rows_ is gone.
  disconnect(JvSg->selectionModel(), nullptr, this, nullptr);
  model_->forgetRows();
}

// Replaces the whole card and rebuilds the sums. The stale flag is cleared last because the
// model's reset signal, once connected, raises it during the replacement.
void TFormpScheda::setRows(const CardRows& all) {
  model_->beginReplace();
  rows_ = all;
  model_->endReplace();
  totals_.reset(rows_);
  totalsStale_ = false;
}

// For rows already rewritten in place, as convert does. The empty replacement makes the view read
// them again, and the sums are remade at the next showTotals.
void TFormpScheda::rowsReplaced() {
  model_->beginReplace();
  model_->endReplace();
  totalsStale_ = true;
}

// A row or column out of range, such as the -1 of a missing cursor, gives an empty string, so
// callers need no check of their own.
QString TFormpScheda::cellText(int row, int column) const {
  return row >= 0 && row < rows_.size() && column >= 0 && column < kCardColumns ? rows_[row][std::size_t(column)]
                                                                                : QString();
}

// Writes through the model, so the change signal leads to commitCell as if the user had typed the
// text. A direct write to rows_ skips those rules.
void TFormpScheda::typeCell(int row, int column, const QString& text) {
  model_->setData(model_->index(row, column), text, Qt::EditRole);
}

void TFormpScheda::setCurrentCell(int row, int column) { JvSg->setCurrentIndex(model_->index(row, column)); }

// Runs the rules of one edited cell and settles what follows from them: the registration number,
// the note, the grid, the modified flag and the totals. It is reached from the model's change
// signal and directly from the standard entries.
void TFormpScheda::commitCell(int row, int column) {
  cursorPlaced_ = false;
  if (row < 0 || row >= rows_.size() || readOnly_) return;
  // "*" typed as a code asks for one: through the codes' groups, or their list without a tree.
  if (column == kCardCode && rows_[row][kCardCode].trimmed() == QLatin1String("*")) {
    // The asterisk is wiped before the chooser opens, so cancelling leaves an empty code. The
    // cursor is put back on this row because takeChosenCode writes to the current one.
    rows_[row][kCardCode].clear();
    rowWritten(row);
    setCurrentCell(row, kCardCode);
    takeChosenCode(PickCodeByTree({.allowInsert = true, .fallback = true}));
    // Set after takeChosenCode, since the code it types can come back through commitCell, which
    // clears the flag on entry.
    cursorPlaced_ = true;
    return;
  }
  // The cell's rules read the row above (a "+" copies it) and write the row alone.
  const QString number = rows_[row][kCardNumber];
  // The rules may change the row's registration number, so it is read before them and compared
  // after. numbersTaken_ thus learns of a number taken for a row that may not be saved.
  CommitCardCell(rows_, row, column);
  numbersTaken_.note(number, rows_[row][kCardNumber]);
  CardRow& cells = rows_[row];
  if (column == kCardCode && CheckBox1->isChecked() && cells[kCardNote].trimmed().isEmpty())
    cells[kCardNote] = core::RemoveBracketedPart(FindMovementDescription(cells[kCardCode])).trimmed();
  rowWritten(row);
  modified_ = true;
  refreshTotals();
}

// To be called after a direct write to one row of rows_. writingRow_ silences the window's own
// change handler, which would otherwise mark the sums stale or run the cell rules again. The row's
// sum is replaced alone, unless the sums are stale: after an insertion, for instance, their
// positions no longer match the rows and showTotals rebuilds them.
void TFormpScheda::rowWritten(int row) {
  writingRow_ = true;
  model_->rowChanged(row);
  writingRow_ = false;
  if (!totalsStale_) totals_.setRow(row, rows_[row]);
}

// The -1 sets no last row, so the whole card is counted, whereas currentRowChanged stops at the
// cursor.
void TFormpScheda::refreshTotals() { showTotals(-1, true); }

// Rebuilds stale sums first, also when the number of rows differs, then fills the nine labels. An
// unreadable amount raises a message only if the caller asks for it; a mere cursor movement stays
// silent, or the box would return at row after row.
void TFormpScheda::showTotals(int lastRow, bool reportErrors) {
  if (totalsStale_ || totals_.rowCount() != rows_.size()) {
    totals_.reset(rows_);
    totalsStale_ = false;
  }
  bool readError = false;
  const CardTotals t = totals_.totals(previousIncome_, previousExpense_, lastRow, readError);
  if (readError && reportErrors) core::ShowTranslatedError(QStringLiteral("Importo errato"));
  // The last column is income less expense. With 300 in and 100 out this month, and 1000 and 400
  // before, the first two lines read 300, 100, 200 and 1000, 400, 600.
  const double values[3][3] = {{t.monthIncome, t.monthExpense, t.monthIncome - t.monthExpense},
                               {t.previousIncome, t.previousExpense, t.previousIncome - t.previousExpense},
                               {t.income(), t.expense(), t.balance()}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) Totals[r][c]->setText(CardAmountText(values[r][c]));
}

// Brings the window in line with the row under the cursor, but it can also write to that row: a
// missing amount or registration number is filled in, and the card then counts as modified. Both
// writes are held back by locked().
void TFormpScheda::currentRowChanged() {
  const int row = JvSg->currentIndex().row();
  // Positions are shown from 1: row 12 of 40 reads 13/40, and no current row reads 0/40.
  Label_pos->setText(QString::number(row + 1) + QLatin1Char('/') + QString::number(rows_.size()));
  // Comes before the early return because the lock depends on the row for an append-only user, and
  // it has to be right without a current row too.
  applyProtection();
  if (row < 0 || row >= rows_.size()) return;
  const QString code = rows_[row][kCardCode];
  const QString description = FindMovementDescription(code);
  // A code whose description carries an amount in brackets fills the row's empty amount.
  CardRow current = rows_[row];
  // The amount is filled into a copy, which replaces the row only when something was added.
  // Passing through rows that need nothing leaves modified_ alone.
  if (!locked() && FillBracketedAmount(current, description)) {
    rows_[row] = current;
    rowWritten(row);
    modified_ = true;
  }
  // A filled row that came without a registration number (a pasted text) gets one.
  if (!locked() && IsFilledCardRow(rows_[row]) && core::IsBlank(rows_[row][kCardNumber])) {
    rows_[row][kCardNumber] = AssignUnsavedProgressiveIfBlank(QString(), true);
    // Noted as taken, so that closing without a save can give the number back.
    numbersTaken_.note(QString(), rows_[row][kCardNumber]);
    rowWritten(row);
    modified_ = true;
  }
  // While the user moves through the card the totals run down to the current row.
  showTotals(row + 1, false);
  (IsIncomeCode(code) ? ComboBox2 : ComboBox1)->setCurrentText(description);
  (IsIncomeCode(code) ? ComboBox1 : ComboBox2)->setCurrentIndex(-1);
  const bool dayAndCode = !rows_[row][kCardDay].isEmpty() && !code.isEmpty();
  for (QToolButton* b : {Button_Riporta, Button_Dup, Button_Riga}) b->setVisible(dayAndCode);
  // On top of a day and a code, the folder button wants its preference switched on and a
  // registration number in the row.
  Button_Cart->setVisible(dayAndCode && CheckBox_Cart->isChecked() && !rows_[row][kCardNumber].trimmed().isEmpty());
  // Adds the row's income less its expense to a running sum: a row with 100 in followed by one
  // with 30 out shows 70. The two zeros keep the earlier months out of it.
  if (CheckBox3->isChecked()) {
    const CardTotals t = ComputeCardTotals(CardRows{current}, 0, 0);
    sum_ += t.monthIncome - t.monthExpense;
    Edit1->setText(CardAmountText(sum_));
  }
}

// Codes beginning with E go to ComboBox2, the income list, and the others to ComboBox1.
// IsIncomeCode makes the matching choice in currentRowChanged, so the two should agree on what
// counts as income.
void TFormpScheda::reloadCodeCombos() {
  LoadMovementCodes(GetMovementCodeFileName(), true);
  for (QComboBox* c : {ComboBox1, ComboBox2}) c->clear();
  for (const MovementCodeEntry& e : MovementCodes().MovementCodeList)
    (e.code.startsWith(QLatin1Char('E')) ? ComboBox2 : ComboBox1)->addItem(e.description);
  // Qt selects the first item added to an empty combo, so the selection is taken off again;
  // otherwise a description would show that belongs to no row.
  for (QComboBox* c : {ComboBox1, ComboBox2}) c->setCurrentIndex(-1);
}

void TFormpScheda::takeChosenCode(const QString& code) {
  takeFileChanges();  // the chooser's "Ins" opens the codes table, and its quick modification
  // Read after takeFileChanges, which may replace the rows and place the cursor anew. An empty
  // code means nothing was chosen, yet the combos are reloaded because the codes may have been
  // edited in the chooser.
  const int row = JvSg->currentIndex().row();
  if (code.isEmpty() || row < 0 || locked()) {
    if (code.isEmpty()) reloadCodeCombos();
    return;
  }
  typeCell(row, kCardCode, code);  // committed as typed: amount placed, modified
  setCurrentCell(row, kCardNote);
}

void TFormpScheda::enterPressed() {
  // The Enter that ended a "*" leaves the cursor where the choice put it.
  if (std::exchange(cursorPlaced_, false) && core::EnterEndsTyping(*JvSg)) return;
  const int row = JvSg->currentIndex().row();
  if (row < 0 || row >= rows_.size()) return;
  // The step depends on the code in the row and on the preference to skip the note. A next row
  // beyond the end of the card leaves the cursor where it is.
  const CardCell next =
      NextCardCellOnEnter(row, JvSg->currentIndex().column(), rows_[row][kCardCode], CheckBox8->isChecked());
  if (next.row < rows_.size()) setCurrentCell(next.row, next.column);
}

// Tells whether the current row may be changed, so the answer can differ from row to row. With 12
// loaded rows an append-only user is locked on rows 0 to 11 and free from row 12. Without a
// current row the -1 also counts as locked.
bool TFormpScheda::locked() const {
  return readOnly_ || CheckBox4->isChecked() || (appendOnly_ && JvSg->currentIndex().row() < loaded_);
}

// Sets the grid and the controls to match locked(). It must run again when a part of that answer
// changes, which is why both the cursor's movement and CheckBox4 lead here.
void TFormpScheda::applyProtection() {
  const bool lockedNow = locked();
  JvSg->setEditTriggers(lockedNow ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
  JvSg->setSelectionBehavior(lockedNow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Button_Canc, Button_Riporta, Button_Dup,
                                                    Button_Tab, Button_Incolla, Button_Appunti, Button_DaFile})
    w->setEnabled(!lockedNow);
  for (QToolButton* b : {Button_InsPref, Button_CancPref})
    b->setEnabled(!lockedNow && ComboBox_Pref->currentIndex() >= 0);
  // A read-only card has no road to a change: its saves, moves, transfers, conversions, codes
  // and the carry-over are off whatever the row.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Button_Sposta, Button_CopiaSu, Button_Su, Button_Giu, SpinEdit_NumR, Button_Saldo, Button_Lire, Button_Euro,
           Button_Scelta, Button_Codici, Button_GruppiCodici, Button_Calc, Button_Ordina, Button_Salva})
    w->setEnabled(!readOnly_);
  // The menu does not exist yet at the first call from the constructor. On a read-only card an
  // action stays enabled only if marked "reading"; one without the property yields false and is
  // switched off.
  if (PopupMenu1 != nullptr)
    for (QAction* a : PopupMenu1->actions()) a->setEnabled(!readOnly_ || a->property("reading").toBool());
  Button_OK->setEnabled(!readOnly_ && !CheckBox4->isChecked());
  Button_Ok2->setEnabled(!readOnly_ && !CheckBox4->isChecked());
}

// Returns true only when the card was written, and callers close the window on that answer alone.
// If the writing fails, modified_ and onFile_ stay as they were, so the edits still count as
// unsaved.
bool TFormpScheda::save() {
  if (readOnly_) return false;
  // keep() goes before the writing and recorded() after its success, the same pair that moveOrCopy
  // puts around a move.
  numbersTaken_.keep();
  if (!SaveCard(rows_)) return false;
  numbersTaken_.recorded();
  onFile_ = rows_;
  modified_ = false;
  saved_ = true;
  return true;
}

// Merges three versions: the rows in the window, those last seen on file and those on file now.
// modified_ is left alone, so edits not yet saved remain pending after the merge.
void TFormpScheda::takeFileChanges() {
  const CardContent content = LoadCard();
  if (content.unreadable) return;  // a file that cannot be read now empties no row of the card
  const CardRows merged = MergeCardWithFile(rows_, onFile_, content.rows);
  // Moved forward even when the merge changes nothing in the window, so the next merge starts from
  // the file's latest state.
  onFile_ = content.rows;
  if (merged == rows_ && content.previousIncome == previousIncome_ && content.previousExpense == previousExpense_)
    return;
  // The position is taken before setRows, because a model reset drops the view's current index.
  // Afterwards the row is held within the new size: row 39 becomes 29 if 30 rows remain.
  const QModelIndex at = JvSg->currentIndex();
  previousIncome_ = content.previousIncome;
  previousExpense_ = content.previousExpense;
  loaded_ = content.loaded;
  setRows(merged);
  setCurrentCell(std::min(at.row(), int(rows_.size()) - 1), std::max(0, at.column()));
  refreshTotals();
}

// Annulla, Escape and closing the window come through here. Answer 0 keeps the window open, 1
// closes it only after a successful save, and another answer closes without saving.
void TFormpScheda::reject() {
  // A card locked against accidental changes closes without asking.
  if (modified_ && !readOnly_ && !CheckBox4->isChecked()) {
    const int answer = core::AskSaveChanges();
    if (answer == 0) return;
    if (answer == 1 && !save()) return;
  }
  QDialog::reject();
}

void TFormpScheda::setColumnWidths() {
  std::array<int, kCardColumns> widths =
      CardColumnWidths(JvSg->viewport()->width(), ActiveCard().ActiveAccountSingleFile, CheckBox7->isChecked());
  // A width of 0 means a hidden column. The loops below skip it, since raising it to its title's
  // width would take room from the note for a column nobody sees.
  JvSg->setColumnHidden(kCardNumber, widths[kCardNumber] == 0);
  // A column is never narrower than its title: what that takes comes off the note.
  const QFontMetrics metrics = JvSg->horizontalHeader()->fontMetrics();
  const auto title = [&](int c) {
    return metrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 14;
  };
  int taken = 0;
  for (int c = 0; c < kCardColumns; ++c) {
    if (c == kCardNote || widths[std::size_t(c)] == 0) continue;
    // A column whose share is 50 and whose title needs 40 plus 14 of margin becomes 54, and the 4
    // added come off the note further down. The note itself stops shrinking at its own title's
    // width.
    const int wanted = std::max(widths[std::size_t(c)], title(c));
    taken += wanted - widths[std::size_t(c)];
    widths[std::size_t(c)] = wanted;
  }
  widths[kCardNote] = std::max(widths[kCardNote] - taken, title(kCardNote));
  for (int c = 0; c < kCardColumns; ++c)
    if (widths[std::size_t(c)] > 0) JvSg->setColumnWidth(c, widths[std::size_t(c)]);
}

bool TFormpScheda::eventFilter(QObject* watched, QEvent* event) {
  // The grid's own width, as the window's layout gives it, sets the columns' shares.
  if (watched == JvSg->viewport() && event->type() == QEvent::Resize) setColumnWidths();
  // The release is consumed, while a resize passes on to the base class so that the grid still
  // handles it. click() does nothing on a disabled button, so the labels are dead on a read-only
  // card as well.
  if ((watched == Label_Entrate || watched == Label_Uscite) && event->type() == QEvent::MouseButtonRelease) {
    Button_Scelta->click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Empties the row without removing it, so the rows below keep their positions.
void TFormpScheda::deleteRow() {
  const int row = JvSg->currentIndex().row();
  if (row < 0 || row >= rows_.size() || locked()) return;
  rows_[row] = {};
  rowWritten(row);
  modified_ = true;
  refreshTotals();
}

void TFormpScheda::duplicateRow() {
  const int row = JvSg->currentIndex().row();
  if (row < 0 || row >= rows_.size() || locked()) return;
  // Taken by value before the insertion, which can move the rows in memory. The duplicate gets a
  // registration number of its own instead of sharing the first row's.
  CardRow copy = rows_[row];
  copy[kCardNumber] = AssignUnsavedProgressiveIfBlank(QString(), true);
  numbersTaken_.note(QString(), copy[kCardNumber]);
  model_->insertRows(row + 1, 1);
  rows_[row + 1] = copy;
  rowWritten(row + 1);
  modified_ = true;
  refreshTotals();
}

// Asks for a target card, then hands the chosen rows over to it. The active account and card are
// global state that the chooser overwrites, so they are set aside and put back before any row is
// transferred.
void TFormpScheda::moveOrCopy(CardTransfer transfer, bool onlyCurrentRow) {
  if (readOnly_) return;
  // A move takes the rows off this card: not the rows an append-only user found there.
  if (transfer == CardTransfer::Move && reachesLoadedRows(onlyCurrentRow ? JvSg->currentIndex().row() : 0)) return;
  const QString verb = transfer == CardTransfer::Move ? QStringLiteral("spostare") : QStringLiteral("copiare");
  const int month = ActiveCard().ActiveCardMonth, year = ActiveCard().ActiveCardYear;
  CardTarget target;
  {
    // Lives for this block alone, so the card's own account is active again afterwards. The target
    // has to be read inside the block, while the chosen account is still the active one.
    ParkedActiveAccount parked;
    RestoreActiveAccount(moveTarget_);
    if (!ChooseCashBookCard(QStringLiteral("Scheda su cui ") + verb + QStringLiteral(" i dati"), true)) return;
    SaveActiveAccount(moveTarget_);
    target = {core::Customisation().ActiveAccountName, ActiveCard().ActiveCardMonth, ActiveCard().ActiveCardYear};
  }
  // Month and year are put back by hand, so that the transfer sees this window's card as the
  // active one.
  ActiveCard().ActiveCardMonth = month;
  ActiveCard().ActiveCardYear = year;
  QList<int> indexes;
  if (onlyCurrentRow)
    indexes << std::max(0, JvSg->currentIndex().row());
  else
    for (int i = 0; i < FilledCardRowCount(rows_); ++i) indexes << i;
  // A move empties the rows moved and saves the card at once; a copy leaves them as they are.
  CardRows all = rows_;
  if (transfer == CardTransfer::Move) numbersTaken_.keep();
  if (!MoveOrCopyCardRows(all, indexes, target, transfer)) return;
  if (transfer == CardTransfer::Move) {
    setRows(all);
    onFile_ = all;
    numbersTaken_.recorded();
    modified_ = false;  // the source card was saved with the move
    saved_ = true;
  }
  refreshTotals();
}

// The caller or the preference can ask for appending. Numbers are settled only when the writing
// succeeded; after a failure they can still be given back.
void TFormpScheda::copyToTransferFile(bool onlyCurrentRow, bool append) {
  // Rows pasted from the file keep their numbers: they are taken for good.
  if (WriteCardRowsToFile(GetCardTransferFileName(), rows_, rowIndexes(onlyCurrentRow),
                          append || CheckBox_Agg->isChecked()))
    numbersTaken_.recorded();
}

void TFormpScheda::pasteFromTransferFile() {
  if (locked()) return;
  // The rows are added to a copy, and the grid is reset only if at least one arrived.
  CardRows all = rows_;
  if (AppendCardRowsFromFile(GetCardTransferFileName(), all) > 0) {
    setRows(all);
    modified_ = true;
  }
  refreshTotals();
}

void TFormpScheda::convert(bool toLire) {
  // A conversion touches the card from its first row, hence the check from row 0. For an
  // append-only user it is refused as soon as there are loaded rows.
  if (readOnly_ || reachesLoadedRows(0)) return;
  conversions_ += ConvertCardAmounts(rows_, previousIncome_, previousExpense_, toLire);
  rowsReplaced();
  refreshTotals();
}

void TFormpScheda::carryBalance() {
  if (readOnly_) return;
  LoadMovementCodes(GetMovementCodeFileName(), true);
  // The balance is computed from rows_ and the earlier months, not read from the labels, which may
  // show the sums only as far as the cursor.
  CarryBalanceToJanuary(ComputeCardTotals(rows_, previousIncome_, previousExpense_).balance());
}

// Moves the block of rows ending at the cursor by one place. With the cursor on row 5 and a count
// of 3, the block is rows 3 to 5.
void TFormpScheda::moveRows(bool down) {
  if (readOnly_) return;
  const int row = JvSg->currentIndex().row();
  const int count = SpinEdit_NumR->value();
  const int first = row - count + 1;
  // Refuses a count that reaches above the first row, a move down from the last row and a move up
  // from the top.
  if (first < 0 || row < 0 || (down && row + 1 >= rows_.size()) || (!down && first == 0)) return;
  // The check starts from the topmost row touched, which for a move up is the neighbour above the
  // block.
  if (reachesLoadedRows(down ? first : first - 1)) return;
  // Registration numbers travel with their rows: a posting and its mirror keep sharing theirs.
  if (down) {
    // Instead of shifting the block, its neighbour jumps over it. In the example, row 6 goes to
    // place 3 and the block becomes rows 4 to 6; moving up, row 2 goes to place 5 and the block
    // becomes rows 2 to 4.
    rows_.move(row + 1, first);
  } else {
    rows_.move(first - 1, row);
  }
  const int top = down ? first : first - 1, bottom = down ? row + 1 : row;
  // The neighbour's place counts too, so in the example rows 3 to 6 are announced after a move
  // down and rows 2 to 5 after a move up. This keeps the grid and the sums by row in step.
  for (int r = top; r <= bottom; ++r) rowWritten(r);
  setCurrentCell(down ? row + 1 : row - 1, JvSg->currentIndex().column());
  modified_ = true;
}

void TFormpScheda::print() {
  CardPrintRequest request;
  request.caption = CardCaption();
  request.singleFile = ActiveCard().ActiveAccountSingleFile;
  request.printTotals = CheckBox2->isChecked();
  request.tabular = CheckBox6->isChecked();
  // Computed afresh for the whole card, since the totals on screen may stop at the current row.
  request.totals = ComputeCardTotals(rows_, previousIncome_, previousExpense_);
  // What PrintCard returns becomes the state of the tabular preference, so the box can change
  // after a print.
  CheckBox6->setChecked(PrintCard(rows_, request));
}

QStringList TFormpScheda::receiptLines(int lineWidth) const {
  ReceiptSettings s;
  s.blankLines = Spin_Vuote->value();
  s.copies = Spin_Copie->value();
  s.minimumLength = Spin_Lung->value();
  s.rowsToPrint = Spin_Righe->value();
  s.notes = Memo_Note->toPlainText().split(QLatin1Char('\n'));
  // Splitting an empty text gives a list with one empty string. It is cleared here, so that a
  // receipt without notes does not get an empty note line.
  if (s.notes == QStringList{QString()}) s.notes.clear();
  s.sender = CheckBox_Mitt->isChecked();
  s.lineWidth = lineWidth;
  // Without a current row the receipt starts from row 0.
  return CardReceiptLines(rows_, std::max(0, JvSg->currentIndex().row()), s, CardCaption());
}

}  // namespace accounts
