// TFormExpEDI: the Euritmo export window.
#include "exchange/forms/edi_export_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "exchange/euritmo_export.h"

namespace exchange {

namespace edi_export_form {

// The captions of the sender texts, in the file's order.
const char* const kSenderCaptions[] = {
    "Identificativo EDI del mittente del documento : puo’ essere Codice EAN o Partita IVA",
    "Ragione Sociale",
    "Indirizzo",
    "Città",
    "Prov",
    "CAP",
    "Naz.",
    "Partita IVA nazionale",
    "Tribunale di registrazione",
    "N. licenza di import/export",
    "Numero REA",
    "Capitale sociale",
    "Partita IVA internazionale",
    "Codice Fiscale",
    "Numero di telefono",
    "TELEFAX",
    "TELEX",
    "Indirizzo di posta elettronica",
    "CODNAD Codice identificativo della parte"};
// Indexed by message number, like Mapping and Settings.grids: the three must keep one order.
const char* const kMappingCaptions[] = {"INVOIC   (Fatture)", "DESDV   (DdT)", "ORDERS   (Ordini)"};
// The mapping pages' names: the "Help" page shows the help of the message whose page is shown.
const char* const kMappingPageNames[] = {"TabSheet_INVOIC", "TabSheet_DESADV", "TabSheet_ORDERS"};
// The edit and save captions are shared by the sender page and the mapping pages; the type caption
// labels both combo boxes of the sender page.
const QString kEditCaption = QStringLiteral("Consenti Modifica dei dati");
const QString kSaveCaption = QStringLiteral("Salva Parametri");
const QString kTypeCaption = QStringLiteral("Qualificatore/tipo dell’identificativo EDI");

// The frame and the minimum height keep the field visible while its text is empty.
QLabel* ValueLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumHeight(24);
  return l;
}

}  // namespace edi_export_form

using namespace edi_export_form;

// Edits the state behind EdiExportForm(). The order in which the tabs are added is relied on by
// number in LoadControls: 0 export, 1 sender, 2 to 4 the messages, 5 help. A page put in between
// would shift those numbers. Everything is connected before LoadControls runs, which holds the
// handlers off through loading_.
TFormExpEDI::TFormExpEDI(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormExpEDI"));
  auto* layout = new QVBoxLayout(this);
  Label_Titolo = new QLabel(this);
  QFont bold = Label_Titolo->font();
  bold.setBold(true);
  Label_Titolo->setFont(bold);
  layout->addWidget(Label_Titolo);
  PageControl1 = new QTabWidget(this);
  PageControl1->addTab(buildExportPage(), QStringLiteral("Creazione file EDI "));
  PageControl1->addTab(buildSenderPage(), QStringLiteral("Dati Mittente"));
  for (int m = 0; m < kEdiMessageCount; ++m) {
    Mapping[m] = buildMappingPage(m);
    PageControl1->addTab(Mapping[m].page, QString::fromUtf8(kMappingCaptions[m]));
  }
  PageControl1->addTab(buildHelpPage(), QStringLiteral("Help"));
  layout->addWidget(PageControl1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button_Esporta = new QPushButton(QStringLiteral("Esporta"), this);
  Button_Annulla = new QPushButton(QStringLiteral("Annulla"), this);
  buttons->addWidget(Button_Esporta);
  buttons->addWidget(Button_Annulla);
  layout->addLayout(buttons);
  connect(Button_Esporta, &QPushButton::clicked, this, [this] { Button_EsportaClick(); });
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { PageChanged(i); });
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  LoadControls();
  core::InvioPressesNothing(*this);
}

QWidget* TFormExpEDI::buildExportPage() {
  TabSheet_Exp = new QWidget(this);
  auto* form = new QVBoxLayout(TabSheet_Exp);
  Label_Numero = ValueLabel(TabSheet_Exp);
  Label_Data = ValueLabel(TabSheet_Exp);
  Label_Intestato = ValueLabel(TabSheet_Exp);
  Label_DestMerce = ValueLabel(TabSheet_Exp);
  Label_NomeFile = ValueLabel(TabSheet_Exp);
  Label_Cartella = ValueLabel(TabSheet_Exp);
  // Pairs each caption with its label, so the order on the page is the order of this table.
  const std::pair<const char*, QLabel*> rows[] = {{"Numero", Label_Numero},
                                                  {"del", Label_Data},
                                                  {"Intestato a ", Label_Intestato},
                                                  {"Dest. Merce", Label_DestMerce},
                                                  {"Verrà creato il seguente file EDI ", Label_NomeFile},
                                                  {"nella cartella", Label_Cartella}};
  for (const auto& [caption, value] : rows) {
    form->addWidget(new QLabel(QString::fromUtf8(caption), TabSheet_Exp));
    form->addWidget(value);
    form->addSpacing(8);
    form->addStretch(1);  // the rows share the page's height, as tall as the sender's page
  }
  return TabSheet_Exp;
}

QWidget* TFormExpEDI::buildSenderPage() {
  TabSheet_Mitt = new QWidget(this);
  auto* outer = new QVBoxLayout(TabSheet_Mitt);
  auto* top = new QHBoxLayout;
  CheckBox_ModMitt = new QCheckBox(kEditCaption, TabSheet_Mitt);
  Button_SalvaMitt = new QPushButton(kSaveCaption, TabSheet_Mitt);
  top->addWidget(CheckBox_ModMitt);
  top->addStretch(1);
  top->addWidget(Button_SalvaMitt);
  outer->addLayout(top);
  // Holds only the fields to be locked. The edit box and the save button stay outside it, so the
  // edit box can still be clicked while the fields are disabled.
  GroupBox_Mitt = new QWidget(TabSheet_Mitt);
  auto* grid = new QGridLayout(GroupBox_Mitt);
  grid->setVerticalSpacing(2);
  // The position of an item is what the state keeps as identifierType, so the order of the texts
  // matters.
  ComboBox_Edi_Mitt_2 = new QComboBox(GroupBox_Mitt);
  ComboBox_Edi_Mitt_2->addItems({QStringLiteral("ZZ  = se Partita IVA"), QStringLiteral("EN  = se Cod. EAN/UC"),
                                 QStringLiteral("14  = se Cod. EAN/UC")});
  grid->addWidget(new QLabel(kTypeCaption, GroupBox_Mitt), 0, 0, 1, 1);
  grid->addWidget(ComboBox_Edi_Mitt_2, 0, 1, 1, 2);
  for (int i = 0; i < kSenderTextCount; ++i) {
    auto* edit = new QLineEdit(GroupBox_Mitt);
    // textEdited fires only on the user's typing, so the setText inside does not call this again.
    // setText moves the cursor to the end; the saved position lets typing go on in the middle of a
    // text.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
      const int at = edit->cursorPosition();
      edit->setText(t.toUpper());
      edit->setCursorPosition(at);
    });
    SenderEdits << edit;
    // The identifier and the party code take a whole row; the others three to a row.
    const bool wide = i == kSenderIdentifier || i == kSenderPartyCode;
    // Each logical row takes two grid rows, the caption at row * 2 - 1 and the edit at row * 2.
    // For i = 4, row is 2 + 3 / 3 = 3 and column 0: caption in grid row 5, edit in 6. For i = 17,
    // row is 7 and column 1: grid rows 13 and 14. The party code's row 8 takes 15 and 16.
    const int row = i == kSenderIdentifier ? 1 : i == kSenderPartyCode ? 8 : 2 + (i - 1) / 3;
    const int column = wide ? 0 : (i - 1) % 3;
    grid->addWidget(new QLabel(QString::fromUtf8(kSenderCaptions[i]), GroupBox_Mitt), row * 2 - 1, column, 1,
                    wide ? 3 : 1);
    grid->addWidget(edit, row * 2, column, 1, wide ? 3 : 1);
  }
  ComboBox_Edi_CodNad = new QComboBox(GroupBox_Mitt);
  ComboBox_Edi_CodNad->addItems({QStringLiteral("14 = Codice EAN/UCC"), QStringLiteral("VA = Partita IVA"),
                                 QStringLiteral("91 = Codice assegnato dal venditore"),
                                 QStringLiteral("92 = Codice assegnato dal compratore"),
                                 QStringLiteral("ZZ = Codice definito di comune accordo")});
  // Grid row 17 is the first one below the party code, whose edit is in row 16.
  grid->addWidget(new QLabel(kTypeCaption, GroupBox_Mitt), 17, 0, 1, 1);
  grid->addWidget(ComboBox_Edi_CodNad, 17, 1, 1, 2);
  outer->addWidget(GroupBox_Mitt, 1);
  // The box is also set by LoadControls, and loading_ keeps that from being taken for the user's
  // choice.
  connect(CheckBox_ModMitt, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    EdiExportForm().SenderEditAllowed = on;
    ShowEditing();
  });
  connect(Button_SalvaMitt, &QPushButton::clicked, this, [this] { Button_SalvaParClick(); });
  return TabSheet_Mitt;
}

// The page is returned by value and p ends with this call, so the connections capture the message
// number and the grid pointer, never p itself.
TFormExpEDI::MappingPage TFormExpEDI::buildMappingPage(int message) {
  MappingPage p;
  p.page = new QWidget(this);
  p.page->setObjectName(QLatin1String(kMappingPageNames[message]));
  auto* outer = new QVBoxLayout(p.page);
  auto* top = new QHBoxLayout;
  p.allowEdit = new QCheckBox(kEditCaption, p.page);
  p.save = new QPushButton(kSaveCaption, p.page);
  p.restore = new QPushButton(QStringLiteral("Ripristina Parametri"), p.page);
  top->addWidget(p.allowEdit);
  top->addStretch(1);
  top->addWidget(p.restore);
  top->addWidget(p.save);
  outer->addLayout(top);
  p.grid = core::NewGrid({.readOnly = false, .titlesShown = false, .stretchLast = true}, p.page);
  p.grid->setColumnCount(3);
  outer->addWidget(p.grid, 1);
  // One flag serves all the messages; ShowEditing applies it to every mapping page.
  connect(p.allowEdit, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    EdiExportForm().MappingEditAllowed = on;
    ShowEditing();
  });
  connect(p.save, &QPushButton::clicked, this, [this] { Button_SalvaParClick(); });
  connect(p.restore, &QPushButton::clicked, this, [this] { Button_RipristinaClick(); });
  // A typed number's check (its box among them) runs once the cell's editor is closed.
  connect(p.grid, &QTableWidget::cellChanged, this, [this, message, grid = p.grid](int r, int c) {
    // Row and column are captured by value because the check may run after this handler has
    // returned.
    core::RunAfterCellCommit(*grid, [this, message, r, c] { GridCellEdited(message, r, c); });
  });
  // Enter in a typed cell leaves the cursor on it, as Qt's own does, once the cell is written and
  // its rules have run; Enter on the grid stays Qt's.
  core::InstallCellCommit(*p.grid, core::EnterStaysOnCell);
  return p;
}

QWidget* TFormExpEDI::buildHelpPage() {
  TabSheet_Help = new QWidget(this);
  auto* l = new QVBoxLayout(TabSheet_Help);
  RichEdit_Help = new QPlainTextEdit(TabSheet_Help);
  RichEdit_Help->setReadOnly(true);
  // Mouse events of a scrolling text widget arrive at its viewport, so the filter for the double
  // click is set there and not on the widget.
  RichEdit_Help->viewport()->installEventFilter(this);
  l->addWidget(RichEdit_Help);
  return TabSheet_Help;
}

// Shows one message's mapping from the state, replacing the grid's items; setItem deletes the item
// a cell held before.
void TFormExpEDI::LoadGrid(int message) {
  const EdiMappingGrid& g = EdiExportForm().Settings.grids[message];
  QTableWidget* t = Mapping[message].grid;
  // Keeps the flag's earlier value, because LoadControls calls this with loading_ already on.
  // Simply clearing it at the end would let the handlers run during the rest of that load.
  const bool wasLoading = loading_;
  loading_ = true;
  t->setRowCount(int(g.size()));
  for (int r = 0; r < g.size(); ++r) {
    const QString texts[3] = {g[r].title, g[r].number, g[r].label};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      // Only column 1, the number, can be typed in; the title and the label are read-only.
      if (c != 1) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      t->setItem(r, c, item);
    }
  }
  t->resizeColumnsToContents();
  loading_ = wasLoading;
}

// Locks by two flags, one for the sender and one for the mappings. A locked page still shows its
// values, but disabled and without its save and restore buttons.
void TFormExpEDI::ShowEditing() {
  const EdiExportFormState& w = EdiExportForm();
  GroupBox_Mitt->setEnabled(w.SenderEditAllowed);
  Button_SalvaMitt->setVisible(w.SenderEditAllowed);
  for (MappingPage& p : Mapping) {
    p.grid->setEnabled(w.MappingEditAllowed);
    p.save->setVisible(w.MappingEditAllowed);
    p.restore->setVisible(w.MappingEditAllowed);
  }
}

void TFormExpEDI::LoadControls() {
  const EdiExportFormState& w = EdiExportForm();
  // On until the last line: the setters below fire toggled, cellChanged and currentChanged, whose
  // handlers would otherwise write to the state or change the help text while it is being shown.
  loading_ = true;
  setWindowTitle(w.Caption);
  Label_Titolo->setText(w.TopLabel);
  Button_Annulla->setText(w.SecondButton);
  Button_Esporta->setVisible(w.ExportShown);
  PageControl1->setTabVisible(0, w.ExportShown);
  // Only the tab of the current message is visible. With Message 1, tab 3 is shown while tabs 2
  // and 4 are hidden.
  for (int m = 0; m < kEdiMessageCount; ++m) PageControl1->setTabVisible(2 + m, m == w.Message);
  Label_Numero->setText(w.NumberText);
  Label_Data->setText(w.DateText);
  Label_Intestato->setText(w.PartyName);
  Label_DestMerce->setText(w.Destination);
  Label_NomeFile->setText(w.FileName);
  Label_Cartella->setText(w.Folder);
  const EdiSenderData& s = w.Settings.sender;
  ComboBox_Edi_Mitt_2->setCurrentIndex(s.identifierType);
  for (int i = 0; i < kSenderTextCount; ++i) SenderEdits[i]->setText(s.texts.value(i));
  ComboBox_Edi_CodNad->setCurrentIndex(s.partyCodeType);
  CheckBox_ModMitt->setChecked(w.SenderEditAllowed);
  CheckBox_ModMitt->setEnabled(w.ChangeAllowed);
  for (int m = 0; m < kEdiMessageCount; ++m) {
    Mapping[m].allowEdit->setChecked(w.MappingEditAllowed);
    Mapping[m].allowEdit->setEnabled(w.ChangeAllowed);
    LoadGrid(m);
  }
  RichEdit_Help->setPlainText(w.HelpText);
  // Called here because the toggled handlers, which would do it, return early while loading.
  ShowEditing();
  // The state names a kind of page and this turns it into a tab number: a mapping page with
  // Message 2 is tab 4, and a page that is none of the three is the help, tab 5.
  const int page = w.Page == kEdiPageExport    ? 0
                   : w.Page == kEdiPageSender  ? 1
                   : w.Page == kEdiPageMapping ? 2 + w.Message
                                               : 5;
  PageControl1->setCurrentIndex(page);
  loading_ = false;
}

// Takes back only the sender's data. The mapping numbers are written at each cell edit and the
// edit flags at each toggle, so they are already in the state.
void TFormExpEDI::StoreControls() {
  EdiExportFormState& w = EdiExportForm();
  EdiSenderData& s = w.Settings.sender;
  s.identifierType = ComboBox_Edi_Mitt_2->currentIndex();
  for (int i = 0; i < kSenderTextCount; ++i) s.texts[i] = SenderEdits[i]->text();
  s.partyCodeType = ComboBox_Edi_CodNad->currentIndex();
}

// Confirmed, set before closing, is how the state tells an export from a cancel: "Annulla" closes
// without touching it.
void TFormExpEDI::Button_EsportaClick() {
  StoreControls();
  EdiExportForm().Confirmed = true;
  accept();
}

// The sender page and the mapping pages share this handler. The typed sender data is stored first,
// since SaveEdiFormParameters takes no arguments and has only the state to work from. After a
// successful save the window closes only in SenderOnly mode, through reject, so Confirmed is not
// set.
void TFormExpEDI::Button_SalvaParClick() {
  StoreControls();
  // A file that could not be written keeps the window open with what was typed.
  if (SaveEdiFormParameters() && EdiExportForm().Mode == EdiFormMode::SenderOnly) reject();
}

// Reloads only the current message's grid, the one mapping whose tab is visible.
void TFormExpEDI::Button_RipristinaClick() {
  RestoreEdiFormMapping();
  LoadGrid(EdiExportForm().Message);
}

// Takes a typed number into the state, lets RefreshEdiFormMapping work on it and shows the grid
// again. Changes made by a load, and those outside the number column, are ignored.
void TFormExpEDI::GridCellEdited(int message, int row, int column) {
  if (loading_ || column != 1) return;
  EdiExportFormState& w = EdiExportForm();
  EdiMappingGrid& g = w.Settings.grids[message];
  // The row comes from the grid and may not match the state's list, so it is checked before being
  // used as an index.
  if (row < 0 || row >= g.size()) return;
  g[row].number = Mapping[message].grid->item(row, 1)->text();
  // RefreshEdiFormMapping takes no message, so the edited one is made current for the call and the
  // former put back after it.
  const int kept = w.Message;
  w.Message = message;
  RefreshEdiFormMapping();
  w.Message = kept;
  // Reloads the whole grid, because the refresh may have changed what its rows show.
  LoadGrid(message);
}

// Acts only on the help tab, found by its widget and not by a number. The help text is renewed in
// the state first and then copied into the control.
void TFormExpEDI::PageChanged(int index) {
  if (loading_ || index != PageControl1->indexOf(TabSheet_Help)) return;
  ShowEdiHelpPage();
  RichEdit_Help->setPlainText(EdiExportForm().HelpText);
}

// A double click on the help text opens the help page and shows the state's text again. Returning
// true stops the event, so the editor does not also select a word; other events go on to QDialog.
bool TFormExpEDI::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RichEdit_Help->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    OpenEdiHelpPage();
    RichEdit_Help->setPlainText(EdiExportForm().HelpText);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Each call shows a new modal window. Its exec result is dropped, so the outcome is left in
// EdiExportForm().
void InstallEdiExportForm() {
  InstallEdiExportWindow([] {
    TFormExpEDI form;
    form.exec();
  });
}

}  // namespace exchange
