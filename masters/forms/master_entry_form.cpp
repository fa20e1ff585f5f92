// The master-record form's widgets; what a save does is in masters/master_entry.cpp.
#include "masters/forms/master_entry_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_cells.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_utilities.h"
#include "core/rich_text.h"
#include "core/tables_document.h"
#include "core/ui_port.h"
#include "core/window_colours.h"
#include "masters/forms/row_table_button.h"
#include "masters/master_cell_checks.h"
#include "masters/master_entry.h"
#include "masters/master_entry_colours.h"
#include "masters/master_entry_options.h"
#include "masters/master_entry_tools.h"
#include "masters/master_entry_variants.h"
#include "masters/master_photo.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace masters {

namespace {

// The value cell shows the value's table comment after it; editing sees the value alone.
constexpr int kCommentRole = Qt::UserRole + 1;
// Draws and edits the field grids. The table comment lives in its own item role and is added only
// to the drawn text, so item->text(), which the save reads, holds the value alone.
class FieldGridPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Told the text of the value being typed, key by key.
  std::function<void(const QString&)> typed;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // textEdited fires for what the user types and not for text set by code. The function is
    // copied into the connection when the editor opens, so typed must be set before that; a grid
    // that leaves it empty simply gets no calls. The connection ends with its editor.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && typed)
      connect(line, &QLineEdit::textEdited, line, typed);
    return editor;
  }
  // A date field's value takes the date typed exactly (a value with "+" copies another field's).
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // parent() is the grid, because NewFieldGrid creates the delegate with the grid as its parent.
    // A false result means the cell was not handled as a typed date and is written the ordinary
    // way.
    if (!core::SetTypedDateCellData(parent(), editor, model, index))
      QStyledItemDelegate::setModelData(editor, model, index);
  }

 protected:
  // A value "RM" with the comment "Roma" is drawn as "RM    ---> Roma". The option is a copy made
  // for drawing, so the item does not change.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString comment = index.data(kCommentRole).toString();
    if (!comment.isEmpty()) option->text += QStringLiteral("    ---> ") + comment;
  }
};

// The main grid and the five page grids are all made here, so a row copied from the first to a
// page looks the same there. The grid owns its delegate, and the constructor's cast to
// FieldGridPainter relies on this delegate being set.
QTableWidget* NewFieldGrid(QWidget* parent) {
  QTableWidget* grid =
      core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Campo"), QStringLiteral("Valore")},
                     .readOnly = false,
                     .stretchLast = true,
                     .styled = true,
                     // Enter and Tab check the cell left: Tab goes through the values.
                     .tab = core::GridTab::NextCell},
                    parent);
  // The rows take their colours from their items (number, name, value and the field's colour).
  grid->setItemDelegate(new FieldGridPainter(grid));
  return grid;
}

// The colours of a row's three cells.
void ColourRow(QTableWidget& grid, int row, int fieldColour) {
  const QColor numberBack = core::ColourFromWindows(0xF5F1F1);
  const QColor nameBack = core::ColourFromWindows(core::GridUtilities().GridHeaderColor).lighter(106);
  for (int c = 0; c < 3; ++c) {
    QTableWidgetItem* item = grid.item(row, c);
    if (item == nullptr) continue;
    if (c == 0) item->setBackground(numberBack);
    if (c == 1) item->setBackground(nameBack);
    // The field's colour goes to the name and the value, not to the number. A colour of 0 or less
    // means none is set, and the text keeps its default colour.
    if (c > 0 && fieldColour > 0) item->setForeground(core::ColourFromWindows(fieldColour));
  }
}

// The index in both arrays is the numeric value of HelpPanelKind, which is also the radio button's
// id. A new kind or a change in their order has to be made in the enum and in both arrays
// together.
constexpr const char* kPanelCaptions[4] = {"dato", "help", "info", "note"};
constexpr const char* kPanelTabs[4] = {"Dato", "Help", "Info", "Note"};

}  // namespace

// Builds the widgets once and puts no record in them; Prepare fills them for each use of the
// window. The widgets are created before the connections, whose handlers read them.
TFormInser::TFormInser() {
  setObjectName(QStringLiteral("FormInser"));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  Label_Pos = new QLabel(this);
  layout->addWidget(Label_Pos);
  Splitter1 = new QSplitter(this);
  layout->addWidget(Splitter1, 1);
  PageControl1 = new QTabWidget(Splitter1);
  Splitter1->addWidget(PageControl1);

  StringGrid1 = NewFieldGrid(this);
  PageControl1->addTab(StringGrid1, QStringLiteral("Anagrafica"));
  // Pages are numbered from 1 to 5, as the archive numbers its page names and row lists. Their
  // grids are read-only and stay hidden until fillPages puts the needed ones into tabs.
  for (int i = 1; i <= 5; ++i) {
    StringGrid_pg[i] = NewFieldGrid(this);
    StringGrid_pg[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_pg[i]->hide();
  }

  auto* parameters = new QWidget;
  auto* grid = new QGridLayout(parameters);
  CheckBox_SegnSalv = new QCheckBox(QStringLiteral("Segnala salvataggio"));
  CheckBox_Azzera = new QCheckBox(QStringLiteral("Azzera dopo l'inserimento"));
  CheckBox_InsSucc = new QCheckBox(QStringLiteral("Inserisci in successione"));
  CheckBox_AzzQta = new QCheckBox(QStringLiteral("Azzera i campi Q.tà nella copia"));
  CheckBox_DoppioClic = new QCheckBox(QStringLiteral("Richiamare le tabelle con il doppio clic"));
  CheckBox_Controllo = new QCheckBox(QStringLiteral("Attiva il controllo dei campi"));
  CheckBox_VisFoto = new QCheckBox(QStringLiteral("Visualizza la Foto"));
  CheckBox_InsN = new QCheckBox(QStringLiteral("Inserisci"));
  SpinEdit_InsN = new QSpinBox;
  SpinEdit_InsN->setRange(1, 9999);
  CheckBox_CodAut = new QCheckBox(QStringLiteral("Utilizza il codice"));
  SpinEdit_CodAut = new QSpinBox;
  // A QSpinBox brings a value outside its range to the nearest end, so a start code above 99999999
  // set by Prepare would show as 99999999.
  SpinEdit_CodAut->setRange(0, 99999999);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_CodAut, SpinEdit_CodAut})
    w->setToolTip(
        QStringLiteral("Inserendo un codice diverso da zero viene utilizzato questo come codice "
                       "articolo e incrementato ad ogni inserimento"));
  CheckBox_Cod = new QCheckBox(QStringLiteral("Codice"));
  CheckBox_Bar = new QCheckBox(QStringLiteral("C. a barre"));
  int line = 0;
  for (QCheckBox* box : {CheckBox_SegnSalv, CheckBox_Azzera, CheckBox_InsSucc, CheckBox_AzzQta, CheckBox_DoppioClic,
                         CheckBox_Controllo, CheckBox_VisFoto})
    grid->addWidget(box, line++, 0, 1, 3);
  grid->addWidget(CheckBox_InsN, line, 0);
  grid->addWidget(SpinEdit_InsN, line, 1);
  Label_InsN = new QLabel;
  grid->addWidget(Label_InsN, line++, 2);
  grid->addWidget(CheckBox_CodAut, line, 0);
  grid->addWidget(SpinEdit_CodAut, line++, 1);
  Label_Aggiungi = new QLabel;
  grid->addWidget(Label_Aggiungi, line, 0);
  grid->addWidget(CheckBox_Cod, line, 1);
  grid->addWidget(CheckBox_Bar, line++, 2);
  grid->setRowStretch(line, 1);
  grid->setColumnStretch(3, 1);
  PageControl1->addTab(parameters, QStringLiteral("Parametri"));

  Panel_Right = new QWidget(Splitter1);
  Splitter1->addWidget(Panel_Right);
  Panel_Right->setMinimumWidth(kMinRightPanel);
  auto* right = new QVBoxLayout(Panel_Right);
  right->setContentsMargins(4, 0, 0, 0);
  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(QStringLiteral("Visualizza:"), Panel_Right));
  RadioGroup_Vis = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    Radio_Vis[i] = new QRadioButton(QString::fromLatin1(kPanelCaptions[i]), Panel_Right);
    // The explicit id ties each button to its HelpPanelKind. Without it Qt would assign negative
    // ids, and panelKind would fall back to the help page for each of them.
    RadioGroup_Vis->addButton(Radio_Vis[i], i);
    choices->addWidget(Radio_Vis[i]);
  }
  choices->addStretch(1);
  right->addLayout(choices);
  Label_Help = new QLabel(Panel_Right);
  Label_Help->setWordWrap(true);
  right->addWidget(Label_Help);
  RichEdit_Help = new QTextEdit(Panel_Right);
  RichEdit_Help->setReadOnly(true);
  right->addWidget(RichEdit_Help, 1);
  Label_Lung = new QLabel(Panel_Right);
  Label_Lung->setAutoFillBackground(true);
  right->addWidget(Label_Lung);
  Label_Tab = new QLabel(Panel_Right);
  Label_Tab->setWordWrap(true);
  right->addWidget(Label_Tab);
  CheckBox_Commenti = new QCheckBox(QStringLiteral("Visualizza i commenti"), Panel_Right);
  right->addWidget(CheckBox_Commenti);
  Splitter1->setStretchFactor(0, 1);

  auto* buttons = new QHBoxLayout;
  CheckBox_CancTutti = new QCheckBox(QStringLiteral("cancella tutti"), this);
  buttons->addWidget(CheckBox_CancTutti);
  CheckBox_Proteggi = new QCheckBox(QStringLiteral("Proteggi (disattiva il tasto Salva)"), this);
  buttons->addWidget(CheckBox_Proteggi);
  buttons->addStretch(1);
  BitBtn_ColoreArticolo = new QPushButton(QStringLiteral("Colore articolo"), this);
  BitBtn_ColoreArticolo->setAutoFillBackground(true);
  BitBtn_Gruppi = new QPushButton(QStringLiteral("Gruppi di Ric."), this);
  BitBtn_EC = new QPushButton(QStringLiteral("E/C"), this);
  for (QPushButton* b : {BitBtn_ColoreArticolo, BitBtn_Gruppi, BitBtn_EC}) buttons->addWidget(b);
  BitBtn_Varianti = new QPushButton(this);
  BitBtn_NuovoLotto = new QPushButton(QStringLiteral("Duplica x Nuovo Lotto"), this);
  BitBtn_SalvaCont = new QPushButton(QStringLiteral("Salva e continua"), this);
  BitBtn_Duplica = new QPushButton(QStringLiteral("Duplica"), this);
  BitBtn_Salva = new QPushButton(QStringLiteral("&Salva"), this);
  BitBtn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  for (QPushButton* b :
       {BitBtn_Varianti, BitBtn_NuovoLotto, BitBtn_SalvaCont, BitBtn_Duplica, BitBtn_Salva, BitBtn_Chiudi})
    buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(BitBtn_Salva, &QPushButton::clicked, this, &TFormInser::BitBtn_SalvaClick);
  connect(BitBtn_SalvaCont, &QPushButton::clicked, this, &TFormInser::BitBtn_SalvaContClick);
  connect(BitBtn_NuovoLotto, &QPushButton::clicked, this, &TFormInser::BitBtn_NuovoLottoClick);
  connect(BitBtn_Varianti, &QPushButton::clicked, this, &TFormInser::BitBtn_VariantiClick);
  VariantsKey = new QShortcut(QKeySequence(Qt::Key_F4), this);
  VariantsKey->setEnabled(false);
  connect(VariantsKey, &QShortcut::activated, BitBtn_Varianti, &QPushButton::click);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &TFormInser::reject);
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Values written by the program also raise cellChanged, and filling_ keeps them from counting
    // as typed. Without the test, setValueCell would mark the record modified and call this
    // handler again.
    if (filling_ || column != 2 || row < 0 || row >= fields_.size()) return;
    MasterRecords().Modified = true;
    core::RunAfterCellCommit(*StringGrid1, [this, row] {
      // A field not to be entered loses what was typed at once.
      SetMasterFieldValue(fields_[row], StringGrid1->item(row, 2)->text());
      if (!CheckFieldNotToInsert(fields_[row])) setValueCell(row, QString());
      refreshLengthLabel();
    });
  });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (filling_) return;
    // The old row must be left before enteredText_ is replaced: leaveRow compares the old row's
    // cell with the text it had on entry. In the other order it would compare it with the new
    // row's value and see changes that were not made. A move between columns of one row does not
    // count as leaving it.
    if (previousRow >= 0 && previousRow != row) leaveRow(previousRow, true);
    enteredText_ = row >= 0 && row < fields_.size() ? MasterFieldValue(fields_[row]).trimmed() : QString();
    refreshPanel();
    placeTableButton();
  });
  // Enter, on a cell typed into (written, its editor closed) or not, moves on to the next row,
  // Ctrl+Enter back to the one before (the row left is checked); it goes no further: the window
  // would press one of its buttons.
  core::InstallCellCommit(*StringGrid1, [this](const QKeyEvent& key) {
    stepRow(key.modifiers().testFlag(Qt::ControlModifier) ? -1 : 1);
    return true;
  });
  // During typing the item still holds the old value, so the length comes from the editor's text.
  // The table button stays hidden until placeTableButton runs again.
  static_cast<FieldGridPainter*>(StringGrid1->itemDelegate())->typed = [this](const QString& text) {
    showLength(text, true);
    SpeedButton_Tab->hide();
  };
  Action_Tabella = new QAction(QStringLiteral("Tabella Associata al campo"), this);
  Action_Tabella->setShortcut(Qt::Key_F8);
  addAction(Action_Tabella);
  connect(Action_Tabella, &QAction::triggered, this, [this] { TabellaClick(TableCall::Command); });
  SpeedButton_Tab = new RowTableButton(StringGrid1);
  connect(SpeedButton_Tab, &QToolButton::clicked, this, [this] { TabellaClick(TableCall::Command); });
  Action_TabellaPrivata = new QAction(QStringLiteral("Tabella Privata Ass. al campo"), this);
  Action_TabellaPrivata->setShortcut(Qt::CTRL | Qt::Key_F8);
  addAction(Action_TabellaPrivata);
  connect(Action_TabellaPrivata, &QAction::triggered, this, [this] { TabellaClick(TableCall::Private); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
    if (CheckBox_DoppioClic->isChecked()) TabellaClick(TableCall::DoubleClick);
  });
  connect(CheckBox_DoppioClic, &QCheckBox::toggled, this, &TFormInser::setDoubleClickRole);
  connect(RadioGroup_Vis, &QButtonGroup::idClicked, this, [this] { refreshPanel(); });
  // The cell checks read the option: cleared or ticked, it holds from the next cell left.
  connect(CheckBox_Controllo, &QCheckBox::toggled, this, [this](bool on) {
    // Prepare sets this tick from the same option, so nothing needs writing back while it fills
    // the window.
    if (!filling_) MasterRecords().CheckFieldsOption = on;
  });
  // The option may be written even while Prepare fills the window, since it then receives its own
  // value. Only the redraw is skipped, because Prepare calls showValues itself once the rows
  // exist.
  connect(CheckBox_Commenti, &QCheckBox::toggled, this, [this](bool on) {
    MasterRecords().ShowCommentsOption = on;
    if (!filling_) showValues();
  });
  // fillPages removes and inserts tabs, which can change the current one. The visibility is then
  // worked out once, at the end of Prepare.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (!filling_) updateVisibility();
  });
  for (QCheckBox* box : {CheckBox_InsSucc, CheckBox_Azzera, CheckBox_InsN, CheckBox_CodAut})
    connect(box, &QCheckBox::toggled, this, &TFormInser::updateVisibility);
  connect(SpinEdit_InsN, &QSpinBox::valueChanged, this, &TFormInser::updateVisibility);
  // This must come before the width calculation below, which uses PageControl_Right.
  buildTools();
  // The right side is never narrower than the help page's rows need ("Visualizza:" and its four
  // choices) in its frame of pages; the photo page's buttons may share their room.
  Panel_Right->setMinimumWidth(std::max(kMinRightPanel, right->minimumSize().width()));
  // A QTabWidget holds its pages in an inner QStackedWidget, so the difference between their
  // minimum widths is the frame around a page: 260 against 252 gives 8. If no inner widget is
  // found the frame counts as 0.
  const auto* pages = PageControl_Right->findChild<QStackedWidget*>();
  const int frame =
      pages == nullptr ? 0 : PageControl_Right->minimumSizeHint().width() - pages->minimumSizeHint().width();
  PageControl_Right->setMinimumWidth(std::max(kMinRightPanel, Panel_Right->minimumWidth() + frame));
  InstallMasterEntryDialog(this);
  core::InvioPressesNothing(*this);
}

// The installed pointer would otherwise outlive the window. It is cleared only if it still points
// here, so a window installed later stays in use.
TFormInser::~TFormInser() {
  if (InstalledMasterEntryDialog() == this) InstallMasterEntryDialog(nullptr);
}

// Fills the window from the shared record state, when it opens and again when a save leaves it
// open. The archive must be set, as it is used without a test. fields_ and the main rows come
// first because fillPages and showValues build the pages from them. filling_ holds back the signal
// handlers until the end, so the calls after it is cleared do the work they skipped.
void TFormInser::Prepare() {
  const MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  filling_ = true;
  setWindowTitle(f.FormCaption);
  // The window and its search box take the program's window colour.
  const quint32 windowColour = core::CurrentWindowColours().window;
  core::PaintBackground(*this, windowColour);
  QPalette findPalette = ComboBox_Trova->palette();
  findPalette.setColor(QPalette::Base, core::QtWindowColour(windowColour, *ComboBox_Trova));
  ComboBox_Trova->setPalette(findPalette);
  // An insertion shows the position the new element will take: with 41 elements in the archive,
  // "Ins.pos. 42". In the other modes the label counts the chosen elements still to come, and it
  // is hidden when there are none.
  Label_Pos->setText(f.Mode == MasterFormMode::Insert
                         ? QStringLiteral("Ins.pos. ") + QString::number(storage::ElementCount(a) + 1)
                         : QString());
  const int remaining = f.Mode == MasterFormMode::Insert ? 0 : RemainingSelectedElements();
  if (remaining > 0) Label_Pos->setText(QStringLiteral("Restano ") + QString::number(remaining));
  Label_Pos->setHidden(Label_Pos->text().isEmpty());
  // In view mode Ok only goes on to the next chosen element.
  BitBtn_Salva->setHidden(f.Mode == MasterFormMode::View && remaining == 0);
  BitBtn_Salva->setEnabled(true);
  CheckBox_Proteggi->setChecked(false);
  CheckBox_Proteggi->setHidden(f.Mode != MasterFormMode::Modify);
  BitBtn_Chiudi->setEnabled(true);
  Action_Esci->setEnabled(true);
  CheckBox_CancTutti->setHidden(f.Mode != MasterFormMode::Delete);
  CheckBox_CancTutti->setChecked(false);
  fields_ = MasterGridFields(a);
  // The keys hold a field number and a value but no archive, so comments kept from another archive
  // could be shown for the wrong field.
  comments_.clear();
  const QList<int>& fields = fields_;
  StringGrid1->setRowCount(int(fields.size()));
  const bool canEdit = editable();
  for (int r = 0; r < fields.size(); ++r) {
    const int n = fields[r];
    const storage::INF_CAMPI& d = a->DatiCampi[n];
    // The " #" is more than a sign for the user: placeTableButton looks for it in the cell to
    // decide whether the row has a table. A change to this text has to be made there and in
    // TabellaClick too.
    const QString number = QString::number(r + 1) + (d.EsisteTabOk ? QStringLiteral(" #") : QString());
    const QString name =
        (IsDuplicateKeyField(a, n) ? QStringLiteral("* ") : QString()) + storage::GetFieldName(a, n).trimmed();
    const QString cells[3] = {number, name, MasterFieldValue(n).trimmed()};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // input() finds the field through this number on the value cell, not through the row's
      // position.
      item->setData(Qt::UserRole, n);
      if (c < 2 || !canEdit) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c == 2 && d.NUMOK == 2)
        item->setData(core::kTypedDateCellRole, core::TypedDateCellMark(core::EmptyTypedDate::StaysEmpty, true));
      StringGrid1->setItem(r, c, item);
    }
    ColourRow(*StringGrid1, r, d.Colore);
  }
  CheckBox_SegnSalv->setChecked(f.SignalSaveOption);
  CheckBox_Azzera->setChecked(f.ClearAfterInsertOption);
  CheckBox_InsSucc->setChecked(f.InsertInSuccession);
  CheckBox_AzzQta->setChecked(f.ClearQuantitiesOnCopy);
  CheckBox_DoppioClic->setChecked(f.TablesOnDoubleClickOption);
  // setChecked raises toggled only when the tick changes. The call here sets the edit triggers
  // also when the box already had the right state, as can happen on the first opening.
  setDoubleClickRole();
  CheckBox_Controllo->setChecked(f.CheckFieldsOption);
  CheckBox_Commenti->setChecked(f.ShowCommentsOption);
  CheckBox_Commenti->setHidden(!a->DAT.VisCommTabAnaOk);
  SpinEdit_CodAut->setValue(f.StartCode);
  const QString plural = storage::GetElementNamePlural(a);
  Label_InsN->setText(plural + QStringLiteral(" consecutivi"));
  const QString runHint = QStringLiteral("Indica se inserire automaticamente un numero specificato di ") + plural +
                          QStringLiteral(" consecutivi aggiornando solo il codice");
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_InsN, SpinEdit_InsN, Label_InsN}) w->setToolTip(runHint);
  const ConsecutiveNameCaptions names = ConsecutiveNameCaptionsFor(a);
  Label_Aggiungi->setText(names.label);
  Label_Aggiungi->setToolTip(names.labelHint);
  CheckBox_Cod->setToolTip(names.codeHint);
  CheckBox_Bar->setToolTip(names.barcodeHint);
  BitBtn_Salva->setText(f.Mode == MasterFormMode::View     ? QStringLiteral("Ok")
                        : f.Mode == MasterFormMode::Delete ? QStringLiteral("Cancella")
                                                           : QStringLiteral("&Salva"));
  BitBtn_Salva->setToolTip(f.Mode == MasterFormMode::View
                               ? QStringLiteral("Visualizza l'elemento successivo. Tasto rapido F2")
                           : f.Mode == MasterFormMode::Delete ? QStringLiteral("Cancella l'elemento visualizzato")
                                                              : QString());
  const QString variants = VariantsButtonCaption(a, f.Mode);
  BitBtn_Varianti->setText(variants);
  // F4 is "Note" elsewhere; while a new article is entered it presses the variants button, which
  // shows only then (the notes command is hidden then and takes no key).
  VariantsKey->setEnabled(!variants.isEmpty());
  BitBtn_Varianti->setHidden(variants.isEmpty());
  BitBtn_Varianti->setToolTip(QStringLiteral("Consente di inserire, in modo automatico, articoli con differenti \"") +
                              variants + QLatin1Char('"'));
  const MasterPanelChoice choice = InitialPanelChoice(a, f.Mode);
  // Checking a button from code does not raise idClicked, so the panel is filled by the
  // refreshPanel call at the end.
  Radio_Vis[int(choice.panel)]->setChecked(true);
  // While inserting there is no element yet to show information or notes of.
  for (HelpPanelKind k : {HelpPanelKind::Info, HelpPanelKind::Notes})
    Radio_Vis[int(k)]->setHidden(f.Mode == MasterFormMode::Insert);
  fillPages();
  showValues();
  StartMasterPhoto(a, f.Element);
  showPhoto();
  PageControl1->setCurrentIndex(0);
  StringGrid1->setCurrentCell(0, 2);
  // Set by hand because filling_ is still on and the current-cell handler returned without doing
  // it. An archive with no fields to show gives an empty text.
  enteredText_ = fields.isEmpty() ? QString() : MasterFieldValue(fields.first()).trimmed();
  filling_ = false;
  StringGrid1->resizeColumnToContents(0);
  StringGrid1->resizeColumnToContents(1);
  refreshPanel();
  updateVisibility();
}

// Takes out the pages left from the last use and inserts the ones this archive shows. removeTab
// does not delete the grid, so it can be inserted again. If only pages 2 and 4 are shown, they go
// to positions 1 and 2 and "Parametri" moves to 3. A page with no name is called "Pg2", "Pg4" and
// so on.
void TFormInser::fillPages() {
  storage::PArchivio a = MasterRecords().FormArchive;
  pages_ = MasterFieldPages(a, fields_);
  for (int i = 1; i <= 5; ++i) {
    const int index = PageControl1->indexOf(StringGrid_pg[i]);
    if (index >= 0) PageControl1->removeTab(index);
  }
  int at = 1;  // after "Anagrafica", before "Parametri"
  for (int i = 1; i <= 5; ++i) {
    if (!MasterPageShown(a, pages_, i)) continue;
    QString caption = a->DAT.NomiPagInsAnag[i].trimmed();
    if (caption.isEmpty()) caption = QStringLiteral("Pg") + QString::number(i);
    PageControl1->insertTab(at++, StringGrid_pg[i], caption);
  }
}

// Writes one value and its table comment without the cell counting as typed.
void TFormInser::setValueCell(int row, const QString& value) {
  QTableWidgetItem* item = StringGrid1->item(row, 2);
  if (item == nullptr) return;
  // The old state is put back at the end instead of false, because Prepare calls this through
  // showValues while it is itself filling and must stay so.
  const bool wasFilling = filling_;
  filling_ = true;
  storage::PArchivio a = MasterRecords().FormArchive;
  const int field = fields_[row];
  item->setText(value);
  QString comment;
  if (a->DAT.VisCommTabAnaOk && CheckBox_Commenti->isChecked() && a->DatiCampi[field].EsisteTabOk && !value.isEmpty()) {
    // Field 7 with value "A1" has the key "7|A1"; without the bar, field 1 with "23" and field 12
    // with "3" would share one. The lookup is kept because showValues rewrites each row whenever a
    // row is left, and the same values come back again and again.
    const QString key = QString::number(field) + QLatin1Char('|') + value;
    if (!comments_.contains(key)) comments_.insert(key, FieldTableComment(a, field, value));
    comment = comments_.value(key);
  }
  // Set even when empty, so that a comment belonging to the cell's former value disappears.
  item->setData(kCommentRole, comment);
  filling_ = wasFilling;
}

// Goes one way, from the stored values to the grids. Text in a cell that has not yet been stored
// is overwritten, so callers store the grid first. The pages are then rebuilt from the main grid.
void TFormInser::showValues() {
  for (int r = 0; r < fields_.size(); ++r) setValueCell(r, MasterFieldValue(fields_[r]).trimmed());
  for (int i = 1; i <= 5; ++i) {
    QTableWidget* page = StringGrid_pg[i];
    const QList<int>& rows = pages_.rows[i];
    page->setRowCount(int(rows.size()));
    for (int k = 0; k < rows.size(); ++k) {
      for (int c = 0; c < 3; ++c) {
        const QTableWidgetItem* source = StringGrid1->item(rows[k], c);
        // An item can belong to one table only, so the page gets a copy, which carries the text,
        // colours, flags and comment. pages_ holds row numbers of the main grid, not field
        // numbers.
        page->setItem(k, c, source != nullptr ? source->clone() : new QTableWidgetItem);
      }
    }
    page->resizeColumnToContents(0);
    page->resizeColumnToContents(1);
  }
  showColours();
}

void TFormInser::showColours() {
  storage::PArchivio a = MasterRecords().FormArchive;
  const int colour = MasterGridColour(a);
  for (QTableWidget* grid : std::initializer_list<QTableWidget*>{
           StringGrid1, StringGrid_pg[1], StringGrid_pg[2], StringGrid_pg[3], StringGrid_pg[4], StringGrid_pg[5]}) {
    QPalette p = grid->palette();
    // A colour of 0 or less puts the window's own background back. The same window serves several
    // archives, and the colour of the one before would otherwise remain.
    p.setColor(QPalette::Base, colour > 0 ? core::ColourFromWindows(colour) : palette().color(QPalette::Base));
    grid->setPalette(p);
  }
  const int article = MasterArticleColour(a);
  QPalette p = BitBtn_ColoreArticolo->palette();
  p.setColor(QPalette::Button, article > 0 ? core::ColourFromWindows(article) : palette().color(QPalette::Button));
  BitBtn_ColoreArticolo->setPalette(p);
}

// Works out which controls apply to the mode, the archive and the ticks. It also decides what a
// save does: input() takes some hidden boxes as unticked, so hiding one here switches its option
// off even if its tick remains. Without an archive there is nothing to decide.
void TFormInser::updateVisibility() {
  const MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return;
  CheckBox_InsSucc->setHidden(!(f.Mode == MasterFormMode::Insert && f.OfferInSuccession));
  const bool run = f.Mode == MasterFormMode::Insert && !CheckBox_InsSucc->isChecked() &&
                   !CheckBox_Azzera->isChecked() && (a->DAT.InserCodAutoOk || a->DAT.InsCodBarAutoOk);
  CheckBox_InsN->setHidden(!run);
  SpinEdit_InsN->setHidden(!run);
  Label_InsN->setHidden(!run);
  // The options of a run appear only when it is ticked and has more than one insertion: a count of
  // 3 shows them, a count of 1 does not. The start code number needs its own tick as well.
  const bool more = run && CheckBox_InsN->isChecked() && SpinEdit_InsN->value() > 1;
  CheckBox_CodAut->setHidden(!more);
  SpinEdit_CodAut->setHidden(!(more && CheckBox_CodAut->isChecked()));
  Label_Aggiungi->setHidden(!more);
  CheckBox_Cod->setHidden(!(more && a->DAT.InserCodAutoOk));
  CheckBox_Bar->setHidden(!(more && a->DAT.InsCodBarAutoOk));
  CheckBox_AzzQta->setHidden(!storage::IsArticleTypeArchive(a));
  // The page grids only show: the editing commands wait for the main page.
  const bool mainPage =
      std::find(StringGrid_pg.begin(), StringGrid_pg.end(), PageControl1->currentWidget()) == StringGrid_pg.end();
  // This state also governs TabellaClick and the row's table button, so it is set before
  // placeTableButton reads it. "Parametri" is not one of the page grids, and so counts as the main
  // page here.
  Action_Tabella->setEnabled(mainPage);
  Action_TabellaPrivata->setEnabled(mainPage);
  placeTableButton();
  Action_TabellaPrivata->setVisible(f.Mode == MasterFormMode::Modify || f.Mode == MasterFormMode::View);
  BitBtn_SalvaCont->setVisible(f.Mode == MasterFormMode::Modify);
  // "Salva e continua" follows the state of "Salva", so whatever disables that button must call
  // this method afterwards for both to agree.
  BitBtn_SalvaCont->setEnabled(mainPage && BitBtn_Salva->isEnabled());
  const bool batch = storage::IsArticleTypeArchive(a) && core::IsProductionEnabled() &&
                     (f.Mode == MasterFormMode::Insert || f.Mode == MasterFormMode::Modify);
  BitBtn_NuovoLotto->setVisible(batch);
  BitBtn_NuovoLotto->setToolTip(
      f.Mode == MasterFormMode::Insert
          ? QStringLiteral("Inserisce il lotto di produzione")
          : QStringLiteral("Crea un duplicato dell'articolo per un nuovo lotto di produzione"));
  updateTools();
}

// The move itself raises the current-cell signal, which checks the row being left. On the last of
// ten rows a step forward gives 10, which is out of range: the cursor stays and no row is left.
void TFormInser::stepRow(int step) {
  const int row = StringGrid1->currentRow() + step;
  if (row >= 0 && row < StringGrid1->rowCount()) StringGrid1->setCurrentCell(row, 2);
}

bool TFormInser::editable() const {
  const MasterFormMode mode = MasterRecords().Mode;
  return mode == MasterFormMode::Insert || mode == MasterFormMode::Modify;
}

void TFormInser::leaveCurrentRowToSave() {
  const int row = StringGrid1->currentRow();
  if (!editable() || row < 0 || row >= fields_.size()) return;
  // The button takes the focus from the grid: the row is left as the cursor leaves it, so a
  // locked field typed over goes back before anything is written.
  CheckFieldEditRules(fields_[row], enteredText_, false);
  // Validation may change this field or others, so showValues has to follow. The save reads the
  // grid again through input(), and old cells would overwrite the corrected values.
  ValidateFieldCell(row, fields_, {});
  showValues();
  // The corrected value becomes the new starting text, so if the window stays open the row does
  // not look changed when it is left later.
  enteredText_ = MasterFieldValue(fields_[row]).trimmed();
}

// Stores the cell, applies the edit rules and validates only a value that changed and that the
// rules let stand. The comparison ignores spaces at the ends, so adding one is not a change. All
// the rows are redrawn, since the rules can put a value back and the validation can fill other
// fields.
void TFormInser::leaveRow(int row, bool movingToAnotherRow) {
  if (!editable() || row < 0 || row >= fields_.size()) return;
  const QTableWidgetItem* item = StringGrid1->item(row, 2);
  if (item == nullptr) return;
  const int field = fields_[row];
  SetMasterFieldValue(field, item->text());
  const bool changed = item->text().trimmed() != enteredText_;
  const bool stands = CheckFieldEditRules(field, enteredText_, movingToAnotherRow);
  if (changed && stands) ValidateFieldCell(row, fields_, {.markModified = true, .lookUpTown = true});
  showValues();
}

HelpPanelKind TFormInser::panelKind() const {
  const int id = RadioGroup_Vis->checkedId();
  // checkedId() is -1 when no button is checked, and the help page is then used.
  return id >= 0 ? HelpPanelKind(id) : HelpPanelKind::Help;
}

void TFormInser::refreshPanel() {
  storage::PArchivio a = MasterRecords().FormArchive;
  if (a == nullptr) return;
  const int row = StringGrid1->currentRow();
  // Field numbers start at 1, so 0 can stand for "no field" and leaves the labels empty.
  const int field = row >= 0 && row < fields_.size() ? fields_[row] : 0;
  const QString value = field > 0 ? MasterFieldValue(field).trimmed() : QString();
  const HelpPanelKind kind = panelKind();
  Label_Help->setText(field > 0 ? FieldHelpLabel(a, field) : QString());
  Label_Tab->setText(field > 0 ? FieldTableLabel(a, field, value) : QString());
  QFont font = RichEdit_Help->font();
  font.setPointSize(kind == HelpPanelKind::Value ? 14 : 10);
  RichEdit_Help->document()->setDefaultFont(font);
  switch (kind) {
    case HelpPanelKind::Value: RichEdit_Help->setPlainText(value); break;
    case HelpPanelKind::Help: {
      const QString path = field > 0 ? FieldHelpFilePath(a, field) : QString();
      // The panel is emptied first, so a field without a help file shows nothing and not the text
      // of the field before it.
      RichEdit_Help->clear();
      if (!path.isEmpty()) core::LoadRichTextFile(path, *RichEdit_Help->document());
      break;
    }
    case HelpPanelKind::Info: RichEdit_Help->setHtml(MasterInfoHtml(a)); break;
    case HelpPanelKind::Notes: RichEdit_Help->setPlainText(MasterNotesText(a)); break;
  }
  if (PageControl_Right != nullptr)
    PageControl_Right->setTabText(PageControl_Right->indexOf(Panel_Right), QString::fromLatin1(kPanelTabs[int(kind)]));
  refreshLengthLabel();
}

void TFormInser::refreshLengthLabel() {
  storage::PArchivio a = MasterRecords().FormArchive;
  const int row = StringGrid1->currentRow();
  if (a == nullptr || row < 0 || row >= fields_.size() || StringGrid1->item(row, 2) == nullptr) {
    Label_Lung->clear();
    return;
  }
  showLength(StringGrid1->item(row, 2)->text(), false);
}

// Shows the length against the field's limit. Going from 20 to 21 characters while typing passes
// 21 and 20, so the label can tell that the text grew. Coming to a cell that already holds 21
// passes 21 twice, which shows no growth. typedBefore_ is replaced after it has been passed on.
void TFormInser::showLength(const QString& text, bool typing) {
  const int row = StringGrid1->currentRow();
  if (row < 0 || row >= fields_.size()) return;
  const int typed = int(text.size());
  const LengthLabel label = MasterLengthLabel(typed, MasterRecords().FormArchive->DatiCampi[fields_[row]].LunghCampo,
                                              typing ? typedBefore_ : typed);
  typedBefore_ = typed;
  Label_Lung->setText(label.text);
  QPalette p = Label_Lung->palette();
  p.setColor(QPalette::Window, label.tooLong ? core::ColourFromWindows(0xFFFF00) : palette().color(QPalette::Window));
  Label_Lung->setPalette(p);
  if (label.beep) core::Ui().beep();
}

// Collects what a save needs without storing anything. It starts from a copy of the stored values
// and lays the grid over it, so fields that have no row keep theirs.
MasterEntryInput TFormInser::input() const {
  MasterEntryInput in;
  in.fieldValues = MasterRecords().FieldValues;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    const QTableWidgetItem* item = StringGrid1->item(r, 2);
    const int field = item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
    // Field numbers count from 1 and the list from 0: field 7 goes to index 6. The range test
    // passes over a missing item, whose number is 0.
    if (field >= 1 && field <= in.fieldValues.size()) in.fieldValues[field - 1] = item->text();
  }
  // The test is isHidden() and not isVisible(): a box on "Parametri" is not visible while another
  // tab is open, yet its tick must count. Only a box hidden explicitly counts as unticked.
  const auto ticked = [](const QCheckBox* box) { return !box->isHidden() && box->isChecked(); };
  // "Insert in succession" has three states: when its box is hidden it passes no value, which is
  // different from passing false for a box the user unticked.
  in.options = {
      .deleteAll = ticked(CheckBox_CancTutti),
      .signalSave = CheckBox_SegnSalv->isChecked(),
      .clearAfterInsert = CheckBox_Azzera->isChecked(),
      .insertInSuccession = CheckBox_InsSucc->isHidden() ? std::nullopt : std::optional(CheckBox_InsSucc->isChecked()),
      .clearQuantitiesOnCopy = CheckBox_AzzQta->isChecked(),
      .tablesOnDoubleClick = CheckBox_DoppioClic->isChecked(),
      .checkFields = CheckBox_Controllo->isChecked()};
  in.startCode = SpinEdit_CodAut->value();
  in.insertion = {.run = ticked(CheckBox_InsN),
                  .count = SpinEdit_InsN->value(),
                  .useStartCode = ticked(CheckBox_CodAut),
                  .addCodeToName = ticked(CheckBox_Cod),
                  .addBarcodeToName = ticked(CheckBox_Bar)};
  return in;
}

void TFormInser::takeGridAndOptions() { KeepMasterEntryInput(input()); }

void TFormInser::PlaceWindow() { PlaceWindow(QGuiApplication::primaryScreen()->availableGeometry()); }

// Uses the kept place if it was read and has a real size, otherwise a default one for this screen.
// The record read is held in loadedPlace_, which done() needs when it stores the new place.
void TFormInser::PlaceWindow(const QRect& screen) {
  storage::PArchivio a = MasterRecords().FormArchive;
  core::WindowPositionRecord r;
  placed_ = core::LoadWindowPositionEx(MasterFormPositionName(a), r.width, r.height, r.top, r.left, r.extra);
  loadedPlace_ = r;
  const int rightMinimum = PageControl_Right->minimumWidth();
  if (placed_ && r.width > 0 && r.height > 0) {
    setGeometry(r.left, r.top, r.width, r.height);
    // A kept panel narrower than the minimum is replaced by a share of the window: a width of 1000
    // gives 362. The result is then raised to what the pages need, and the grid side takes the
    // rest, here 638 if 362 is enough.
    const int panel = std::max(r.extra < kMinRightPanel ? int(r.width * 0.3625) : r.extra, rightMinimum);
    Splitter1->setSizes({r.width - panel, panel});
    return;
  }
  const bool tall = panelKind() == HelpPanelKind::Help || a->DAT.GestFotoOk;
  const MasterFormPlacement p =
      DefaultMasterFormPlacement(screen.width(), screen.height(), StringGrid1->rowCount(),
                                 StringGrid1->verticalHeader()->defaultSectionSize(), tall, rightMinimum);
  // The window is centred across the screen: 900 wide on 1920 leaves 510 on each side. The
  // screen's own left and top are added because its usable area need not start at 0.
  setGeometry(screen.left() + (screen.width() - p.width) / 2, screen.top() + p.top, p.width, p.height);
  Splitter1->setSizes({p.width - p.rightPanel, p.rightPanel});
}

void TFormInser::runModal(bool allowStatementButton) {
  allowStatement_ = allowStatementButton;
  const MasterRecordsState& f = MasterRecords();
  // "Visualizza la Foto" starts as the archive keeps it, and the archive keeps what it ends as.
  MasterPhoto().Shown = InitialPanelChoice(f.FormArchive, f.Mode).showPhoto;
  Prepare();
  PlaceWindow();
  exec();
  StoreMasterFormOptions();
  // The choice is read again and only the panel and the photo are replaced, so anything else it
  // holds goes back as it was. This happens after any closing, whether or not the record was
  // saved.
  MasterPanelChoice choice = InitialPanelChoice(f.FormArchive, f.Mode);
  choice.panel = panelKind();
  choice.showPhoto = MasterPhoto().Shown;
  StorePanelChoice(f.FormArchive, f.Mode, choice);
}

void TFormInser::done(int result) {
  storage::PArchivio a = MasterRecords().FormArchive;
  // The name the place is kept under comes from the archive, so without one nothing is stored.
  // accept() and reject() both pass through here.
  if (a != nullptr) {
    const QList<int> sizes = Splitter1->sizes();
    // The place the window was put at (setGeometry) is kept, not its frame's: the frame would
    // move it up and left by its title bar and border at each opening.
    const QRect g = geometry();
    core::SaveWindowPositionEx(MasterFormPositionName(a),
                               {.width = g.width(),
                                .height = g.height(),
                                .top = g.top(),
                                .left = g.left(),
                                .extra = sizes.size() > 1 ? sizes[1] : 0},
                               loadedPlace_);
  }
  QDialog::done(result);
}

void TFormInser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Typing goes straight into the first value that may be typed.
  const MasterRecordsState& f = MasterRecords();
  if (f.FormArchive == nullptr || fields_.isEmpty()) return;
  const int row = FirstEditableGridRow(f.FormArchive, f.Mode, fields_);
  // The move from the first row must not count as leaving it, or leaveRow would check a row the
  // user never touched. The handler is held back, so the steps it would do, the starting text, the
  // panel and the table button, follow by hand.
  filling_ = true;
  StringGrid1->setCurrentCell(row, 2);
  filling_ = false;
  enteredText_ = MasterFieldValue(fields_[row]).trimmed();
  StringGrid1->setFocus(Qt::OtherFocusReason);
  refreshPanel();
  placeTableButton();
}

// Calls can arrive by ways other than the button, so its state is tested here too. The grid is
// stored first, then the current row is checked, because the edit rules work on the stored values.
void TFormInser::BitBtn_SalvaClick() {
  if (!BitBtn_Salva->isEnabled() || BitBtn_Salva->isHidden()) return;
  takeGridAndOptions();
  leaveCurrentRowToSave();
  // Read again and not reused from the first step, as the row check may have corrected values and
  // redrawn the grid.
  const MasterEntryInput in = input();
  if (MasterSaveCommand(in)) {
    // A run of consecutive insertions is done: the next one is asked for again.
    if (in.insertion.run && in.insertion.count > 1) {
      CheckBox_InsN->setChecked(false);
      SpinEdit_InsN->setValue(1);
    }
    accept();
    return;
  }
  Prepare();  // the next codes of an insertion in succession, or the values kept after a No
  StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormInser::BitBtn_SalvaContClick() {
  if (!BitBtn_SalvaCont->isEnabled() || BitBtn_SalvaCont->isHidden()) return;
  takeGridAndOptions();
  leaveCurrentRowToSave();
  // A save that did not go through leaves the window and its buttons as they were. After one that
  // did, the stored values are shown again, since the save may have changed them.
  if (!SaveAndContinue()) return;
  showValues();
  // The form is left through Save or the window's close box from now on.
  BitBtn_Chiudi->setEnabled(false);
  Action_Esci->setEnabled(false);
}

// The values are stored first so the duplicate is made from what the window shows. If none is made
// the window stays open and shows the values as they are now stored.
void TFormInser::BitBtn_NuovoLottoClick() {
  takeGridAndOptions();
  if (DuplicateAsNewBatch()) {
    accept();
    return;
  }
  showValues();
}

void TFormInser::BitBtn_VariantiClick() {
  takeGridAndOptions();
  leaveCurrentRowToSave();
  const int row = StringGrid1->currentRow();
  if (row >= 0 && row < fields_.size()) CheckFieldNotToInsert(fields_[row]);
  // True closes the window as a save does. Otherwise it stays open with the stored values redrawn,
  // which shows whatever the checks above put back.
  if (InsertVariantArticles()) {
    accept();
    return;
  }
  showValues();
}

// A double click either opens the field's table or starts editing, not both: leaving the trigger
// on would open an editor under the table. Starting to edit from the keyboard works in either
// case.
void TFormInser::setDoubleClickRole() {
  QAbstractItemView::EditTriggers triggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
  if (!CheckBox_DoppioClic->isChecked()) triggers |= QAbstractItemView::DoubleClicked;
  StringGrid1->setEditTriggers(triggers);
}

void TFormInser::TabellaClick(TableCall call) {
  // The double click comes here without passing through the action, so its state is tested again.
  // This keeps the tables closed while a page grid is on show.
  if (!Action_Tabella->isEnabled()) return;
  const int row = StringGrid1->currentRow();
  if (row < 0 || row >= fields_.size()) return;
  // What is being typed counts as the value the table opens on.
  if (auto* editor = qobject_cast<QLineEdit*>(StringGrid1->focusWidget()); editor != nullptr)
    StringGrid1->item(row, 2)->setText(editor->text());
  if (editable()) SetMasterFieldValue(fields_[row], StringGrid1->item(row, 2)->text());
  if (!OpenMasterFieldTable(row, fields_, call)) return;
  storage::PArchivio a = MasterRecords().FormArchive;
  // The number is written again because the call may have added or removed the field's table. The
  // mark has to be right before placeTableButton reads it below.
  StringGrid1->item(row, 0)->setText(QString::number(row + 1) +
                                     (a->DatiCampi[fields_[row]].EsisteTabOk ? QStringLiteral(" #") : QString()));
  showValues();
  // The value taken from the table becomes the starting text, so leaving the row does not treat it
  // as a typed change.
  enteredText_ = MasterFieldValue(fields_[row]).trimmed();
  refreshPanel();
  placeTableButton();
}

// Whether the row has a table is read from the " #" in its number cell. The field name is looked
// up only when the mark is there, which also means the row exists and fields_ can be indexed.
void TFormInser::placeTableButton() {
  storage::PArchivio a = MasterRecords().FormArchive;
  const int row = StringGrid1->currentRow();
  const QTableWidgetItem* number = row >= 0 ? StringGrid1->item(row, 0) : nullptr;
  const bool hasTable = a != nullptr && number != nullptr && number->text().contains(QStringLiteral(" #"));
  const QString name = hasTable ? storage::GetFieldName(a, fields_[row]).trimmed() : QString();
  SpeedButton_Tab->setEnabled(Action_Tabella->isEnabled());
  SpeedButton_Tab->place(row, hasTable,
                         QStringLiteral("Visualizza tabella associata al campo \"") + name + QStringLiteral("\" - F8"));
}

// "Chiudi", Esc and the window's close box all end here. The grid is stored first, so the question
// about saving takes account of what was just typed. If AskSaveOnClose returns false the window
// stays open.
void TFormInser::reject() {
  takeGridAndOptions();
  // The close test offers a save only while Save may be pressed: "Proteggi" keeps its element.
  const bool saveOffered = BitBtn_Salva->isEnabled() && !BitBtn_Salva->isHidden();
  if (!saveOffered || AskSaveOnClose()) QDialog::reject();
}

TFormInser* MasterEntryForm() {
  static QPointer<TFormInser> form;  // the window, installed once for the run
  // The QPointer turns null by itself if the window is deleted, and the next call then makes a new
  // one. It is installed again on each call, in case another window has taken its place since.
  if (form.isNull()) form = new TFormInser;
  InstallMasterEntryDialog(form.data());
  return form.data();
}

}  // namespace masters
