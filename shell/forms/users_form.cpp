// The users and rights window.
#include "shell/forms/users_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/forms/form_kit.h"
#include "core/forms/header_title_width.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/translation.h"
#include "shell/users_login.h"
#include "utilities/utilities_services.h"

namespace core {

namespace users_form_detail {

// The literals are read as UTF-8 because one caption below holds a typographic apostrophe, three
// bytes that Latin-1 would turn into three characters.
QString T(const char* text) { return TranslateText(QString::fromUtf8(text)); }

// The field turns to capitals what the user types; textEdited is not sent for setText, so the
// correction does not call itself. The parent given here owns the field until it is moved to
// another one.
QLineEdit* UpperCaseEdit(QWidget* parent, bool hidden) {
  auto* edit = new QLineEdit(parent);
  if (hidden) edit->setEchoMode(QLineEdit::Password);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (text.toUpper() != text) edit->setText(text.toUpper());
  });
  return edit;
}

// The position in this table is also the index in RadioStato, so RadioGroupStatoClick finds the
// text of the checked button by the same number. The names are kept untranslated and pass through
// T at each use.
const char* const kStateNames[4] = {"Libero", "Protetto", "Bloccato", "No modifica"};

// A grid of one line a row, with rows as high as its text.
QTableWidget* OneLineGrid(GridSetup setup, int rows, QWidget* page) {
  // The setup is taken by value, so these two settings do not reach the caller's copy. With a font
  // 16 pixels high the rows are 22 high.
  setup.rowHeight = page->fontMetrics().height() + 6;
  setup.oneLineCells = true;
  QTableWidget* grid = NewGrid(setup, page);
  grid->setRowCount(rows);
  return grid;
}

// The room the widest text of a column needs in a cell: the text, the cell's margins, the grid line.
int WidestCellWidth(const QTableWidget* grid, int column) {
  // The margin on each side is the style's focus margin plus one pixel, with two more pixels for
  // the line. A style margin of 2 gives 2 * (2 + 1) + 2 = 8.
  const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
  int widest = 0;
  for (int row = 0; row < grid->rowCount(); ++row)
    if (const QTableWidgetItem* item = grid->item(row, column))
      widest = std::max(widest, grid->fontMetrics().horizontalAdvance(item->text()));
  // A column without text asks for no room, not even its margins, so that its share and its title
  // alone decide the width.
  return widest > 0 ? widest + margins : 0;
}

// Each column takes its share of the grid's room, and never less than its title or its widest text.
void SizeGridColumns(QTableWidget* grid, const int* percents, int count) {
  const int width = grid->viewport()->width();
  int given = 0;
  for (int c = 0; c < count; ++c) {
    // A last column with percentage 0 takes what the others have left. With 500 pixels and the
    // shares 60 and 0, the first gets 300 and the second 200. A percentage of 0 in an earlier
    // column gives a share of 0, and its title or text sets the width.
    const int share = c + 1 < count || percents[c] > 0 ? width * percents[c] / 100 : width - given;
    // Each of the first count columns must have a header item, since its text is read without a
    // test.
    const QString title = grid->horizontalHeaderItem(c)->text();
    grid->setColumnWidth(
        c, std::max({share, HeaderTitleWidth(grid->horizontalHeader(), title), WidestCellWidth(grid, c)}));
    // The width is read back from the grid, because a long title or text may have made the column
    // wider than its share. If the first of those two columns grew to 350, the rest would be 150.
    // When the minimum widths add up to more than the viewport, the columns exceed it.
    given += grid->columnWidth(c);
  }
}

}  // namespace users_form_detail

using namespace users_form_detail;

// The window works on data_, a copy loaded before the controls are made. The pages write their
// changes into it, and only ButtonOkClick hands it to ApplyUsersFormData, so Annulla drops them.
// The signals that store values are connected after the first filling.
TFormDatiPassword::TFormDatiPassword(QWidget* parent) : QDialog(parent), data_(LoadUsersFormData()) {
  setWindowTitle(T("Controlli accessi al programma"));
  resize(780, 470);
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  main->addWidget(PageControl1);

  // Page "Utente".
  TabSheetUtente = new QWidget;
  auto* userLayout = new QVBoxLayout(TabSheetUtente);
  // Enter or Tab in a cell fills a "+" from the row above and cleans the cell: Tab goes through the cells.
  StringGridUtente = OneLineGrid({.titles = UsersGridTitles(), .readOnly = false, .tab = GridTab::NextCell}, kUserCount,
                                 TabSheetUtente);
  userLayout->addWidget(StringGridUtente);
  PageControl1->addTab(TabSheetUtente, T("Utente"));

  // Page "Accessi".
  TabSheetAccessi = new QWidget;
  auto* accessLayout = new QHBoxLayout(TabSheetAccessi);
  auto* left = new QVBoxLayout;
  LabelNomeUtente = new QLabel(TabSheetAccessi);
  left->addWidget(LabelNomeUtente);
  // Whole rows are selected, so that one click on a state button can set several modules together.
  StringGridStato = OneLineGrid({.titles = {T("Accesso al modulo"), T("Stato")}, .selection = GridSelection::Rows},
                                kAccessModuleCount, TabSheetAccessi);
  left->addWidget(StringGridStato);
  accessLayout->addLayout(left, 3);
  auto* right = new QVBoxLayout;
  RadioGroupStato = new QGroupBox(T(" Stato "), TabSheetAccessi);
  auto* radios = new QVBoxLayout(RadioGroupStato);
  for (int i = 0; i < 4; ++i) {
    RadioStato[i] = new QRadioButton(T(kStateNames[i]), RadioGroupStato);
    radios->addWidget(RadioStato[i]);
    // The signal is clicked, not toggled: it comes also when the button is already checked. The
    // user can so give the same state to one row after another, and a change made by the program
    // would not touch the grid.
    connect(RadioStato[i], &QRadioButton::clicked, this, &TFormDatiPassword::RadioGroupStatoClick);
  }
  right->addWidget(RadioGroupStato);
  ButtonTuttiLiberi = new QPushButton(T("Tutti Liberi"), TabSheetAccessi);
  ButtonTuttiBloccati = new QPushButton(T("Tutti Bloccati"), TabSheetAccessi);
  right->addWidget(ButtonTuttiLiberi);
  right->addWidget(ButtonTuttiBloccati);
  right->addWidget(new QLabel(T("Accessi parziali"), TabSheetAccessi));
  EditAccessiParziali = UpperCaseEdit(TabSheetAccessi, false);
  right->addWidget(EditAccessiParziali);
  ListBoxHelp = new QListWidget(TabSheetAccessi);
  ListBoxHelp->addItems({T("P01-P03: solo i conti indicati della Prima Nota"),
                         T("BLOC: in Prima Nota solo inserimento, nessuna modifica"),
                         T("DOC: solo i documenti inseriti dall'utente")});
  ListBoxHelp->setWordWrap(true);  // each help line whole, in the column's width
  ListBoxHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBoxHelp->setResizeMode(QListView::Adjust);
  right->addWidget(ListBoxHelp);
  accessLayout->addLayout(right, 2);
  PageControl1->addTab(TabSheetAccessi, T("Accessi"));
  connect(ButtonTuttiLiberi, &QPushButton::clicked, this, [this] { ButtonTuttiClick(true); });
  connect(ButtonTuttiBloccati, &QPushButton::clicked, this, [this] { ButtonTuttiClick(false); });

  // Page " Vari ".
  TabSheetVari = new QWidget;
  auto* various = new QVBoxLayout(TabSheetVari);
  auto* startGroup = new QGroupBox(T(" Accesso iniziale al programma "), TabSheetVari);
  auto* startLayout = new QVBoxLayout(startGroup);
  RadioLibero = new QRadioButton(T("Libero"), startGroup);
  RadioControllato = new QRadioButton(T("Controllato con nome utente e password"), startGroup);
  startLayout->addWidget(RadioLibero);
  startLayout->addWidget(RadioControllato);
  various->addWidget(startGroup);
  CheckBoxClientiBloccati =
      new QCheckBox(T("Consentire l’inserimento dei documenti nei clienti con blocco sulle modifiche"), TabSheetVari);
  CheckBoxNoPasswordAzienda =
      new QCheckBox(T("Nella versione Multi-Azienda non chiedere la password quando si cambia Azienda"), TabSheetVari);
  CheckBoxModificaPassword = new QCheckBox(T("Modifica password amministratore"), TabSheetVari);
  LabelVecchia = new QLabel(T("Inserire vecchia password"), TabSheetVari);
  EditVecchiaPassword = UpperCaseEdit(TabSheetVari, true);
  LabelNuova = new QLabel(T("Inserire nuova password 2 volte"), TabSheetVari);
  EditNuovaPassword1 = UpperCaseEdit(TabSheetVari, true);
  EditNuovaPassword2 = UpperCaseEdit(TabSheetVari, true);
  various->addWidget(CheckBoxClientiBloccati);
  various->addWidget(CheckBoxNoPasswordAzienda);
  auto* passwordGroup = new QGroupBox(TabSheetVari);
  auto* passwordLayout = new QVBoxLayout(passwordGroup);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxModificaPassword, LabelVecchia, EditVecchiaPassword,
                                                    LabelNuova, EditNuovaPassword1, EditNuovaPassword2}) {
    // These controls were made as children of the page; here they move into the group's box, which
    // owns them from now on.
    w->setParent(passwordGroup);
    passwordLayout->addWidget(w);
    // The fields keep their place while hidden, so the page does not jump when the box is ticked.
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  various->addWidget(passwordGroup);
  auto* logGroup = new QGroupBox(TabSheetVari);
  auto* logRow = new QHBoxLayout(logGroup);
  ButtonVisualizzaAccessi = new QPushButton(T("Visualizza Accessi"), logGroup);
  ButtonModificaAccessi = new QPushButton(T("Modifica Accessi"), logGroup);
  ButtonCancellaArchivio = new QPushButton(T("Cancella Archivio Accessi"), logGroup);
  ButtonCancella = new QPushButton(T("Cancella "), logGroup);
  // Deleting the log takes two buttons: this one stays hidden until "Cancella Archivio Accessi"
  // shows it, and ButtonCancellaClick hides it again after the deletion.
  ButtonCancella->setHidden(true);
  for (QPushButton* b : {ButtonVisualizzaAccessi, ButtonModificaAccessi, ButtonCancellaArchivio, ButtonCancella})
    logRow->addWidget(b);
  various->addWidget(logGroup);
  various->addStretch();
  PageControl1->addTab(TabSheetVari, T(" Vari "));
  connect(CheckBoxModificaPassword, &QCheckBox::toggled, this, &TFormDatiPassword::CheckBoxModificaPasswordClick);
  connect(ButtonVisualizzaAccessi, &QPushButton::clicked, this,
          [] { utilities::ShowRichTextFile(T("File Accessi"), GetAccessLogFileName(), {.showPrint = true}); });
  connect(ButtonModificaAccessi, &QPushButton::clicked, this, [] {
    utilities::ShowRichTextFile(T("File Accessi"), GetAccessLogFileName(), {.showPrint = true, .editable = true});
  });
  connect(ButtonCancellaArchivio, &QPushButton::clicked, this, [this] { ButtonCancella->setHidden(false); });
  connect(ButtonCancella, &QPushButton::clicked, this, &TFormDatiPassword::ButtonCancellaClick);

  ButtonOk = NewButton(T("OK"), {}, this);
  ButtonAnnulla = NewButton(T("Annulla"), {}, this);
  ButtonHelp = NewButton(T("Help"), {}, this);
  main->addLayout(NewButtonRow({}, {ButtonOk, ButtonAnnulla, ButtonHelp}));
  connect(ButtonOk, &QPushButton::clicked, this, &TFormDatiPassword::ButtonOkClick);
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("utilita\\controlla_accessi.html")); });

  RadioLibero->setChecked(!data_.accessControlOn);
  RadioControllato->setChecked(data_.accessControlOn);
  CheckBoxClientiBloccati->setChecked(data_.allowDocumentsForBlockedClients);
  CheckBoxNoPasswordAzienda->setChecked(data_.noPasswordOnCompanyChange);
  // The box starts unticked, so no toggled signal comes to hide the password fields; the handler
  // is called directly to bring them in line.
  CheckBoxModificaPasswordClick();
  fillUsersGrid();
  connect(StringGridUtente, &QTableWidget::cellChanged, this, &TFormDatiPassword::StringGridUtenteCellChanged);
  // The window opens on the third page, " Vari ". The page is chosen before currentChanged is
  // connected, so that PageControl1Change does not store or load anything during construction.
  // lastPage_ must agree with it, or the first change of page would store the wrong one.
  PageControl1->setCurrentIndex(2);
  lastPage_ = 2;
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormDatiPassword::PageControl1Change);
  // A page's grid gets its size only when its page is shown: its columns follow then.
  StringGridUtente->viewport()->installEventFilter(this);
  StringGridStato->viewport()->installEventFilter(this);
  core::InvioPresses(*this, *ButtonOk);
}

// The event is only observed: it goes on to the base class, whose answer is returned, so the
// viewport still handles its own resize.
bool TFormDatiPassword::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize &&
      (watched == StringGridUtente->viewport() || watched == StringGridStato->viewport()))
    sizeColumns();
  return QDialog::eventFilter(watched, event);
}

// Users are numbered from 1 in data_.cells and from 0 in the grid, so user n stands in row n - 1.
// While filling_ is true StringGridUtenteCellChanged returns at once, and the cells written here
// are not stored back.
void TFormDatiPassword::fillUsersGrid() {
  filling_ = true;
  for (int n = 1; n <= kUserCount; ++n) {
    for (int c = 0; c < kUsersGridColumns; ++c) {
      auto* item = new QTableWidgetItem(data_.cells[n][c]);
      // The row's number identifies the user and cannot be edited; the other columns keep the
      // default flags of an item.
      if (c == ColNumber) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      StringGridUtente->setItem(n - 1, c, item);
    }
  }
  filling_ = false;
}

// A typed cell goes to data_, is normalised there, and the result is written back for the user to
// see. Grid row 4 is user 5. NormalizeUsersCell gets the whole data, not the text alone, since a
// "+" is filled from the row above.
void TFormDatiPassword::StringGridUtenteCellChanged(int row, int column) {
  if (filling_) return;
  const int n = row + 1;
  data_.cells[n][column] = StringGridUtente->item(row, column)->text();
  NormalizeUsersCell(data_, n, column);
  // setText emits cellChanged again; without the flag this method would call itself for its own
  // correction.
  filling_ = true;
  StringGridUtente->item(row, column)->setText(data_.cells[n][column]);
  filling_ = false;
}

// Shows the rights of the user whose row is current in the first grid, or of user 1 when no row is
// current (currentRow is then -1). The number is kept in accessRow_, so storeAccessPage writes to
// the same user.
void TFormDatiPassword::loadAccessPage() {
  accessRow_ = StringGridUtente->currentRow() >= 0 ? StringGridUtente->currentRow() + 1 : 1;
  const QString name = data_.cells[accessRow_][ColLoginName];
  // A row with no name yet is named by its number, so the page never reads as missing a name.
  LabelNomeUtente->setText(
      T("Nome Utente: ") +
      (name.isEmpty() ? T("nessuno (riga ") + data_.cells[accessRow_][ColNumber] + QLatin1Char(')') : name));
  // The user's access type is one coded text; here it is spread into one state a module. The
  // modules count from 1 for their captions and from 0 in the list and in the grid.
  const QStringList states = AccessStatesOfType(data_.cells[accessRow_][ColAccessType]);
  for (int m = 1; m <= kAccessModuleCount; ++m) {
    // The grid owns its items: setItem deletes the one left from the user shown before.
    StringGridStato->setItem(m - 1, 0, new QTableWidgetItem(GetModuleCaption(m)));
    StringGridStato->setItem(m - 1, 1, new QTableWidgetItem(states[m - 1]));
  }
  EditAccessiParziali->setText(data_.cells[accessRow_][ColPartial]);
}

// The reverse of loadAccessPage: the states in the grid become the coded access type again, and
// both fields are copied to the user's row of the first grid.
void TFormDatiPassword::storeAccessPage() {
  // loadAccessPage sets a number of at least 1, so a lower one means that the page was not loaded
  // and its cells have no items to read.
  if (accessRow_ < 1) return;
  QStringList states;
  for (int m = 0; m < kAccessModuleCount; ++m) states << StringGridStato->item(m, 1)->text();
  data_.cells[accessRow_][ColAccessType] = AccessTypeOfStates(states);
  data_.cells[accessRow_][ColPartial] = EditAccessiParziali->text();
  // Only the partial accesses are typed by hand and need normalising; the access type was just
  // built from the states.
  NormalizeUsersCell(data_, accessRow_, ColPartial);
  // The two cells already hold what data_ holds, so their cellChanged signals are kept from
  // storing and normalising them again.
  filling_ = true;
  StringGridUtente->item(accessRow_ - 1, ColAccessType)->setText(data_.cells[accessRow_][ColAccessType]);
  StringGridUtente->item(accessRow_ - 1, ColPartial)->setText(data_.cells[accessRow_][ColPartial]);
  filling_ = false;
}

// Copies the whole page into data_ before the check, which reads the passwords from there. Spaces
// around the passwords are dropped. The controls keep their values when another page is shown, so
// the method can run more than once with the same result.
bool TFormDatiPassword::leaveVariousPage() {
  data_.accessControlOn = RadioControllato->isChecked();
  data_.allowDocumentsForBlockedClients = CheckBoxClientiBloccati->isChecked();
  data_.noPasswordOnCompanyChange = CheckBoxNoPasswordAzienda->isChecked();
  data_.changeAdministratorPassword = CheckBoxModificaPassword->isChecked();
  data_.oldAdministratorPassword = EditVecchiaPassword->text().trimmed();
  data_.newAdministratorPassword1 = EditNuovaPassword1->text().trimmed();
  data_.newAdministratorPassword2 = EditNuovaPassword2->text().trimmed();
  return CheckAdministratorPasswordChange(data_, true);
}

// The page being left is stored before the new one is loaded, as both work through data_. Going
// from page 1 to 0, the new access type is in the users' grid when it appears. Page 0 needs no
// step of its own, because each of its cells is stored when it changes.
void TFormDatiPassword::PageControl1Change(int index) {
  if (lastPage_ == 1) storeAccessPage();
  if (lastPage_ == 2) leaveVariousPage();
  if (index == 1) loadAccessPage();
  lastPage_ = index;
}

void TFormDatiPassword::RadioGroupStatoClick() {
  QString state;
  for (int i = 0; i < 4; ++i)
    if (RadioStato[i]->isChecked()) state = T(kStateNames[i]);
  const auto rows = StringGridStato->selectionModel()->selectedRows();
  // Without a selected row the state goes to the current one; with a selection the loop below sets
  // each selected row. Only the grid changes here, and data_ follows in storeAccessPage.
  if (rows.isEmpty() && StringGridStato->currentRow() >= 0)
    StringGridStato->item(StringGridStato->currentRow(), 1)->setText(state);
  for (const QModelIndex& index : rows) StringGridStato->item(index.row(), 1)->setText(state);
}

// Sets every module to free (L) or blocked (B), whatever rows are selected. The names come from
// the letters, and the result reaches data_ when the page is stored.
void TFormDatiPassword::ButtonTuttiClick(bool free) {
  for (int m = 0; m < kAccessModuleCount; ++m)
    StringGridStato->item(m, 1)->setText(AccessLetterName(free ? QLatin1Char('L') : QLatin1Char('B')));
}

// The fields are only hidden, not emptied, so a password typed before an untick is there again at
// the next tick. Whether a change is wanted is told by the box, which leaveVariousPage copies too.
void TFormDatiPassword::CheckBoxModificaPasswordClick() {
  const bool shown = CheckBoxModificaPassword->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelVecchia, EditVecchiaPassword, LabelNuova, EditNuovaPassword1,
                                                    EditNuovaPassword2})
    w->setHidden(!shown);
}

void TFormDatiPassword::ButtonCancellaClick() {
  // No is the default answer. After a Yes the file is removed at once, so Annulla on the window
  // does not bring it back.
  if (!AskTranslatedYesNo(QStringLiteral("Confermi cancellazione archivio Accessi"), DefaultButton::No)) return;
  QFile::remove(GetAccessLogFileName());
  ButtonCancella->setHidden(true);
}

void TFormDatiPassword::ButtonOkClick() {
  // The access page is stored only if it is the one shown. Otherwise it was stored when it was
  // left, and storing it again could overwrite an access type changed since then in the users'
  // grid.
  if (lastPage_ == 1) storeAccessPage();
  leaveVariousPage();
  // When the data is not applied the window stays open with everything the user entered.
  if (ApplyUsersFormData(data_)) accept();
}

void TFormDatiPassword::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

void TFormDatiPassword::sizeColumns() {
  SizeGridColumns(StringGridUtente, UsersGridWidthPercents().data(), kUsersGridColumns);
  const int statePercents[2] = {60, 0};  // 0: the rest
  SizeGridColumns(StringGridStato, statePercents, 2);
}

void ShowUserAccessForm(QWidget* parent) {
  LoadUsersFile();
  // The administrator's password is asked only when the users file can be used, since the second
  // test is skipped if the first one fails. In either case the window is not built.
  if (!UsersFileUsable(QStringLiteral("I controlli degli accessi non si aprono senza il file degli utenti ")) ||
      !AdministratorPasswordCheck())
    return;
  LoadSharedCustomisationParameters();
  // The constructor loads the form's data at once, so the users file and the shared parameters are
  // read before this line.
  TFormDatiPassword form(parent);
  form.exec();
}

}  // namespace core
