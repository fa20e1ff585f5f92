// The mailbox reader's window: widgets bound to the reader's parameters and runs; the rules
// live in the reader's logic.
#include "einvoice/forms/pec_reader_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/dialog_services.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/rich_text.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "einvoice/pec_mailbox_listing.h"
#include "einvoice/pec_reader_window.h"
#include "utilities/utilities_services.h"

namespace einvoice {
namespace pec_reader_form {

// Shows the mailbox reader's parameters, starts its runs and displays their log and result grid.
// The constructor builds the pages and loads the parameters kept in PecReaderWindow(); from then
// on the controls hold the current values, and TakeParameters reads them whenever an action needs
// them. Each change of an option passes through ApplyVisibility, which asks the reader's rules
// what to show and may clear options in return. A run leaves its log and grid in
// PecReaderWindow(), from where they are copied into the pages, and closing the window puts the
// parameters back there.
const QString kFormName = QStringLiteral("TFormDtPecSdi");
// Upper limit of the mail number boxes. A larger stored value is cut to it by the spin box when it
// is shown, and is then taken back as 9999999.
constexpr int kMaxNumber = 9999999;
constexpr int kHelpPageLines = 10;  // a help page with fewer lines is loaded again

// Today as the program's core gives it, used both as the starting date of the date fields and by
// the "Oggi" button, so the two cannot differ.
QDate ReferenceDate() { return {core::TodayYear(), core::TodayMonth(), core::TodayDay()}; }

// The range starts at 0, which is also the value of a box nobody has filled; CountMessages relies
// on that to tell whether an upper number has been set.
QSpinBox* Number(int maximum) {
  auto* s = new QSpinBox;
  s->setRange(0, maximum);
  s->setMinimumWidth(90);
  return s;
}

// The button beside the date opens the month to pick from.
core::TypedDateEdit* DateField() { return new core::TypedDateEdit(ReferenceDate()); }

// The widget has no parent until a layout takes it. The hint is more than decoration for
// "Memorizza" and "Carica", whose tooltips are passed on to the configuration chooser.
QPushButton* Button(const QString& caption, const QString& hint = {}) {
  auto* b = new QPushButton(caption);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

// Shown or hidden together, as the visibility rules name them.
void Show(bool visible, std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) w->setVisible(visible);
}

// Opener handed to the reader's logic. Each exec builds a new form and destroys it on closing; the
// parameters and the grid carry over to the next opening because they are kept in
// PecReaderWindow().
class Window final : public PecReaderWindowOpener {
 public:
  void exec() override {
    TFormDtPecSdi form;
    form.exec();
  }
};

}  // namespace pec_reader_form

// Builds the window and loads it. The parameters page must come first, because the opening steps
// further down write into its labels, lists and boxes.
TFormDtPecSdi::TFormDtPecSdi(QWidget* parent) : QDialog(parent) {
  using namespace pec_reader_form;
  setObjectName(kFormName);
  setWindowTitle(QStringLiteral("Scarica i dati delle FE dalla pec leggendo le mail inviate dal SdI"));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget;
  TabSheet_Parametri = buildParametersPage();
  TabSheet_Dati = new QWidget;
  Grid_Dati = core::NewGrid({.stretchLast = true});
  (new QVBoxLayout(TabSheet_Dati))->addWidget(Grid_Dati);
  TabSheet_Log = new QWidget;
  Memo_Log = new QPlainTextEdit;
  Memo_Log->setReadOnly(true);
  Memo_Log->setLineWrapMode(QPlainTextEdit::NoWrap);
  (new QVBoxLayout(TabSheet_Log))->addWidget(Memo_Log);
  TabSheet_Help = new QWidget;
  TabSheet_Help->setObjectName(QStringLiteral("TabSheet_Help"));  // its page's help names it
  RichEdit_Help = new QTextBrowser;
  (new QVBoxLayout(TabSheet_Help))->addWidget(RichEdit_Help);
  PageControl1->addTab(TabSheet_Parametri, QStringLiteral("Parametri"));
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("Dati"));
  PageControl1->addTab(TabSheet_Log, QStringLiteral("Log"));
  PageControl1->addTab(TabSheet_Help, QStringLiteral("Help"));
  layout->addWidget(PageControl1, 1);
  ProgressBar1 = new QProgressBar;
  layout->addWidget(ProgressBar1);
  auto* buttons = new QHBoxLayout;
  Button_Debug =
      Button(QStringLiteral("Debug"), QStringLiteral("Analizza il file di log 'Log_pec_SdI.tmp' nella cartella tmp"));
  Button_Help = Button(QStringLiteral("Help"));
  Button_Chiudi = Button(QStringLiteral("Chiudi"));
  buttons->addWidget(Button_Debug);
  buttons->addStretch(1);
  buttons->addWidget(Button_Help);
  buttons->addWidget(Button_Chiudi);
  layout->addLayout(buttons);

  // Opening: the grid, the pages, the labels and the kept parameters.
  const PecReaderWindowState& w = PecReaderWindow();
  // Shows the grid already held in the window state, so results of an earlier run are there again
  // on reopening.
  FillGrid();
  // The log page stays hidden until a run or a replay has something to show; showLogPage reveals
  // it.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Log), false);
  helpFile_ = core::GetHelpPageFile(kFormName, 1);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Help), QFileInfo::exists(helpFile_));
  // A text browser receives its mouse events on the viewport and not on itself, so the filter that
  // catches the double click has to be installed there.
  RichEdit_Help->viewport()->installEventFilter(this);
  Label_Cartella->setText(QStringLiteral("Cartella: ") + w.importFolder);
  Label_Anno->setText(QStringLiteral("Anno: ") + QString::number(w.year));
  // The accounts must be in the list before ShowParameters, which limits the stored account to the
  // number of entries.
  ComboBox_Pec->addItems(PecAccountChoices());
  ComboBox_Pec->setCurrentIndex(0);
  GroupBox_Pec->setVisible(core::Customisation().MailSecondPec);
  // Tested once, at opening: the replay button is there only when its log file already exists.
  Button_Debug->setVisible(QFileInfo::exists(PecReplayLogPath()));
  ListBox_Cartelle->hide();
  ShowParameters(w.parameters);
  ProgressBar1->hide();
  PageControl1->setCurrentWidget(TabSheet_Parametri);

  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    // The help page is loaded when first opened, not with the window. A new document has one line,
    // fewer than 10, so it is loaded; a page of 200 lines is then left alone on later visits,
    // while one under 10 lines is read again each time.
    if (PageControl1->currentWidget() != TabSheet_Help || RichEdit_Help->document()->lineCount() >= kHelpPageLines)
      return;
    core::LoadRichTextFile(helpFile_, *RichEdit_Help->document());
  });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("vendite\\scarica_dati_pec_vendite.html")); });
  // QDialog's reject ends in done, as Esc and the title bar's cross do, so the parameters and the
  // window's place are kept by whichever way it closes.
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Debug, &QPushButton::clicked, this, &TFormDtPecSdi::ReplayLog);
  resize(800, 600);
  core::InvioPressesNothing(*this);
}

// Creates the controls and connects them, leaving their values to the constructor. The connections
// come last because ApplyVisibility reads nearly every control of the page, so all must exist
// before a signal can reach it.
QWidget* TFormDtPecSdi::buildParametersPage() {
  using namespace pec_reader_form;
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);

  auto* folder = new QGridLayout;
  folder->addWidget(new QLabel(QStringLiteral("Cartella sulla pec")), 0, 0);
  Edit_Cartella = new QLineEdit;
  folder->addWidget(Edit_Cartella, 0, 1);
  Button_Cartelle = Button(QStringLiteral("Mostra elenco cartelle pec"));
  folder->addWidget(Button_Cartelle, 0, 2);
  ListBox_Cartelle = new QListWidget;
  ListBox_Cartelle->setMaximumHeight(110);
  folder->addWidget(ListBox_Cartelle, 1, 1, 1, 2);
  folder->setColumnStretch(1, 1);
  v->addLayout(folder);

  GroupBox_Pec = new QGroupBox(QStringLiteral("Utilizzare"));
  ComboBox_Pec = new QComboBox;
  ComboBox_Pec->setMinimumWidth(260);
  auto* pec = new QHBoxLayout(GroupBox_Pec);
  pec->addWidget(ComboBox_Pec);
  pec->addStretch(1);
  v->addWidget(GroupBox_Pec);

  auto* range = new QGroupBox(QStringLiteral("Mail da controllare"));
  auto* g = new QGridLayout(range);
  CheckBox_Ultime = new QCheckBox(QStringLiteral("Controlla le ultime ..."));
  SpinEdit_Ultime = Number(kMaxNumber);
  Label_Mail = new QLabel(QStringLiteral("mail"));
  g->addWidget(CheckBox_Ultime, 0, 0);
  g->addWidget(SpinEdit_Ultime, 0, 1);
  g->addWidget(Label_Mail, 0, 2);
  CheckBox_Da = new QCheckBox(QStringLiteral("Controlla da ..."));
  CheckBox_Da->setToolTip(QStringLiteral("Consente di impostare da che numero mail iniziare"));
  SpinEdit_Da = Number(kMaxNumber);
  Label_A = new QLabel(QStringLiteral("a"));
  SpinEdit_A = Number(kMaxNumber);
  g->addWidget(CheckBox_Da, 1, 0);
  g->addWidget(SpinEdit_Da, 1, 1);
  g->addWidget(Label_A, 1, 2);
  g->addWidget(SpinEdit_A, 1, 3);
  Button_Totale = Button(QStringLiteral("Mostra il totale delle mail"));
  Label_Totale = new QLabel;
  g->addWidget(Button_Totale, 0, 4);
  g->addWidget(Label_Totale, 1, 4);
  CheckBox_Dal = new QCheckBox(QStringLiteral("Controlla dal ..."));
  CheckBox_Dal->setToolTip(QStringLiteral("Consente di impostare da che data mail controllare"));
  DateEdit_Dal = DateField();
  g->addWidget(CheckBox_Dal, 2, 0);
  g->addWidget(DateEdit_Dal, 2, 1);
  CheckBox_Al = new QCheckBox(QStringLiteral("al ..."));
  CheckBox_Al->setToolTip(QStringLiteral("Consente di impostare fino a che data mail controllare"));
  DateEdit_Al = DateField();
  Button_Oggi = Button(QStringLiteral("Oggi"));
  g->addWidget(CheckBox_Al, 3, 0);
  g->addWidget(DateEdit_Al, 3, 1);
  g->addWidget(Button_Oggi, 3, 2);
  CheckBox_AutoIncremento = new QCheckBox(QStringLiteral("Auto incremento"));
  SpinEdit_Giorni = Number(998);
  Label_Giorni = new QLabel(QStringLiteral("giorni di anticipo"));
  g->addWidget(CheckBox_AutoIncremento, 4, 0);
  g->addWidget(SpinEdit_Giorni, 4, 1);
  g->addWidget(Label_Giorni, 4, 2, 1, 2);
  g->setColumnStretch(5, 1);
  v->addWidget(range);

  GroupBox_Acquisti = new QGroupBox(QStringLiteral("Fatture di acquisto"));
  auto* a = new QGridLayout(GroupBox_Acquisti);
  CheckBox_Acquisti = new QCheckBox(QStringLiteral("Scaricare anche le Fatture di acquisto"));
  CheckBox_ImportaAuto = new QCheckBox(QStringLiteral("Importa le fatture scaricate in modo automatico"));
  CheckBox_Conferma = new QCheckBox(QStringLiteral("con conferma"));
  Button_Importa = Button(QStringLiteral("Apri ... \"Importa Fatture\""));
  Label_Cartella = new QLabel;
  Label_Anno = new QLabel;
  a->addWidget(CheckBox_Acquisti, 0, 0, 1, 2);
  a->addWidget(Label_Anno, 0, 2);
  a->addWidget(CheckBox_ImportaAuto, 1, 0);
  a->addWidget(CheckBox_Conferma, 1, 1);
  a->addWidget(Button_Importa, 2, 0);
  a->addWidget(Label_Cartella, 2, 1, 1, 2);
  a->setColumnStretch(2, 1);
  v->addWidget(GroupBox_Acquisti);

  CheckBox_SegnaLette = new QCheckBox(QStringLiteral("Segna lette tutte le mail relative alle FE"));
  v->addWidget(CheckBox_SegnaLette);
  v->addStretch(1);

  auto* actions = new QHBoxLayout;
  Button_Scarica = Button(QStringLiteral("Scarica i dati dalla pec"));
  Button_SalvaParametri = Button(QStringLiteral("Salva Parametri"));
  Button_Memorizza = Button(QStringLiteral("Memorizza"),
                            QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Button_Carica =
      Button(QStringLiteral("Carica"), QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  for (QPushButton* b : {Button_Scarica, Button_SalvaParametri, Button_Memorizza, Button_Carica}) actions->addWidget(b);
  actions->addStretch(1);
  v->addLayout(actions);

  // Only the check boxes and the folder's text run the visibility rules again; a changed number,
  // date or account does not. A new option that affects what is shown must be added to this list.
  for (QCheckBox* c : {CheckBox_Ultime, CheckBox_Da, CheckBox_Dal, CheckBox_Al, CheckBox_AutoIncremento,
                       CheckBox_Acquisti, CheckBox_ImportaAuto, CheckBox_Conferma, CheckBox_SegnaLette})
    connect(c, &QCheckBox::toggled, this, &TFormDtPecSdi::ApplyVisibility);
  connect(Edit_Cartella, &QLineEdit::textChanged, this, &TFormDtPecSdi::ApplyVisibility);
  // Needed beside the handler for the current item, because a click on the item that is already
  // current changes nothing there. After typing another folder, the user can so click the
  // highlighted one to get it back.
  connect(ListBox_Cartelle, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Edit_Cartella->setText(item->text()); });
  // A folder reached with the keys is taken as a click takes it (the list emptied takes none).
  connect(ListBox_Cartelle, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item != nullptr) Edit_Cartella->setText(item->text());
  });
  connect(Button_Cartelle, &QPushButton::clicked, this, &TFormDtPecSdi::ListFolders);
  connect(Button_Totale, &QPushButton::clicked, this, &TFormDtPecSdi::CountMessages);
  connect(Button_Oggi, &QPushButton::clicked, this, [this] { DateEdit_Al->setDate(ReferenceDate()); });
  connect(Button_Scarica, &QPushButton::clicked, this, &TFormDtPecSdi::Download);
  connect(Button_SalvaParametri, &QPushButton::clicked, this, &TFormDtPecSdi::SaveParameters);
  connect(Button_Memorizza, &QPushButton::clicked, this, &TFormDtPecSdi::StoreConfiguration);
  connect(Button_Carica, &QPushButton::clicked, this, &TFormDtPecSdi::LoadConfiguration);
  // The year is read at the click, not when the window is built, so the import uses the one in
  // force then.
  connect(Button_Importa, &QPushButton::clicked, this,
          [] { ImportReceivedInvoicesInYear(PecReaderWindow().year, ReceivedImportStart::Window); });
  return page;
}

// Loads a set of parameters into the controls, both at opening and after a stored configuration is
// read. showingParameters_ holds ApplyVisibility back meanwhile: run after the first setChecked,
// it would judge a mixture of old and new values and could clear options still to be loaded. It is
// run once at the end instead.
void TFormDtPecSdi::ShowParameters(const PecReaderParameters& p) {
  showingParameters_ = true;
  Edit_Cartella->setText(p.folder);
  // With 2 accounts a stored 5 becomes 1. With an empty list count() - 1 is -1, and the inner max
  // raises it to 0, since std::clamp requires an upper bound not below the lower one.
  ComboBox_Pec->setCurrentIndex(std::clamp(p.whichPec, 0, std::max(ComboBox_Pec->count() - 1, 0)));
  CheckBox_Ultime->setChecked(p.checkLast);
  SpinEdit_Ultime->setValue(p.lastCount);
  CheckBox_Da->setChecked(p.checkNumbers);
  SpinEdit_Da->setValue(p.fromNumber);
  SpinEdit_A->setValue(p.toNumber);
  CheckBox_Dal->setChecked(p.checkFromDate);
  // An invalid date means none was stored, so the field keeps the date it has.
  if (p.fromDate.isValid()) DateEdit_Dal->setDate(p.fromDate);
  CheckBox_Al->setChecked(p.checkToDate);
  if (p.toDate.isValid()) DateEdit_Al->setDate(p.toDate);
  CheckBox_AutoIncremento->setChecked(p.autoIncrement);
  SpinEdit_Giorni->setValue(p.daysInAdvance);
  CheckBox_Acquisti->setChecked(p.downloadPurchaseInvoices);
  CheckBox_ImportaAuto->setChecked(p.importAutomatically);
  CheckBox_Conferma->setChecked(p.withConfirmation);
  CheckBox_SegnaLette->setChecked(p.markFeMailRead);
  showingParameters_ = false;
  ApplyVisibility();
}

// Reads all the controls, hidden ones too, and changes nothing. The dates and numbers are taken
// even when their option is off, so they are still there when it is switched on again.
PecReaderParameters TFormDtPecSdi::TakeParameters() const {
  PecReaderParameters p;
  p.folder = Edit_Cartella->text();
  // An empty list has the current index -1, which is turned into 0, the first account.
  p.whichPec = std::max(0, ComboBox_Pec->currentIndex());
  p.checkLast = CheckBox_Ultime->isChecked();
  p.lastCount = SpinEdit_Ultime->value();
  p.checkNumbers = CheckBox_Da->isChecked();
  p.fromNumber = SpinEdit_Da->value();
  p.toNumber = SpinEdit_A->value();
  p.checkFromDate = CheckBox_Dal->isChecked();
  p.fromDate = DateEdit_Dal->date();
  p.checkToDate = CheckBox_Al->isChecked();
  p.toDate = DateEdit_Al->date();
  p.autoIncrement = CheckBox_AutoIncremento->isChecked();
  p.daysInAdvance = SpinEdit_Giorni->value();
  p.downloadPurchaseInvoices = CheckBox_Acquisti->isChecked();
  p.importAutomatically = CheckBox_ImportaAuto->isChecked();
  p.withConfirmation = CheckBox_Conferma->isChecked();
  p.markFeMailRead = CheckBox_SegnaLette->isChecked();
  return p;
}

// Applies the reader's rules to the present values and shows or hides the controls accordingly.
// The rules work on a copy of the parameters and may change it, so the copy has to go back into
// the controls before the window and the parameters agree again.
void TFormDtPecSdi::ApplyVisibility() {
  using pec_reader_form::Show;
  if (showingParameters_) return;
  PecReaderParameters p = TakeParameters();
  const PecReaderVisibility v = ApplyPecReaderVisibility(p, core::Customisation().MailSecondPec);
  // The rules may switch hidden options off.
  showingParameters_ = true;
  // Writing back emits toggled, which would call this method again from inside itself; the flag
  // raised just before stops that. Only these two options are written back, so a rule that clears
  // another one needs its line here.
  CheckBox_Al->setChecked(p.checkToDate);
  CheckBox_Acquisti->setChecked(p.downloadPurchaseInvoices);
  showingParameters_ = false;
  Show(v.fromDate, {DateEdit_Dal});
  Show(v.toDateOption, {CheckBox_Al});
  Show(v.autoIncrement, {CheckBox_AutoIncremento});
  Show(v.daysInAdvance, {SpinEdit_Giorni, Label_Giorni});
  Show(v.lastCount, {SpinEdit_Ultime, Label_Mail});
  Show(v.numbersOption, {CheckBox_Da});
  Show(v.numbers, {SpinEdit_Da, Label_A, SpinEdit_A});
  Show(v.toDate, {DateEdit_Al, Button_Oggi});
  Show(v.purchaseGroup, {GroupBox_Acquisti});
  Show(v.importAutomatically, {CheckBox_ImportaAuto});
  Show(v.withConfirmation, {CheckBox_Conferma});
  Show(v.importButton, {Button_Importa, Label_Cartella});
  Show(v.year, {Label_Anno});
  Show(v.download, {Button_Scarica});
}

// Copies the result grid of the window state into the table. Row 0 of that grid holds the titles,
// so 4 rows give a header and 3 lines, and the data row r lands in line r - 1.
void TFormDtPecSdi::FillGrid() {
  const SummaryGrid& grid = PecReaderWindow().grid;
  Grid_Dati->clear();
  // An empty grid would give -1 lines, so the count is held at 0.
  Grid_Dati->setRowCount(std::max(0, int(grid.rows.size()) - 1));
  Grid_Dati->setColumnCount(grid.rows.isEmpty() ? 0 : int(grid.rows[0].size()));
  if (!grid.rows.isEmpty()) Grid_Dati->setHorizontalHeaderLabels(grid.rows[0]);
  // The titles set the number of columns: a longer row loses its extra cells and a shorter one
  // leaves blanks at the end.
  for (int r = 1; r < grid.rows.size(); ++r)
    for (int c = 0; c < grid.rows[r].size() && c < Grid_Dati->columnCount(); ++c)
      Grid_Dati->setItem(r - 1, c, new QTableWidgetItem(grid.rows[r][c]));
  Grid_Dati->resizeColumnsToContents();
}

// Appends to what the log already shows, while a run or a replay replaces the whole text first.
void TFormDtPecSdi::addLog(const QStringList& lines) {
  for (const QString& line : lines) Memo_Log->appendPlainText(line);
}

void TFormDtPecSdi::showLogPage() { PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Log), true); }

// Fills the folder list from the account selected at this moment. The list takes the place of its
// button before the mailbox is asked.
void TFormDtPecSdi::ListFolders() {
  ListBox_Cartelle->clear();
  Button_Cartelle->hide();
  ListBox_Cartelle->show();
  const PecFolderListing listing = ListPecFolders(TakeParameters().whichPec);
  // Logged before the result is tested, so a failed attempt leaves its lines as well.
  addLog(listing.log);
  if (!listing.ok) {
    core::ShowError(listing.error);
    return;
  }
  ListBox_Cartelle->addItems(listing.folders);
  // The folder in use highlighted, or none when it is not listed; set through the view, so that the
  // list taking the focus picks no folder by itself.
  const QListWidgetItem* inUse = ListBox_Cartelle->findItems(Edit_Cartella->text(), Qt::MatchExactly).value(0);
  // Making the item current also runs the handler that copies its text into Edit_Cartella. The
  // match is exact, so the text is the same and nothing changes. With no match inUse is null, its
  // index is invalid and nothing is highlighted.
  ListBox_Cartelle->setCurrentIndex(ListBox_Cartelle->indexFromItem(inUse));
}

// Counts the messages of the folder in use and shows the total beside the button. The old total is
// hidden first, so that it is not taken for the new one while the mailbox is being asked.
void TFormDtPecSdi::CountMessages() {
  Label_Totale->hide();
  const PecReaderParameters p = TakeParameters();
  // The folder comes from ReaderSettingsOf, as in the replay, and not straight from the field. The
  // import folder is left empty because only the mailbox folder is used here.
  const PecMessageCount count = CountPecMessages(p.whichPec, ReaderSettingsOf(p, QString()).folder);
  addLog(count.log);
  if (!count.ok) core::ShowError(count.error);
  // A total of 350 fills the upper number when that is still 0; a 200 entered by the user stays.
  if (count.ok && SpinEdit_A->value() == 0) SpinEdit_A->setValue(count.total);
  Label_Totale->setText(count.labelText());
  Label_Totale->show();
}

// Runs the reader with the values on screen. The call returns nothing used here: the log and the
// grid are read from PecReaderWindow() afterwards, so both copies must come after the run.
void TFormDtPecSdi::Download() {
  // Disabled for the length of the run, so that a second one cannot be started from the button
  // before the first has ended.
  Button_Scarica->setEnabled(false);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  RunPecReader(TakeParameters());
  ProgressBar1->setValue(ProgressBar1->maximum());
  // Replaces the whole log, so the lines of earlier folder listings and counts disappear.
  Memo_Log->setPlainText(PecReaderWindow().lastRun.log.join(u'\n'));
  showLogPage();
  FillGrid();
  ProgressBar1->hide();
  Button_Scarica->setEnabled(true);
}

void TFormDtPecSdi::SaveParameters() {
  KeepPecReaderParameters(TakeParameters());
  core::ShowMessageText(QStringLiteral("I parametri sono stati salvati"));
}

// Stores the present values under a configuration the user chooses. The folder and the "~30"
// argument are the same as in LoadConfiguration and have to stay so, or the two would not work on
// the same set of files.
void TFormDtPecSdi::StoreConfiguration() {
  QString file;
  core::ChooseConfiguration(Button_Memorizza->toolTip(), QString(), core::WorkingFolders().SysFolder,
                            QStringLiteral("~30"), QString(), QString(), QString(), {.storeMode = true}, file);
  // An empty name means that no configuration was chosen, and nothing is written.
  if (!file.isEmpty()) SavePecReaderConfiguration(file, TakeParameters());
}

void TFormDtPecSdi::LoadConfiguration() {
  QString file;
  core::ChooseConfiguration(Button_Carica->toolTip(), QString(), core::WorkingFolders().SysFolder,
                            QStringLiteral("~30"), QString(), QString(), QString(), {}, file);
  PecReaderParameters p;
  // The values are read into a separate set and shown only if the reading succeeds, so a cancelled
  // choice or a failed load leaves the controls as they were.
  if (!file.isEmpty() && LoadPecReaderConfiguration(file, p)) ShowParameters(p);
}

// Repeats the analysis on the lines of a saved log, using the parameters on screen and the import
// folder of the window state. The grid is passed in from the window state because FillGrid reads
// it from there afterwards.
void TFormDtPecSdi::ReplayLog() {
  QStringList lines;
  if (!core::ReadTextLines(PecReplayLogPath(), lines)) {
    core::ShowError(QStringLiteral("File non trovato: ") + PecReplayLogPath());
    return;
  }
  // The saved lines are put in first and the replay's own log is appended after them, so source
  // and outcome can be read one after the other.
  Memo_Log->setPlainText(lines.join(u'\n'));
  showLogPage();
  const PecReaderRun replay =
      ReplayPecLog(lines, ReaderSettingsOf(TakeParameters(), PecReaderWindow().importFolder), PecReaderWindow().grid);
  addLog(replay.log);
  FillGrid();
  core::ShowMessageText(QStringLiteral("importazione terminata"));
}

void TFormDtPecSdi::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once, for instance when it returns from being minimised. The
  // kept place is applied just the first time, so that later ones do not undo a move or a resize.
  if (positionRestored_) return;
  positionRestored_ = true;
  position_ = core::RestoreWindowPosition(*this, pec_reader_form::kFormName);
}

// Opens the help page in a window of its own on a double click. The event still goes on to the
// base class, so the browser handles it as usual.
bool TFormDtPecSdi::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RichEdit_Help->viewport() && event->type() == QEvent::MouseButtonDblClick)
    utilities::ShowRichTextFile(QStringLiteral("Help"), helpFile_, {});
  return QDialog::eventFilter(watched, event);
}

// Every closing of the dialog passes through here, which makes it the one place for keeping its
// state. Both steps come before QDialog::done, which hides the window, so the place is read while
// it is still on screen.
void TFormDtPecSdi::done(int result) {
  // What the window shows stays for the run's closing steps (the advance of the lower bound).
  PecReaderWindow().parameters = TakeParameters();
  core::KeepWindowPosition(*this, pec_reader_form::kFormName, position_);
  QDialog::done(result);
}

void InstallPecReaderForm() {
  // Static because only its address is handed over, and that must stay valid for as long as the
  // program can open the window.
  static pec_reader_form::Window window;  // the window, installed once for the run
  SetPecReaderWindowOpener(&window);
}

}  // namespace einvoice
