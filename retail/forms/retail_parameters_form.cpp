// TFormSysDet: the pages of the retail parameters, their rules and buttons.
#include "retail/forms/retail_parameters_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "core/char_filters.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/form_page_help_hook.h"
#include "core/format_code_chooser.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"
#include "core/forms/invio_button.h"
#include "core/forms/page_tree_items.h"
#include "core/forms/read_only_window.h"
#include "core/forms/search_box.h"
#include "core/forms/shell_dialogs.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "entry/parameter_form_pages.h"

namespace retail {

namespace retail_parameters_form {

// Builds and runs the window in which the parameters of retail sales are edited: a tree and a
// search list on the left choose one of five stacked pages on the right. Data makes a round trip
// through a draft: fill puts it into the controls, the user edits them, and after OK read collects
// them into the same draft. Until then the edits live in the controls and in a few font members,
// so Annulla leaves the draft as it was. The flag filling_ tells the grid handlers that the code,
// not the user, is changing a cell. Visibility follows the switches through applyRules, and fill
// has to come before exec because it creates the grid cells that other methods read.
const QString kFormName = QStringLiteral("FormSysDet");

// The position in this list is the payment number used throughout the form: the index of the
// default payment combo, the row in GridPagamenti and the row in both check lists. The loops over
// payments elsewhere count to six as well, so the two have to change together.
QStringList PaymentNames() {
  QStringList names;
  for (int k = 0; k < 6; ++k) names << core::GetCustomPaymentName(k);
  return names;
}

// The rows start without items. A cell comes into being when SetCell first writes it, which is why
// Cell has to cope with a missing one.
QTableWidget* NewGrid(const QStringList& titles, int rows, QWidget* parent) {
  QTableWidget* grid =
      core::NewGrid({.titles = titles, .readOnly = false, .stretchLast = true, .styled = true}, parent);
  grid->setRowCount(rows);
  return grid;
}

// A cell that was never written has no item, and it reads as empty text here, so callers need no
// null check of their own.
QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// Puts a new item in the cell instead of changing the old one. The grid owns the new item and
// deletes the previous one, so flags and data stored under other roles are lost and must be set
// again afterwards, as is done for the format codes. It also makes the grid emit cellChanged,
// which is why callers raise filling_ when the handlers should stay quiet.
void SetCell(QTableWidget* grid, int row, int column, const QString& text, bool readOnly = false) {
  auto* item = new QTableWidgetItem(text);
  if (readOnly) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  grid->setItem(row, column, item);
}

// Row k of the list stands for payment k, the order in which fill and read exchange the takings
// masks with it.
QListWidget* NewCheckList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  for (const QString& name : PaymentNames()) {
    auto* item = new QListWidgetItem(name, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Fixes the height so that the six rows show without scrolling. With a row hint of 18 and a
  // frame of 1 this gives 18 * 6 + 2 * 1 + 2 = 112 pixels.
  list->setFixedHeight(list->sizeHintForRow(0) * 6 + 2 * list->frameWidth() + 2);
  return list;
}

// A caption and its control on one row.
QHBoxLayout* Row(QLayout* into, const QString& caption, QWidget* control) {
  // The controls may come without a parent: they get one when the row joins a layout that already
  // belongs to a page. The row is returned so that a caller can insert more widgets into it, as
  // the folder line does.
  auto* row = new QHBoxLayout;
  if (!caption.isEmpty()) row->addWidget(new QLabel(caption));
  row->addWidget(control);
  row->addStretch(1);
  // The row is attached only to a box layout; with another kind of layout the caller would have to
  // place the returned row itself.
  if (auto* box = qobject_cast<QBoxLayout*>(into)) box->addLayout(row);
  return row;
}

// A spin box clamps what it is given, so a stored value outside 0 to maximum is changed by showing
// it: 250 put into a spin made with 200 is read back as 200.
QSpinBox* NewSpin(int maximum) {
  auto* spin = new QSpinBox;
  spin->setRange(0, maximum);
  spin->setMinimumWidth(70);
  return spin;
}

QLineEdit* NewNumberEdit() {
  auto* edit = new QLineEdit;
  edit->setFixedWidth(90);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

}  // namespace retail_parameters_form

using namespace retail_parameters_form;

// Builds the empty window only. The values arrive with fill, which the caller runs before showing
// it. The object name set here differs from kFormName, the key under which the position and the
// help texts are looked up.
TFormSysDet::TFormSysDet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormSysDet"));
  setWindowTitle(QStringLiteral("Parametri Vendita al Dettaglio"));
  buildFrame();
  resize(980, 640);
}

// Order matters here: the five pages must exist before their push buttons can be searched for, and
// the tree is filled and expanded before its signal is connected, so building it switches no page.
void TFormSysDet::buildFrame() {
  auto* layout = new QVBoxLayout(this);
  splitter_ = new QSplitter(this);
  layout->addWidget(splitter_, 1);

  auto* left = new QTabWidget(splitter_);
  Tree = new QTreeWidget;
  Tree->setHeaderHidden(true);
  for (const RetailParametersPageNode& node : RetailParametersTree())
    Tree->addTopLevelItem(core::NewPageTreeItem(node));
  Tree->expandAll();
  left->addTab(Tree, QStringLiteral("Pagine"));
  auto* search = new QWidget;
  auto* searchLayout = new QVBoxLayout(search);
  auto* searchEdit = new QLineEdit(search);
  searchEdit->setPlaceholderText(QStringLiteral("Cerca ..."));
  ListCerca = new QListWidget(search);
  ListCerca->setWordWrap(true);
  ListCerca->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  searchLayout->addWidget(searchEdit);
  searchLayout->addWidget(ListCerca, 1);
  left->addTab(search, QStringLiteral("Cerca"));

  auto* right = new QWidget(splitter_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  pageTitle_ = new QLabel(right);
  QFont bold = pageTitle_->font();
  bold.setBold(true);
  pageTitle_->setFont(bold);
  rightLayout->addWidget(pageTitle_);
  pages_ = new QStackedWidget(right);
  rightLayout->addWidget(pages_, 1);
  help_ = new QTextBrowser(right);
  help_->setObjectName(QStringLiteral("RichEdit1"));
  help_->setMaximumHeight(70);
  rightLayout->addWidget(help_);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({220, 760});

  // The numbers are those carried by the tree items, the search hits and the help texts; the order
  // of this array decides only the index in the stack.
  const std::pair<int, QWidget*> pages[] = {{kPageAutomatic, buildAutomaticPage()},
                                            {kPageOperators, buildOperatorsPage()},
                                            {kPageCustomise, buildCustomisePage()},
                                            {kPagePayments, buildPaymentsPage()},
                                            {kPageColumns, buildColumnsPage()}};
  for (const auto& [number, widget] : pages) {
    auto* scroll = new QScrollArea(pages_);
    scroll->setObjectName(QStringLiteral("TabSheet_%1").arg(number));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(widget);
    pages_->addWidget(scroll);
    // Kept in step with pages_: entry i is the page number of stack index i. showPage and
    // currentPage translate between the two through this list, so a page added to the stack
    // without its number would shift the ones after it.
    pageNumbers_ << number;
  }

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  // OK and Ripristina are held in members because fill needs them later: both are named to
  // MakeReadOnly for a read-only draft, and Ripristina is shown or hidden by a company setting.
  // The other two buttons are used only in this method.
  auto* ok = ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
  auto* helpButton = new QPushButton(QStringLiteral("Help"), this);
  ButtonRipristina = new QPushButton(QStringLiteral("Ripristina"), this);
  helpSwitch_ = new QCheckBox(QStringLiteral("Help"), this);
  helpSwitch_->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  helpSwitch_->setChecked(core::HelpPanel().ShowHelpPanels);
  for (QWidget* w : std::initializer_list<QWidget*>{ok, cancel, helpButton, ButtonRipristina}) buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(helpSwitch_);

  // "OK" saves the parameters: Invio in a field presses no button, neither "OK" nor a page's own
  // (one puts the default folder back over the one typed, others open choosers).
  for (QPushButton* b : pages_->findChildren<QPushButton*>()) b->setAutoDefault(false);
  core::InvioPressesNothing(*this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpButton, &QPushButton::clicked, this,
          [this] { core::ShowHelpPage(RetailParametersHelpFile(currentPage())); });
  // The question starts on No, since a yes overwrites what has been typed on all five pages. Even
  // then the defaults are just placed in the controls, and Annulla still discards them.
  connect(ButtonRipristina, &QPushButton::clicked, this, [this] {
    if (core::AskYesNo(QStringLiteral("Confermi \"Ripristino\" parametri di default"), core::DefaultButton::No))
      restoreDefaults();
  });
  // The switch writes a setting shared outside this window, and does so at once, so leaving with
  // Annulla does not take it back. showPage is called again to load or drop the text of the
  // current page.
  connect(helpSwitch_, &QCheckBox::toggled, this, [this](bool on) {
    core::HelpPanel().ShowHelpPanels = on;
    help_->setVisible(on);
    showPage(currentPage());
  });
  // showPage may itself select a tree item and so come back here. The exchange ends because
  // showPage leaves the tree alone once the wanted item is current. The item is null when the tree
  // has no current one.
  connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) showPage(item->data(0, core::kPageTreeRole).toInt());
  });
  connect(searchEdit, &QLineEdit::textChanged, this, &TFormSysDet::setSearchText);
  // A click in the list and the search box open a hit through this one function, which reads the
  // page number that setSearchText stored in the item. The row must exist, as its item is used
  // unchecked.
  const auto showListed = [this](int row) { showPage(ListCerca->item(row)->data(core::kPageTreeRole).toInt()); };
  connect(ListCerca, &QListWidget::itemClicked, this,
          [this, showListed](QListWidgetItem* item) { showListed(ListCerca->row(item)); });
  core::FocusSearchBoxOnItsTab(*left, *searchEdit);
  core::MakeSearchBox(*searchEdit, [this, searchEdit, showListed] {
    // The list is filled again from the present text first, so the match that gets opened belongs
    // to what the box now says.
    setSearchText(searchEdit->text());
    core::OpenFirstMatch(*ListCerca, showListed);
  });
}

// Builds the general page. The widgets made without a parent are adopted by the page as their
// layouts are attached, so no explicit deletion is needed.
QWidget* TFormSysDet::buildAutomaticPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  EditQta = NewNumberEdit();
  Row(layout, QStringLiteral("Inizializzare Quantità con il valore"), EditQta);
  // On leaving the field the text is rewritten in the system's quantity format. fill writes it and
  // read parses it with that same format, so the three have to stay in agreement.
  connect(EditQta, &QLineEdit::editingFinished, this,
          [this] { EditQta->setText(core::NormalizeNumberText(EditQta->text(), core::SystemData().QuantityFormat)); });

  // The group passed in receives the buttons, and their ids follow the order of the captions from
  // 0: "nessuno" is 0 and "fisso" is 1. That id is what is stored as the discount mode and what
  // applyRules tests, so inserting a caption in the middle would change the meaning of saved
  // values.
  QGroupBox* discount =
      core::NewRadioGroup(QStringLiteral(" Utilizza sconto "),
                          {QStringLiteral("nessuno"), QStringLiteral("fisso"), QStringLiteral("degli articoli"),
                           QStringLiteral("a fasce"), QStringLiteral("per quantità su ogni articolo")},
                          DiscountMode, page);
  auto* fixed = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    EditSc[i] = NewNumberEdit();
    EditSc[i]->setFixedWidth(60);
    fixed->addWidget(EditSc[i]);
    connect(EditSc[i], &QLineEdit::editingFinished, this, [this, i] {
      // The first discount has the configurable percentage format while the second and third use
      // format 0. This matches read, which takes the first as a floating number and the other two
      // as integers.
      const int code = i == 0 ? core::SystemData().PercentMinusFormat : 0;
      EditSc[i]->setText(core::NormalizeNumberText(EditSc[i]->text(), code));
    });
  }
  fixed->addStretch(1);
  auto* discountRow = new QHBoxLayout;
  auto* discountColumn = new QVBoxLayout;
  discountColumn->addWidget(discount);
  discountColumn->addLayout(fixed);  // the fixed discounts under their mode
  discountRow->addLayout(discountColumn);
  layout->addLayout(discountRow);
  auto* side = new QVBoxLayout;  // the typing limit and the print lengths beside the discount
  discountRow->addLayout(side, 1);
  // idClicked comes from a user's click and not from setChecked, so choosing the mode in fill does
  // not reach this handler. fill therefore calls applyRules itself at the end.
  connect(DiscountMode, &QButtonGroup::idClicked, this, [this] { applyRules(); });

  auto* typeBox = new QGroupBox(QStringLiteral(" Digitare dati fino a "), page);
  auto* typeLayout = new QHBoxLayout(typeBox);
  ComboDigita = new QComboBox(typeBox);
  ComboDigita->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  typeLayout->addWidget(ComboDigita);
  typeLayout->addStretch(1);
  side->addWidget(typeBox);

  SpinListino = NewSpin(9);
  Row(side, QStringLiteral("Utilizzare Listino N. "), SpinListino);
  minLines_ = NewSpin(999);
  Row(side, QStringLiteral("Lunghezza minima modulo di stampa"), minLines_);
  copies_ = NewSpin(99);
  Row(side, QStringLiteral("Numero di copie da stampare"), copies_);
  topBlank_ = NewSpin(99);
  Row(side, QStringLiteral("Spazio vuoto iniziale"), topBlank_);
  side->addStretch(1);
  warnStock_ = new QCheckBox(QStringLiteral("Segnalare se la giacenza di un Prodotto è minore di zero"), page);
  layout->addWidget(warnStock_);
  typeDescription_ = new QCheckBox(QStringLiteral("digitare la descrizione"), page);
  layout->addWidget(typeDescription_);
  defaultPayment_ = new QComboBox(page);
  defaultPayment_->addItems(PaymentNames());
  Row(layout, QStringLiteral("Pagamento di default"), defaultPayment_);
  lottery_ = new QCheckBox(QStringLiteral("Gestire la \"Lotteria degli Scontrini\""), page);
  layout->addWidget(lottery_);

  CheckStorico =
      new QCheckBox(QStringLiteral("Memorizzare le vendite al dettaglio in uno storico delle vendite"), page);
  layout->addWidget(CheckStorico);
  EditCartella = new QLineEdit(page);
  EditCartella->setMinimumWidth(320);
  folderDefault_ = new QPushButton(QStringLiteral("Riporta il percorso di Default"), page);
  folderChoose_ = new QPushButton(QStringLiteral("..."), page);
  folderChoose_->setToolTip(QStringLiteral("Scegli la cartella"));
  folderLabel_ = new QLabel(QStringLiteral("Cartella dove salvare e/o importare le vendite "), page);
  layout->addWidget(folderLabel_);
  auto* folderRow = Row(layout, QString(), EditCartella);
  // The row was made with an empty caption, so the edit sits at index 0. Inserting at 1 and 2 puts
  // the two buttons right after it and ahead of the stretch that closes the row.
  folderRow->insertWidget(1, folderChoose_);
  folderRow->insertWidget(2, folderDefault_);
  connect(CheckStorico, &QCheckBox::toggled, this, [this] { applyRules(); });
  // The default is the exchange folder, put through the same conversion to a data-relative path as
  // a chosen folder, so both ways of setting the field yield the same form of path.
  connect(folderDefault_, &QPushButton::clicked, this, [this] {
    EditCartella->setText(core::MakeDataRelativeFolder(core::WorkingFolders().ExchangeFolder.path()));
  });
  connect(folderChoose_, &QPushButton::clicked, this, [this] {
    // Starts from the text in the field, so that if the chooser leaves the variable alone the
    // present path is put back instead of an empty one.
    QString folder = EditCartella->text();
    core::ChooseFolder(core::FolderOrDataFolder(EditCartella->text()),
                       QStringLiteral("Cartella dove salvare e/o importare le vendite"), folder);
    EditCartella->setText(core::MakeDataRelativeFolder(folder));
  });
  layout->addStretch(1);
  return page;
}

// Builds the page of the thirty operators. The check box CheckAttivo and column 2 of the grid show
// the same fact for the current row, and the three handlers below keep them equal in both
// directions, using filling_ to stop one from answering the other.
QWidget* TFormSysDet::buildOperatorsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  CheckUtenti = new QCheckBox(QStringLiteral("Gestire più Utenti nella Vendita al Dettaglio"), page);
  layout->addWidget(CheckUtenti);
  GridUtenti = NewGrid({QStringLiteral("N."), QStringLiteral("Nome utente"), QStringLiteral("Attivo")}, 30, page);
  GridUtenti->setMinimumHeight(220);
  GridUtenti->setColumnWidth(0, 50);
  GridUtenti->setColumnWidth(1, 260);
  layout->addWidget(GridUtenti, 1);
  CheckAttivo = new QCheckBox(QStringLiteral("Utente Attivo"), page);
  layout->addWidget(CheckAttivo);
  categoryBox_ = core::NewRadioGroup(QStringLiteral(" Collegare il numero utente con la categoria ..."),
                                     {QStringLiteral("Nessuna"), QStringLiteral("Categoria A"),
                                      QStringLiteral("Categoria B"), QStringLiteral("Categoria C")},
                                     category_, page);
  layout->addWidget(categoryBox_);
  CheckPassword = new QCheckBox(QStringLiteral("Associare agli Utenti registrati con password"), page);
  layout->addWidget(CheckPassword);
  connect(CheckUtenti, &QCheckBox::toggled, this, [this] { applyRules(); });
  // Moving to another row makes the check box show that row's state, with the flag raised so that
  // the box does not write back into the grid. The old flag value is restored rather than cleared
  // because fill also moves the current cell, and must remain in its filling state afterwards.
  // With no current row the box is unchecked.
  connect(GridUtenti, &QTableWidget::currentCellChanged, this, [this](int row) {
    const bool was = filling_;
    filling_ = true;
    CheckAttivo->setChecked(row >= 0 && IsOperatorCellActive(Cell(GridUtenti, row, 2)));
    filling_ = was;
  });
  // The user's tick goes into the Attivo column of the current row. read takes the state from that
  // cell and not from the box, so without this write the tick would be lost.
  connect(CheckAttivo, &QCheckBox::toggled, this, [this](bool on) {
    const int row = GridUtenti->currentRow();
    if (filling_ || row < 0) return;
    SetCell(GridUtenti, row, 2, OperatorCell(on));
  });
  connect(GridUtenti, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // typing in a row makes that operator active
    if (filling_ || column != 1) return;
    // Without the flag, ticking the box below would run its own handler and write the same cell
    // once more. It can simply be cleared at the end, since the guard above has just established
    // that it was down.
    filling_ = true;
    SetCell(GridUtenti, row, 2, OperatorCell(true));
    if (row == GridUtenti->currentRow()) CheckAttivo->setChecked(true);
    filling_ = false;
  });
  return page;
}

// Builds the page for the receipt preview and for posting the takings. The font choice has no
// control that holds it: name, style, size and colour sit in members, which pickFont and the
// colour button change and read copies out.
QWidget* TFormSysDet::buildCustomisePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  previewChars_ = new QGroupBox(QStringLiteral(" Caratteri Anteprima Scontrino "), page);
  auto* chars = new QHBoxLayout(previewChars_);
  const QString captions[] = {QStringLiteral("descrizione"), QStringLiteral("quantità"), QStringLiteral("prezzo")};
  for (int i = 0; i < 3; ++i) {
    previewSpins_[i] = NewSpin(200);
    chars->addWidget(new QLabel(captions[i]));
    chars->addWidget(previewSpins_[i]);
  }
  chars->addStretch(1);
  layout->addWidget(previewChars_);

  headingBox_ = new QGroupBox(QStringLiteral(" Intestazione sull'Anteprima Scontrino "), page);
  auto* heading = new QHBoxLayout(headingBox_);
  MemoIntestazione = new QPlainTextEdit(headingBox_);
  MemoIntestazione->setMaximumHeight(90);
  heading->addWidget(MemoIntestazione, 1);
  auto* fontColumn = new QVBoxLayout;
  auto* fontButton = new QPushButton(QStringLiteral("Carattere"), headingBox_);
  auto* colourButton = new QPushButton(QStringLiteral("Colore"), headingBox_);
  colourButton->setToolTip(QStringLiteral("Colore del carattere dell'intestazione"));
  fontSample_ = new QLabel(headingBox_);
  fontColumn->addWidget(fontButton);
  fontColumn->addWidget(colourButton);
  fontColumn->addWidget(fontSample_);
  fontColumn->addStretch(1);
  heading->addLayout(fontColumn);
  layout->addWidget(headingBox_);
  connect(fontButton, &QPushButton::clicked, this, &TFormSysDet::pickFont);
  // The colour is kept as a Windows colour number and converted only for display, so the value
  // that read stores needs no conversion back.
  connect(colourButton, &QPushButton::clicked, this, [this] {
    fontColor_ = core::ChooseColour(fontColor_, this);
    showFontColour();
  });

  printDirect_ = new QCheckBox(QStringLiteral("Effettuare direttamente la Stampa dell’Anteprima "), page);
  previewDefaultPayment_ =
      new QCheckBox(QStringLiteral("Nell’Anteprima di Stampa utilizzare sempre il Pag. di default"), page);
  closeCash_ = new QCheckBox(QStringLiteral("Chiudere la finestra \"Cassa\" dopo la stampa dall'Anteprima"), page);
  for (QWidget* w : std::initializer_list<QWidget*>{printDirect_, previewDefaultPayment_, closeCash_})
    layout->addWidget(w);

  auto* takings = new QGroupBox(page);
  auto* grid = new QGridLayout(takings);
  ComboConto = new QComboBox(takings);
  ComboConto->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  grid->addWidget(new QLabel(QStringLiteral("Conto")), 0, 0);
  grid->addWidget(ComboConto, 0, 1, 1, 3);
  incomeCode_ = new QLineEdit(takings);
  withdrawalCode_ = new QLineEdit(takings);
  incomeDescription_ = new QLabel(takings);
  withdrawalDescription_ = new QLabel(takings);
  const std::tuple<QString, QLineEdit*, QLabel*> codes[] = {
      {QStringLiteral("Codice  \"Incasso\""), incomeCode_, incomeDescription_},
      {QStringLiteral("Codice \"Prelievo\""), withdrawalCode_, withdrawalDescription_}};
  // Row 0 holds the account. The loop uses rows 1 and 2 for the two codes and leaves the counter
  // at 3, where the two check lists are then placed.
  int row = 1;
  for (const auto& [caption, edit, description] : codes) {
    edit->setFixedWidth(90);
    auto* pick = new QPushButton(QStringLiteral("..."), takings);
    pick->setToolTip(QStringLiteral("Scegli Codice Movimento"));
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(pick, row, 2);
    grid->addWidget(description, row, 3);
    // A plain copy of the structured binding, which the click handler captures by value. It stays
    // valid after the loop and the local array are gone.
    QLineEdit* target = edit;
    connect(pick, &QPushButton::clicked, this, [this, target] { pickMovementCode(target); });
    // textChanged also fires for setText, so a code brought in by the chooser updates its
    // description without a further call.
    connect(edit, &QLineEdit::textChanged, this, [this] { refreshCodeDescriptions(); });
    ++row;
  }
  // The description of a code depends on the account as well, so choosing another account looks
  // both of them up again.
  connect(ComboConto, &QComboBox::currentIndexChanged, this, [this] { refreshCodeDescriptions(); });
  auto* incomeBox = new QGroupBox(QStringLiteral(" Somma su Incasso  "), takings);
  auto* partialBox = new QGroupBox(QStringLiteral(" Somma su Parziale "), takings);
  ListIncasso = NewCheckList(incomeBox);
  ListParziale = NewCheckList(partialBox);
  (new QVBoxLayout(incomeBox))->addWidget(ListIncasso);
  (new QVBoxLayout(partialBox))->addWidget(ListParziale);
  grid->addWidget(incomeBox, row, 0, 1, 2);
  grid->addWidget(partialBox, row, 2, 1, 2);
  grid->setColumnStretch(3, 1);
  layout->addWidget(takings);
  layout->addStretch(1);
  return page;
}

// Builds the page that gives each payment its own account and movement code. The two buttons work
// on the current row of the grid, and fill selects the first row so that they have one to act on.
QWidget* TFormSysDet::buildPaymentsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  CheckDifferenzia = new QCheckBox(QStringLiteral("Differenziare il tipo di Pagamento per la Prima Nota"), page);
  layout->addWidget(CheckDifferenzia);
  GridPagamenti = NewGrid({QStringLiteral("Pagamento"), QStringLiteral("Conto"), QStringLiteral("Codice")}, 6, page);
  // Seven sections make room for the six payments and the heading, with 6 pixels to spare: at 30
  // pixels a section that is 30 * 7 + 6 = 216.
  GridPagamenti->setMinimumHeight(GridPagamenti->verticalHeader()->defaultSectionSize() * 7 + 6);
  GridPagamenti->setColumnWidth(0, 150);
  GridPagamenti->setColumnWidth(1, 240);
  layout->addWidget(GridPagamenti);
  auto* buttons = new QHBoxLayout;
  chooseAccount_ = new QPushButton(QStringLiteral("Scegli Conto"), page);
  chooseCode_ = new QPushButton(QStringLiteral("Scegli Codice Movimento"), page);
  buttons->addWidget(chooseAccount_);
  buttons->addWidget(chooseCode_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addStretch(1);
  connect(CheckDifferenzia, &QCheckBox::toggled, this, [this] { applyRules(); });
  connect(chooseAccount_, &QPushButton::clicked, this, &TFormSysDet::pickAccount);
  connect(chooseCode_, &QPushButton::clicked, this, &TFormSysDet::pickPaymentCode);
  return page;
}

// Builds the page for the order of the columns and for the six additional ones. The restore, copy
// and paste buttons work on a temporary RetailParameters holding the present column settings, so
// they include edits that have not been saved.
QWidget* TFormSysDet::buildColumnsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  CheckPersonalizzate = new QCheckBox(QStringLiteral("Personalizzate"), page);
  layout->addWidget(CheckPersonalizzate);
  auto* orderRow = new QHBoxLayout;
  GridOrdine = NewGrid({QString(), QStringLiteral("Colonna")}, 0, page);
  GridOrdine->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridOrdine->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridOrdine->setColumnWidth(0, 30);
  GridOrdine->setMinimumSize(260, 180);
  orderRow->addWidget(GridOrdine);
  auto* orderButtons = new QVBoxLayout;
  ButtonSu = new QPushButton(QStringLiteral("Sposta verso sopra"), page);
  ButtonGiu = new QPushButton(QStringLiteral("Sposta verso il basso"), page);
  orderRestore_ = new QPushButton(QStringLiteral("Ripristina l’ordine delle colonne iniziale (default)"), page);
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonSu, ButtonGiu, orderRestore_}) orderButtons->addWidget(w);
  orderButtons->addStretch(1);
  orderRow->addLayout(orderButtons);
  orderRow->addStretch(1);
  layout->addLayout(orderRow);
  connect(CheckPersonalizzate, &QCheckBox::toggled, this, [this] { applyRules(); });
  connect(ButtonSu, &QPushButton::clicked, this, [this] { moveOrderRow(-1); });
  connect(ButtonGiu, &QPushButton::clicked, this, [this] { moveOrderRow(1); });
  // The arrows depend on the row selected, so their enabled state is worked out again at each move
  // of the current cell.
  connect(GridOrdine, &QTableWidget::currentCellChanged, this, [this] { applyRules(); });
  connect(orderRestore_, &QPushButton::clicked, this, [this] {
    RetailParameters p;
    // Reading the grids first keeps the labels, initial values and formats as typed; of what
    // readColumns collects, only the order and its switch are then replaced before everything is
    // shown again.
    readColumns(p);
    p.ColumnOrder = QString::fromLatin1(kDefaultColumnLetters);
    p.CustomColumnOrder = true;
    fillColumns(p);
    CheckPersonalizzate->setChecked(true);
  });

  CheckCalcola = new QCheckBox(
      QStringLiteral("Calcola il valore delle colonne aggiuntive (formula in inizializza con ...)"), page);
  layout->addWidget(CheckCalcola);
  GridColonne = NewGrid({QStringLiteral("Col."), QStringLiteral("Etichetta"), QStringLiteral("Inizializza con ..."),
                         QStringLiteral("Arrotondamento")},
                        6, page);
  GridColonne->setMinimumHeight(GridColonne->verticalHeader()->defaultSectionSize() * 7 + 6);
  GridColonne->setColumnWidth(0, 50);
  GridColonne->setColumnWidth(1, 180);
  GridColonne->setColumnWidth(2, 220);
  layout->addWidget(GridColonne);
  connect(GridColonne, &QTableWidget::cellDoubleClicked, this, &TFormSysDet::columnCellDoubleClicked);
  connect(GridColonne, &QTableWidget::cellChanged, this, [this](int, int column) {
    // Only a label changed by the user matters here. During filling the grids are half written,
    // and fillColumns does the refresh itself when it has finished.
    if (!filling_ && column == 1) refreshTypeUpToItems();  // a new label names its column
  });
  auto* copy = new QPushButton(QStringLiteral("Copia la personalizzazione delle colonne negli appunti"), page);
  auto* paste = new QPushButton(QStringLiteral("Incolla dagli appunti la personalizzazione delle colonne "), page);
  orderButtons->addWidget(copy);  // under the order's own buttons, beside the grid
  orderButtons->addWidget(paste);
  layout->addStretch(1);
  connect(copy, &QPushButton::clicked, this, [this] {
    RetailParameters p;
    readColumns(p);
    CopyRetailColumnSetup(p);
  });
  connect(paste, &QPushButton::clicked, this, [this] {
    // The present settings serve as the starting point, and the grids are refilled only when
    // pasting reports success; otherwise they stay as they are.
    RetailParameters p;
    readColumns(p);
    if (PasteRetailColumnSetup(p)) fillColumns(p);
  });
  return page;
}

// Moves the draft into the controls. It can run more than once on the same window, since
// restoreDefaults calls it again, so lists are cleared before being filled and cells are replaced.
// filling_ stays raised while the cells are written, and what depends on several controls together
// is worked out after it drops.
void TFormSysDet::fill(const RetailParametersDraft& draft) {
  filling_ = true;
  const RetailParameters& p = draft.params;
  const core::SystemDataState& s = core::SystemData();
  EditQta->setText(core::FormatNumber(s.QuantityFormat, false, p.DefaultLineQuantity));
  // button returns null for a number without a radio button, and the selection is then left as it
  // was.
  if (QAbstractButton* b = DiscountMode->button(p.DocLineDiscountMode)) b->setChecked(true);
  EditSc[0]->setText(core::FormatNumber(s.PercentMinusFormat, true, p.FixedLineDiscount1));
  // A zero in the second or third discount is shown as an empty field, so 5 appears as "5" and 0
  // as nothing.
  EditSc[1]->setText(p.FixedLineDiscount2 == 0 ? QString() : QString::number(p.FixedLineDiscount2));
  EditSc[2]->setText(p.FixedLineDiscount3 == 0 ? QString() : QString::number(p.FixedLineDiscount3));
  SpinListino->setValue(p.RetailPriceList);
  minLines_->setValue(p.RetailMinPrintLines);
  copies_->setValue(p.RetailPrintCopies);
  topBlank_->setValue(p.RetailTopBlankLines);
  warnStock_->setChecked(p.DocWarnNegativeStock);
  typeDescription_->setChecked(p.TypeDescription);
  // Holds the index within the six payments: a stored 7 selects the last one and -1 the first.
  defaultPayment_->setCurrentIndex(qBound(0, p.RetailDefaultPayment, 5));
  lottery_->setChecked(p.LotteryCodeEnabled);
  CheckStorico->setChecked(p.RetailKeepHistory);
  EditCartella->setText(p.RetailSalesFolder);

  CheckUtenti->setChecked(draft.multiOperator);
  for (int i = 0; i < 30; ++i) {
    SetCell(GridUtenti, i, 0, QString::number(i + 1), true);
    SetCell(GridUtenti, i, 1, draft.operatorNames[std::size_t(i)]);
    SetCell(GridUtenti, i, 2, OperatorCell(draft.operatorActive[std::size_t(i)]));
  }
  GridUtenti->setCurrentCell(0, 1);
  // Set directly because the line before emits no signal when that cell was already current, for
  // example when the defaults are restored with the first operator selected.
  CheckAttivo->setChecked(draft.operatorActive[0]);
  if (QAbstractButton* b = category_->button(p.RetailOperatorCategory)) b->setChecked(true);
  CheckPassword->setChecked(p.RetailOperatorsWithPassword);

  for (int i = 0; i < 3; ++i)
    previewSpins_[i]->setValue(i == 0   ? p.PreviewDescriptionChars
                               : i == 1 ? p.PreviewQuantityChars
                                        : p.PreviewPriceChars);
  MemoIntestazione->setPlainText(PreviewHeadingLines(p.PreviewHeading).join(QLatin1Char('\n')));
  fontName_ = p.PreviewFontName;
  fontStyle_ = p.PreviewFontStyle;
  fontSize_ = p.PreviewFontSize;
  fontColor_ = p.PreviewFontColor;
  showFontColour();
  fontSample_->setText(fontName_ + (fontSize_ > 0 ? QStringLiteral(" %1").arg(fontSize_) : QString()));
  printDirect_->setChecked(p.PreviewPrintDirect);
  previewDefaultPayment_->setChecked(p.PreviewUseDefaultPayment);
  closeCash_->setChecked(p.RetailCloseCashAfterPreview);
  // Emptied first, otherwise restoring the defaults would list the accounts twice.
  ComboConto->clear();
  ComboConto->addItems(accounts::CashBookAccountNames());
  ComboConto->setCurrentIndex(TakingsAccountItem(accounts::CashBookAccountNames(), p.TakingsAccount));
  incomeCode_->setText(p.TakingsIncomeCode);
  withdrawalCode_->setText(p.TakingsWithdrawalCode);
  core::SetCheckListFromMask(*ListIncasso, p.TakingsIncomeMask);
  core::SetCheckListFromMask(*ListParziale, p.TakingsPartialMask);

  CheckDifferenzia->setChecked(p.RetailPaymentPosting);
  const QStringList names = PaymentNames();
  for (int k = 0; k < 6; ++k) {
    SetCell(GridPagamenti, k, 0, names.at(k), true);
    SetCell(GridPagamenti, k, 1, PaymentAccountCell(p.RetailPaymentAccounts[std::size_t(k)]));
    SetCell(GridPagamenti, k, 2, p.RetailPaymentMovementCodes[std::size_t(k)]);
  }
  GridPagamenti->setCurrentCell(0, 1);
  fillColumns(p);
  filling_ = false;
  ButtonRipristina->setVisible(core::CompanyNaming().ReservedCommandsEnabled);
  refreshCodeDescriptions();
  // Needed even though the check boxes have handlers: toggled fires only on a change, so a box
  // that was off and stays off would leave its dependent controls visible.
  applyRules();
  searchIndex_ = RetailParametersSearchIndex();
  showPage(kPageAutomatic);
  if (draft.readOnly) core::MakeReadOnly(*this, {ButtonOk, ButtonRipristina});
}

// Shows the column settings in both grids. Besides fill, the restore and paste buttons call it on
// their own, so the earlier value of filling_ is saved and put back: inside fill the flag stays
// up, for the buttons it comes down again.
void TFormSysDet::fillColumns(const RetailParameters& p) {
  const bool was = filling_;
  filling_ = true;
  CheckPersonalizzate->setChecked(p.CustomColumnOrder);
  CheckCalcola->setChecked(p.ComputeExtraColumns);
  for (int c = 0; c < 6; ++c) {
    SetCell(GridColonne, c, 0, QStringLiteral("C%1").arg(c + 1), true);
    SetCell(GridColonne, c, 1, p.ExtraColumnNames[std::size_t(c)]);
    SetCell(GridColonne, c, 2, p.ExtraColumnDefaults[std::size_t(c)]);
    const int code = p.ExtraColumnFormats[std::size_t(c)];
    SetCell(GridColonne, c, 3, code == 0 ? QString() : core::DescribeFormatCode(code), true);
    // The cell's text is just a description of the format; the code itself travels under UserRole
    // and readColumns takes it from there. It must be set after SetCell, which has just replaced
    // the item. Code 0 is shown as an empty cell.
    GridColonne->item(c, 3)->setData(Qt::UserRole, code);
  }
  const QString order = ShownRetailColumnOrder(p);
  // The grid gets one row for each letter, so a shorter order also removes the rows left from a
  // longer one.
  GridOrdine->setRowCount(int(order.size()));
  for (int r = 0; r < order.size(); ++r) {
    SetCell(GridOrdine, r, 0, order.at(r), true);
    SetCell(GridOrdine, r, 1, RetailColumnName(order.at(r)), true);
  }
  GridOrdine->setCurrentCell(0, 1);
  filling_ = was;
  // Both grids must be complete before this call, as it reads the order and the labels from them.
  // It also rebuilds the items of ComboDigita, so the index can be set only afterwards; with 9
  // items a stored 12 is brought down to 8.
  refreshTypeUpToItems();
  ComboDigita->setCurrentIndex(qBound(0, p.TypeUpToColumn, ComboDigita->count() - 1));
}

// Writes the column fields and leaves the rest of p untouched, so read can call it on a full draft
// and the buttons on a temporary one. The order comes from the rows of GridOrdine as they now
// stand, and the switch is read before it because it takes part in deciding what is stored.
void TFormSysDet::readColumns(RetailParameters& p) const {
  p.CustomColumnOrder = CheckPersonalizzate->isChecked();
  p.ColumnOrder = StoredRetailColumnOrder(p.CustomColumnOrder, gridLetters());
  p.ComputeExtraColumns = CheckCalcola->isChecked();
  for (int c = 0; c < 6; ++c) {
    p.ExtraColumnNames[std::size_t(c)] = core::TrimThenRemoveControls(Cell(GridColonne, c, 1));
    p.ExtraColumnDefaults[std::size_t(c)] = core::TrimThenRemoveControls(Cell(GridColonne, c, 2));
    p.ExtraColumnFormats[std::size_t(c)] =
        GridColonne->item(c, 3) ? GridColonne->item(c, 3)->data(Qt::UserRole).toInt() : 0;
  }
}

// Collects the controls into the draft, overwriting what fill had taken from it. A number that
// cannot be parsed does not stop the reading: the remaining fields are still collected and the
// caller learns of it through numericError. Values in controls hidden by applyRules are read like
// the others.
void TFormSysDet::read(RetailParametersDraft& draft, bool& numericError) const {
  RetailParameters& p = draft.params;
  const core::SystemDataState& s = core::SystemData();
  numericError = false;
  bool error = false;
  p.DefaultLineQuantity = core::TextToFloatFlag(EditQta->text(), s.QuantityFormat, error);
  // The result is accumulated after each parse, so that a valid number further down cannot hide a
  // bad one before it.
  numericError = numericError || error;
  // checkedId is -1 when no button is selected, and that is stored as mode 0.
  p.DocLineDiscountMode = qMax(0, DiscountMode->checkedId());
  p.FixedLineDiscount1 = core::TextToFloatFlag(EditSc[0]->text(), s.PercentMinusFormat, error);
  numericError = numericError || error;
  p.FixedLineDiscount2 = core::TextToIntFlag(EditSc[1]->text(), error);
  numericError = numericError || error;
  p.FixedLineDiscount3 = core::TextToIntFlag(EditSc[2]->text(), error);
  numericError = numericError || error;
  p.TypeUpToColumn = qMax(0, ComboDigita->currentIndex());
  p.RetailPriceList = SpinListino->value();
  p.RetailMinPrintLines = minLines_->value();
  p.RetailPrintCopies = copies_->value();
  p.RetailTopBlankLines = topBlank_->value();
  p.DocWarnNegativeStock = warnStock_->isChecked();
  p.TypeDescription = typeDescription_->isChecked();
  p.RetailDefaultPayment = defaultPayment_->currentIndex();
  p.LotteryCodeEnabled = lottery_->isChecked();
  p.RetailKeepHistory = CheckStorico->isChecked();
  // A path typed by hand passes through the same conversion as one set by the folder buttons,
  // after trimming and removing control characters.
  p.RetailSalesFolder = core::MakeDataRelativeFolder(core::TrimThenRemoveControls(EditCartella->text()));

  draft.multiOperator = CheckUtenti->isChecked();
  for (int i = 0; i < 30; ++i) {
    draft.operatorNames[std::size_t(i)] = core::TrimThenRemoveControls(Cell(GridUtenti, i, 1));
    draft.operatorActive[std::size_t(i)] = IsOperatorCellActive(Cell(GridUtenti, i, 2));
  }
  p.RetailOperatorCategory = qMax(0, category_->checkedId());
  p.RetailOperatorsWithPassword = CheckPassword->isChecked();

  p.PreviewDescriptionChars = previewSpins_[0]->value();
  p.PreviewQuantityChars = previewSpins_[1]->value();
  p.PreviewPriceChars = previewSpins_[2]->value();
  p.PreviewHeading = StoredPreviewHeading(MemoIntestazione->toPlainText().split(QLatin1Char('\n')));
  // Splitting an empty text gives a list with one empty line and not an empty list, so the case of
  // no heading is settled explicitly.
  if (MemoIntestazione->toPlainText().isEmpty()) p.PreviewHeading.clear();
  p.PreviewFontName = fontName_;
  p.PreviewFontStyle = fontStyle_;
  p.PreviewFontSize = fontSize_;
  p.PreviewFontColor = fontColor_;
  p.PreviewPrintDirect = printDirect_->isChecked();
  p.PreviewUseDefaultPayment = previewDefaultPayment_->isChecked();
  p.RetailCloseCashAfterPreview = closeCash_->isChecked();
  // The stored value is the account number, derived from the text shown in the combo and not from
  // its index, so it does not depend on the order of the list.
  p.TakingsAccount = AccountOfCell(ComboConto->currentText());
  p.TakingsIncomeCode = core::TrimThenRemoveControls(incomeCode_->text());
  p.TakingsWithdrawalCode = core::TrimThenRemoveControls(withdrawalCode_->text());
  p.TakingsIncomeMask = core::GetCheckListMask(*ListIncasso);
  p.TakingsPartialMask = core::GetCheckListMask(*ListParziale);

  p.RetailPaymentPosting = CheckDifferenzia->isChecked();
  for (int k = 0; k < 6; ++k) {
    p.RetailPaymentAccounts[std::size_t(k)] = AccountOfCell(Cell(GridPagamenti, k, 1));
    p.RetailPaymentMovementCodes[std::size_t(k)] = core::TrimThenRemoveControls(Cell(GridPagamenti, k, 2));
  }
  readColumns(p);
}

// Derives what is visible and enabled from the present state of the switches, and remembers
// nothing, so it may be called at any time and repeatedly. It hides controls without emptying
// them: switching an option off and on again brings back what had been typed.
void TFormSysDet::applyRules() {
  const bool fixed = DiscountMode->checkedId() == 1;
  for (QLineEdit* edit : EditSc) edit->setVisible(fixed);
  const bool custom = CheckPersonalizzate->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonSu, ButtonGiu, orderRestore_}) w->setVisible(custom);
  const int row = GridOrdine->currentRow();
  // The current row is -1 when nothing is selected, which disables both arrows. In a grid of 12
  // rows, row 0 can only go down and row 11 only up.
  ButtonSu->setEnabled(row > 0);
  ButtonGiu->setEnabled(row >= 0 && row < GridOrdine->rowCount() - 1);
  GridOrdine->setEnabled(custom);
  const bool operators = CheckUtenti->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{GridUtenti, CheckAttivo, categoryBox_, CheckPassword})
    w->setVisible(operators);
  const bool differ = CheckDifferenzia->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{GridPagamenti, chooseAccount_, chooseCode_}) w->setVisible(differ);
  const bool history = CheckStorico->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{folderLabel_, EditCartella, folderDefault_, folderChoose_})
    w->setVisible(history);
}

// Renames the rows of GridOrdine and rebuilds ComboDigita after a change of order or label,
// keeping the selected position. Each row of GridOrdine must already hold its letter, because the
// first character of that cell is used without a check.
void TFormSysDet::refreshTypeUpToItems() {
  // the names follow the labels of the additional columns as typed
  const QString letters = gridLetters();
  // Taken before the combo is cleared, since clearing loses the selection. The position is kept,
  // not the column: after a move the same index may name another column.
  const int index = ComboDigita->currentIndex();
  RetailParameters p;
  readColumns(p);
  // The functions that name the columns receive no labels as arguments, so the typed ones are lent
  // to the shared system data while the names are built. The old labels go back right after the
  // last such call; otherwise labels not yet confirmed with OK would show elsewhere and outlive an
  // Annulla.
  const std::array<QString, 6> kept = core::SystemData().ExtraColumnNames;
  core::SystemData().ExtraColumnNames = p.ExtraColumnNames;
  for (int r = 0; r < GridOrdine->rowCount(); ++r)
    if (QTableWidgetItem* item = GridOrdine->item(r, 1)) item->setText(RetailColumnName(Cell(GridOrdine, r, 0).at(0)));
  const QStringList items = TypeUpToColumnItems(letters);
  core::SystemData().ExtraColumnNames = kept;
  ComboDigita->clear();
  ComboDigita->addItems(items);
  ComboDigita->setCurrentIndex(qBound(0, index, ComboDigita->count() - 1));
}

// Looks up both codes in the account now selected. The codes are trimmed for the lookup alone, so
// the field is not altered while someone is typing in it.
void TFormSysDet::refreshCodeDescriptions() {
  const int account = AccountOfCell(ComboConto->currentText());
  incomeDescription_->setText(accounts::GetMovementCodeDescription(account, incomeCode_->text().trimmed()));
  withdrawalDescription_->setText(accounts::GetMovementCodeDescription(account, withdrawalCode_->text().trimmed()));
}

// The order of the rows is the order of the columns: reading the letters from top to bottom gives
// the string that is stored.
QString TFormSysDet::gridLetters() const {
  QString letters;
  for (int r = 0; r < GridOrdine->rowCount(); ++r) letters += Cell(GridOrdine, r, 0);
  return letters;
}

// Swaps the current row with its neighbour, where step is -1 for up and 1 for down. From row 2, a
// step of -1 swaps rows 2 and 1. A move past either end, or with no row selected, does nothing.
void TFormSysDet::moveOrderRow(int step) {
  const int row = GridOrdine->currentRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= GridOrdine->rowCount()) return;
  for (int c = 0; c < 2; ++c) {
    // Both items are taken out before being set again, because a table does not accept an item it
    // still owns. Moving the items whole keeps their read-only flag.
    QTableWidgetItem* a = GridOrdine->takeItem(row, c);
    QTableWidgetItem* b = GridOrdine->takeItem(target, c);
    GridOrdine->setItem(row, c, b);
    GridOrdine->setItem(target, c, a);
  }
  // The selection follows the moved column, so repeated clicks carry the same one further.
  GridOrdine->setCurrentCell(target, 1);
  refreshTypeUpToItems();
  applyRules();
}

// Opens the list on the account already in the row, or on the first one if it is not found. The
// choice is turned into a number and back into a cell text, so the cell has the same form that
// fill gives it. Cancelling changes nothing.
void TFormSysDet::pickAccount() {
  const int row = GridPagamenti->currentRow();
  if (row < 0) return;
  const QStringList items = accounts::CashBookAccountNames();
  if (items.isEmpty()) return;
  bool ok = false;
  const int current = TakingsAccountItem(items, AccountOfCell(Cell(GridPagamenti, row, 1)));
  const QString chosen = QInputDialog::getItem(this, QStringLiteral("Scegli Conto"), QStringLiteral("Conto"), items,
                                               qMax(0, current), false, &ok);
  if (ok) SetCell(GridPagamenti, row, 1, PaymentAccountCell(AccountOfCell(chosen)));
}

void TFormSysDet::pickPaymentCode() {
  const int row = GridPagamenti->currentRow();
  if (row < 0) return;
  const int account = AccountOfCell(Cell(GridPagamenti, row, 1));
  // Comes before the choice of the code, which is made within this account. A row without an
  // account number skips it and passes on the number as it is.
  if (account > 0) accounts::ActivateAccountNumber(account, true);
  QString code = Cell(GridPagamenti, row, 2);
  if (accounts::PickMovementCode(account, code)) SetCell(GridPagamenti, row, 2, code);
}

// Serves both takings codes; edit says which of them receives the result. The account is the one
// in ComboConto, whereas pickPaymentCode takes it from the grid row.
void TFormSysDet::pickMovementCode(QLineEdit* edit) {
  QString code = edit->text();
  if (accounts::PickMovementCode(AccountOfCell(ComboConto->currentText()), code)) edit->setText(code);
}

// Rebuilds a font from the stored members, lets the user change it and takes it apart again. The
// style is a sum of bits: 1 bold, 2 italic, 4 underline, 8 strike-out, so bold with underline is
// 5. Reading and writing here must use the same bits. On cancel the members keep their values.
void TFormSysDet::pickFont() {
  QFont font(fontName_.isEmpty() ? QStringLiteral("Courier") : fontName_);
  if (fontSize_ > 0) font.setPointSize(fontSize_);
  font.setBold(fontStyle_ & 1);
  font.setItalic(fontStyle_ & 2);
  font.setUnderline(fontStyle_ & 4);
  font.setStrikeOut(fontStyle_ & 8);
  bool ok = false;
  font = QFontDialog::getFont(&ok, font, this, QStringLiteral("Carattere"));
  if (!ok) return;
  fontName_ = font.family();
  fontSize_ = font.pointSize();
  fontStyle_ =
      (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
  fontSample_->setText(fontName_ + QStringLiteral(" %1").arg(fontSize_));
  MemoIntestazione->setFont(font);
}

// The heading and its sample in the chosen colour.
void TFormSysDet::showFontColour() {
  const QString style = QStringLiteral("color: %1").arg(core::ColourFromWindows(fontColor_).name());
  fontSample_->setStyleSheet(style);
  MemoIntestazione->setStyleSheet(style);
}

// Double-clicking opens the chooser that suits the column: formats in column 3, a formula or a
// table of values in column 2, the table in column 1. Column 0 has no reaction. The format cell
// must already exist, which fillColumns ensures.
void TFormSysDet::columnCellDoubleClicked(int row, int column) {
  if (column == 3) {
    const int old = GridColonne->item(row, 3)->data(Qt::UserRole).toInt();
    const int code = core::ChooseFormatCode(QStringLiteral("Colonna Aggiuntiva N.%1").arg(row + 1), old);
    SetCell(GridColonne, row, 3, code == 0 ? QString() : core::DescribeFormatCode(code), true);
    // SetCell has made a new item without the code, so it is stored again here; readColumns would
    // otherwise read 0.
    GridColonne->item(row, 3)->setData(Qt::UserRole, code);
    return;
  }
  if (column != 1 && column != 2) return;
  // The result starts as the present text, so a chooser that leaves it unchanged causes the same
  // text to be written back. With the calculation switched on, column 2 holds formulas and
  // therefore gets the formula chooser.
  QString result = Cell(GridColonne, row, column);
  if (column == 2 && CheckCalcola->isChecked()) {
    core::PickFormula(Cell(GridColonne, row, column), result);
  } else {
    core::ValueTableRequest request;
    request.tableName = QStringLiteral("RispDefDoc");
    request.initial = result;
    core::PickTableValueFirstField(request, result);
  }
  SetCell(GridColonne, row, column, result);
}

// Refills the window from a default draft, which also returns it to the first page. The caller's
// draft is not touched until OK is pressed.
void TFormSysDet::restoreDefaults() {
  RetailParametersDraft draft = DefaultRetailParametersDraft();
  fill(draft);
}

// The common way to change page, used by the tree, the search, fill and the help switch. It brings
// the stack, the tree, the title and the help text into line; a number that belongs to none of the
// pages is ignored.
void TFormSysDet::showPage(int page) {
  const int index = int(pageNumbers_.indexOf(page));
  if (index < 0) return;
  pages_->setCurrentIndex(index);
  for (int i = 0; i < Tree->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* item = core::FindPageTreeItem(Tree->topLevelItem(i), page);
        item && item != Tree->currentItem())
      Tree->setCurrentItem(item);
  // Read after the tree has been moved to the page, because the title is the caption of its
  // current item.
  pageTitle_->setText(Tree->currentItem() ? Tree->currentItem()->text(0) : QString());
  help_->setVisible(helpSwitch_->isChecked());
  core::LoadFormPageHelpPanel(*help_->document(), helpSwitch_->isChecked(), kFormName, page);
}

// value gives 0 for an index outside the list, so a stack without a current page does not cause an
// invalid access.
int TFormSysDet::currentPage() const { return pageNumbers_.value(pages_->currentIndex()); }

// Replaces the list with the hits for the text. The index is built here if fill has not yet done
// so, and is then reused for later searches. Each hit carries its page number under the same role
// as the tree items.
void TFormSysDet::setSearchText(const QString& text) {
  if (searchIndex_.isEmpty()) searchIndex_ = RetailParametersSearchIndex();
  ListCerca->clear();
  for (const entry::SearchHit& hit : entry::SearchParameterIndex(searchIndex_, text)) {
    auto* item = new QListWidgetItem(hit.caption, ListCerca);
    item->setData(core::kPageTreeRole, hit.page);
  }
}

void TFormSysDet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for instance when a minimised window returns.
  // Restoring the position then would undo a move or resize the user has made since opening.
  if (event->spontaneous()) return;
  position_ = core::RestoreWindowPosition(*this, kFormName);
  if (!position_.fileRead) resize(980, 640);
  const int tree = position_.loaded.extra;
  // The stored width of the tree is held between 120 pixels and half the window: at a width of
  // 980, a stored 600 becomes 490 and a stored 50 becomes 120. A value of 0 or less leaves the
  // initial split.
  if (tree > 0) splitter_->setSizes({qBound(120, tree, width() / 2), width() - tree});
}

// Both OK and Annulla end here, so the position and size are saved however the window is closed.
// This happens before the base class hides the window and ends exec.
void TFormSysDet::done(int result) {
  position_.loaded.extra = splitter_->sizes().value(0);  // the tree's width is kept with the size
  const QRect g = geometry();
  core::WindowPositionRecord loaded = position_.loaded;
  loaded.extra = -1;  // always differs: the width of the tree is written whenever the size is
  // The record takes top before left, and its last number is the tree's width, which showEvent
  // reads back as extra.
  core::SaveWindowPositionEx(kFormName, {g.width(), g.height(), g.top(), g.left(), splitter_->sizes().value(0)},
                             loaded);
  QDialog::done(result);
}

namespace retail_parameters_form {

// Joins the window to the interface through which the rest of the program asks for it. It has no
// state of its own: each run creates a new form, so nothing typed and then cancelled survives to
// the next. When run returns false, neither the draft nor numericError has been written.
class Dialog : public RetailParametersDialog {
 public:
  bool run(RetailParametersDraft& draft, bool& numericError) override {
    TFormSysDet form;
    form.fill(draft);
    if (form.exec() != QDialog::Accepted) return false;
    form.read(draft, numericError);
    return true;
  }
};

}  // namespace retail_parameters_form

// Only the address is handed over, so the object has to outlive its users; being static, it lasts
// until the program ends. Until this has been called, the window is not available through the
// interface.
void InstallRetailParametersForm() {
  static retail_parameters_form::Dialog dialog;  // the window, installed once for the run
  InstallRetailParametersDialog(&dialog);
}

}  // namespace retail
