// The field properties editor.
#include "storage/forms/field_properties_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/shell_dialogs.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "storage/archive_names.h"
#include "storage/archive_schema.h"
#include "storage/archive_structure_editor.h"
#include "storage/field_property_files.h"
#include "storage/predefined_fields.h"

namespace storage {

namespace field_properties_form {

// Edits the properties of an archive's fields in a grid whose cell texts are the only working copy
// until Save. The controls beside it mirror the current row: ShowFieldChoicesOfRow reads the cells
// into them, and writeChoice puts a choice back into its cell. Wider changes take a copy with
// rows(), let a storage function alter it and return it through replaceRows. The showing_ flag
// marks writes made by the program, so they are not handled as cells the user confirmed. A reduced
// mode only renames the fields and hides the other controls.
const char* const kExplanations[] = {
    "",
    "Nome campo",
    "Indica se il campo è un numerico/alfanumerico/data",
    "Arrotondamento da dare all'eventuale campo numerico",
    "Trasformare il campo durante l'inserimento",
    "Serve per controllare le modifiche accidentali del campo",
    "Help visualizzato nella finestra dell'anagrafica",
    "Formula che mette in relazione più campi dell'archivio (car.speciali:  $=campo   à=#   è=[ )",
    "File informazioni che viene visualizzato con il tasto help",
    "File tabella contenente valori di default del campo",
    "Indica se si vuole evidenziare il campo sulle info dell'anagrafica",
    "Indica il colore con cui viene evidenziato il campo nell'anagrafica",
    "Numero pagina della finestra dell'anagrafica dove visualizzare il campo",
};

// The full editor has a page that depends on the kind of archive; the renaming mode uses one page
// for all.
QString HelpPage(int kind, bool fullMode) {
  return fullMode ? FieldEditorHelpPage(FieldEditorPage::FieldData, kind)
                  : QStringLiteral("archivi2\\rinomina_campi.html");
}

// A cell's number, 0 when empty or unreadable; an unreadable one sets *unreadable when asked.
int CellNumber(const QTableWidget* grid, int row, int column, bool* unreadable = nullptr) {
  const QTableWidgetItem* item = grid->item(row, column);
  bool bad = false;
  // A missing or blank cell counts as 0 and is not an error.
  const int value = item == nullptr || item->text().trimmed().isEmpty() ? 0 : core::TextToIntFlag(item->text(), bad);
  // The caller's flag is raised and never lowered, so one flag can gather the errors of several
  // cells read in turn.
  if (bad && unreadable != nullptr) *unreadable = true;
  return bad ? 0 : value;
}

// An id without a button is ignored and the group keeps its choice, so a -1 does no harm.
void Check(QButtonGroup* group, int id) {
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// The table's own colours (the field's colour on its name and help, the search hit in green,
// the rows alternating, the formulas darker); the current cell as every grid.
class FieldPropertiesPainter : public core::GridCellPainter {
 public:
  explicit FieldPropertiesPainter(QObject* parent) : core::GridCellPainter(parent) { fixedColumns = 1; }
  // Draws the cell completely, without the base class's painting, so background, font, clipping
  // and text are all set here.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    core::GridCellPlace place = core::GridCellPlaceOf(index, parent());
    place.fixedColumns = fixedColumns;
    const core::GridUtilitiesState& g = core::GridUtilities();
    // The row's colour is read from its colour column, which lets the other cells of the row show
    // it. The active row and column are the search hit, both -1 when there is none.
    const FieldCellColours colours = FieldPropertyCellColours(
        index.row(), index.column(), index.siblingAtColumn(kPropColour).data().toString(),
        {.row = g.ActiveGridRow, .column = g.ActiveGridCol}, quint32(core::SystemData().SalesGridColor));
    const QString text = index.data().toString();
    const QFontMetrics metrics(option.font);
    const core::GridCellLook look =
        core::LookOfGridCell(place, option.rect, QSize(metrics.horizontalAdvance(text), metrics.height()),
                             core::ColourFromWindows(int(colours.background)));
    QFont font = option.font;
    font.setBold(look.bold);
    // The view paints its cells with one painter, so the font, pen and clipping set here must not
    // reach the next cell.
    painter->save();
    painter->fillRect(option.rect, look.background);
    painter->setFont(font);
    painter->setClipRect(option.rect);
    bool unreadable = false;
    // The text is read as a number only in the colour column, and a blank cell counts as 0.
    const int colour =
        index.column() == kPropColour && !text.trimmed().isEmpty() ? core::TextToIntFlag(text, unreadable) : 0;
    // A readable colour is shown as a patch, and 0 or blank leaves just the background. A text
    // that is not a number falls to the other branch and is drawn as it is, so the user can see
    // what to correct.
    if (index.column() == kPropColour && !unreadable) {
      // The colour shows as itself; the cell's text stays the number that is stored and edited.
      if (colour > 0) {
        // The frame of drawRect reaches one pixel beyond the rectangle on the right and below,
        // hence the larger margins there. In a cell of 60 by 20 the patch is 51 by 13, and with
        // its frame it stands 4 pixels from each side and 3 from top and bottom.
        const QRect swatch = option.rect.adjusted(4, 3, -5, -4);
        painter->fillRect(swatch, core::ColourFromWindows(colour));
        painter->setPen(Qt::darkGray);
        painter->drawRect(swatch);
      }
    } else {
      painter->setPen(core::ColourFromWindows(int(colours.text)));
      painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
  }
};

}  // namespace field_properties_form

using namespace field_properties_form;

// Each button's id is its position in the list, and for the kind, case, edit and page groups that
// id is the number written into the cell. Reordering the captions would therefore change the
// meaning of stored values. The button group belongs to the box and goes with it.
QGroupBox* TFormArchDt::radioGroup(const QString& title, const QStringList& items, QButtonGroup*& group) {
  auto* box = new QGroupBox(title, this);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(0);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items[i], box);
    group->addButton(radio, i);
    layout->addWidget(radio);
  }
  return box;
}

// All controls are made in both modes and then shown or hidden, so the other methods can use every
// member without testing for null. The grid is filled before its signals are connected, so loading
// the rows does not run the rules for typed cells.
TFormArchDt::TFormArchDt(PArchivio archive, bool fullMode, QWidget* parent)
    : QDialog(parent), archive_(archive), fullMode_(fullMode) {
  const QString title = GetArchiveDisplayName(archive);
  setWindowTitle((fullMode ? QStringLiteral("Modifica dati campi dell'archivio ") : QStringLiteral("Rinomina campi ")) +
                 title);
  auto* main = new QVBoxLayout(this);
  Label2 = new QLabel(this);
  Label2->setStyleSheet(QStringLiteral("color: blue"));
  Label1 = new QLabel(this);
  Label1->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
  main->addWidget(Label2);
  auto* fieldLine = new QHBoxLayout;
  fieldLine->addWidget(Label1, 1);
  Button1 = new QPushButton(QStringLiteral("Mod. Informazioni"), this);
  Button1->setToolTip(QStringLiteral("Modifica file informazioni"));
  Button2 = new QPushButton(QStringLiteral("Mod. Tabella"), this);
  Button2->setToolTip(QStringLiteral("Modifica File Tabella"));
  fieldLine->addWidget(Button1);
  fieldLine->addWidget(Button2);
  main->addLayout(fieldLine);
  auto* body = new QHBoxLayout;
  main->addLayout(body, 1);
  // Edited by Tab through its cells; Enter or Tab checks the formulas, fills the default names and a "+".
  StringGrid1 = core::NewGrid(
      {.titles = FieldPropertyTitles(fullMode), .readOnly = false, .styled = true, .tab = core::GridTab::NextCell},
      this);
  // This replaces the painter the grid was made with. A view does not own its delegate, so the
  // grid is given as its parent to have it deleted in time.
  StringGrid1->setItemDelegate(new FieldPropertiesPainter(StringGrid1));
  const core::GridFindButtons find = core::MakeGridFindButtons(*StringGrid1, 1, this);
  Button_trov = find.find;
  Button_succ = find.next;
  // Positions 1 and 2 lie between the field name and the two file buttons.
  fieldLine->insertWidget(1, Button_trov);
  fieldLine->insertWidget(2, Button_succ);
  body->addWidget(StringGrid1, 1);

  // The choices beside the grid scroll where the screen is too short for them all.
  auto* choicesPage = new QWidget(this);
  auto* choices = new QGridLayout(choicesPage);
  choices->setContentsMargins(0, 0, 0, 0);
  RadioGroup1 = radioGroup(QStringLiteral(" Campo "), {"alfanumerico", "numerico", "data"}, kindGroup_);
  RadioGroup2_Arr = radioGroup(QStringLiteral(" Arrotondamento "),
                               {"migliaia", "centinaia", "decine", "unità", "nessuno", "1 decimale", "2 decimali",
                                "3 decimali", "4 decimali", "6 decimali", "8 decimali"},
                               roundingGroup_);
  RadioGroup5_Dec = radioGroup(QStringLiteral(" Vis. le cifre decimali "),
                               {"se diverse da zero", "quante ne servono", "sempre", "minimo due"}, decimalsGroup_);
  RadioGroup5_00 = radioGroup(QStringLiteral(" Vis. le cifre decimali "), {"no", "si due zeri (...,00)"}, zerosGroup_);
  RadioGroup3 = radioGroup(
      QStringLiteral(" Trasforma (via Pio IX) in "),
      {"nessuna", "VIA PIO IX", "via pio ix", "Via pio ix", "Via Pio Ix", "Via Pio IX", "via Pio IX"}, caseGroup_);
  RadioGroup4 =
      radioGroup(QStringLiteral(" Modifica "),
                 {"libera", "con conferma", "non ammessa", "dato obbligatorio", "\"  da non inserire"}, editGroup_);
  GroupBoxInfo = new QGroupBox(QStringLiteral(" Evidenziare "), this);
  auto* info = new QVBoxLayout(GroupBoxInfo);
  CheckBox1 = new QCheckBox(QStringLiteral("Ins. in info"), GroupBoxInfo);
  CheckBox2 = new QCheckBox(QStringLiteral("su 2 righe"), GroupBoxInfo);
  CheckBox3 = new QCheckBox(QStringLiteral("Interlinea 2"), GroupBoxInfo);
  info->addWidget(CheckBox1);
  info->addWidget(CheckBox2);
  info->addWidget(CheckBox3);
  choices->addWidget(RadioGroup1, 0, 0);
  choices->addWidget(RadioGroup4, 1, 0);
  choices->addWidget(GroupBoxInfo, 2, 0);
  auto* colour = new QHBoxLayout;
  Panel_col = new QPushButton(QStringLiteral("Colore"), this);
  Button4 = new QPushButton(QStringLiteral("Default"), this);
  Button4->setToolTip(QStringLiteral("Imposta i colori di default"));
  colour->addWidget(Panel_col, 1);
  colour->addWidget(Button4);
  choices->addLayout(colour, 3, 0);
  QStringList pages{QStringLiteral("nessuna")};
  // "nessuna" takes id 0, so the five page names get ids 1 to 5 and an id is the page number
  // itself.
  for (int p = 1; p <= 5; ++p) pages << archive->DAT.NomiPagInsAnag[std::size_t(p)];
  RadioGroup_pg = radioGroup(QStringLiteral(" Vis. nella scheda "), pages, pageGroup_);
  Button3 = new QPushButton(QStringLiteral("Default"), RadioGroup_pg);
  Button3->setToolTip(QStringLiteral("Imposta i raggruppamenti di default"));
  // The button sits in the box's layout but not in pageGroup_, so it is never taken for a page.
  RadioGroup_pg->layout()->addWidget(Button3);
  choices->addWidget(RadioGroup_pg, 3, 1);
  // This box and the next share the same place in the layout. That works because showGroups shows
  // the first for numeric fields and the second for alphanumeric ones, never both.
  choices->addWidget(RadioGroup2_Arr, 0, 1, 2, 1);
  choices->addWidget(RadioGroup3, 0, 1, 2, 1);
  // These two also share a place, kept apart by the ranges of rounding in showGroups.
  choices->addWidget(RadioGroup5_Dec, 2, 1);
  choices->addWidget(RadioGroup5_00, 2, 1);
  choices->setRowStretch(4, 1);
  GroupBox3 = new QGroupBox(QStringLiteral(" Campi gestiti dal programma "), this);
  auto* namesBox = new QVBoxLayout(GroupBox3);
  auto* names = new QHBoxLayout;
  namesBox->addLayout(names);
  ComboBox3 = new QComboBox(GroupBox3);
  JvXPButton1 = new QPushButton(QStringLiteral("<<"), GroupBox3);
  JvXPButton1->setToolTip(QStringLiteral("Riporta il nome del campo predefinito "));
  names->addWidget(ComboBox3, 1);
  names->addWidget(JvXPButton1);
  Button5 = new QPushButton(QStringLiteral("Default"), GroupBox3);
  Button5->setToolTip(QStringLiteral("Assegna i nomi dei campi di default"));
  CheckBox4 = new QCheckBox(QStringLiteral("Conferma"), GroupBox3);
  CheckBox4->setChecked(true);
  CheckBox4->setToolTip(QStringLiteral("Indica se chiedere conferma prima di ogni modifica del nome del campo"));
  auto* defaults = core::NewButtonRow({Button5, CheckBox4});
  namesBox->addLayout(defaults);
  // Lies over the places of the boxes above, which are hidden in the renaming mode, the only one
  // that shows this box.
  choices->addWidget(GroupBox3, 0, 0, 1, 2);
  body->addWidget(core::ScrollingPage(choicesPage, core::PageRoom::AsItNeeds));

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  main->addLayout(buttons);

  LoadDefaultFieldNames(archive);
  const FieldPropertyRows rows = FieldPropertiesRows(archive, fullMode);
  StringGrid1->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
      auto* item = new QTableWidgetItem(rows[std::size_t(r)][c]);
      // The number identifies the field, so it cannot be edited; cellConfirmed leaves that column
      // out too.
      if (c == kPropNumber) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      StringGrid1->setItem(r, c, item);
    }
  StringGrid1->horizontalHeader()->setResizeContentsPrecision(-1);  // every row, not only those in view yet
  core::FitColumnsToEdge(*StringGrid1);
  if (!fullMode) {
    QStringList predefined;
    // Predefined fields are counted from 1 up to and including the total. They are then sorted by
    // name, so an index in the combo box is not a field number.
    for (int p = 1; p <= GetPredefinedFieldCount(archive); ++p) predefined << GetPredefinedFieldDefaultName(archive, p);
    predefined.sort();
    ComboBox3->addItems(predefined);
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1, Label2, Button1, Button2, RadioGroup1, RadioGroup4, GroupBoxInfo,
                                       RadioGroup2_Arr, RadioGroup3, RadioGroup5_Dec, RadioGroup5_00})
    w->setVisible(fullMode);
  GroupBox3->setVisible(!fullMode);
  // The choice of page needs both the full mode and an archive that manages its own page names.
  const bool pagesShown = fullMode && archive->DAT.GestNomiPagInsAnagOk;
  RadioGroup_pg->setVisible(pagesShown);
  Button3->setVisible(pagesShown && archive->TipoArc7 != 6);
  Panel_col->setVisible(fullMode);
  Button4->setVisible(fullMode && archive->TipoArc7 != 6);
  // A typed cell's rules (the box for a wrong formula among them) run once its editor is closed;
  // Enter on a cell not typed runs them on what it holds. Enter leaves the cursor on the cell and
  // stays in the grid: it never presses "OK" while the fields are being set.
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    core::RunAfterCellCommit(*StringGrid1,
                             [this, row = item->row(), column = item->column()] { cellConfirmed(row, column); });
  });
  core::InstallCellCommit(*StringGrid1, [this](const QKeyEvent& key) {
    // When Enter ends typing, the change of the item already leads to cellConfirmed; calling it
    // here as well would run the rules twice.
    if (!core::EnterEndsTyping(*StringGrid1)) cellConfirmed(StringGrid1->currentRow(), StringGrid1->currentColumn());
    return core::EnterStaysOnCell(key);
  });
  connect(pageGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { writeChoice(kPropPage, core::FormatIntegerBlankZero(id)); });
  // The dialog starts from the row's present colour. The button is repainted by hand because
  // writeChoice changes only the cell.
  connect(Panel_col, &QPushButton::clicked, this, [this] {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    const int chosen = core::ChooseColour(CellNumber(StringGrid1, row, kPropColour), this);
    writeChoice(kPropColour, core::FormatIntegerBlankZero(chosen));
    showColour(chosen);
    StringGrid1->setFocus();
  });
  connect(Button4, &QPushButton::clicked, this, [this] { SetDefaultColours(); });
  // A value written into a cell (a colour, a default) widens its column when it needs more room.
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // QTableWidget inherits this size hint as a protected member, while the base view has it
    // public, hence the pointer to the base class.
    const QAbstractItemView* view = StringGrid1;
    if (view->sizeHintForColumn(item->column()) > StringGrid1->columnWidth(item->column()))
      core::FitColumnsToEdge(*StringGrid1);
  });
  // The member function is named through "this" because the local rows, the values as first
  // loaded, hides it. at() throws for row -1, so the callers test for a current row first.
  const auto currentRow = [this] { return this->rows().at(std::size_t(StringGrid1->currentRow())); };
  connect(Button1, &QPushButton::clicked, this, [this, currentRow] {
    if (StringGrid1->currentRow() >= 0) EditFieldInformationFile(currentRow());
  });
  connect(Button2, &QPushButton::clicked, this, [this, currentRow] {
    // Field numbers count from 1, so grid row 4 is passed as field 5.
    if (StringGrid1->currentRow() >= 0) EditFieldValueTable(archive_, StringGrid1->currentRow() + 1, currentRow());
  });
  // A click ends the mark of the search hit and, in full mode, fills the default file names of the
  // clicked row. replaceRows then also refreshes the choices beside the grid.
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row) {
    FieldPropertyRows all = this->rows();
    if (fullMode_) FillDefaultInfoAndTableNames(archive_, all, row);
    core::GridUtilities().ActiveGridRow = core::GridUtilities().ActiveGridCol = -1;
    replaceRows(all);
    StringGrid1->viewport()->update();
  });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    // The rounding and case columns are offered only while their box is shown, so the list offered
    // suits the kind of the current field.
    const bool offered = column == kPropKind || column == kPropEdit || column == kPropFormula ||
                         (column == kPropFormat && RadioGroup2_Arr->isVisibleTo(this)) ||
                         (column == kPropCase && RadioGroup3->isVisibleTo(this));
    if (!fullMode_ || row < 0 || !offered) return;
    QTableWidgetItem* cell = StringGrid1->item(row, column);
    // This write is made without showing_, so it goes on to cellConfirmed like a typed value.
    cell->setText(PickPropertyValueFromTable(column, cell->text()));
  });
  connect(Button5, &QPushButton::clicked, this, [this] {
    FieldPropertyRows all = this->rows();
    // With no name changed the grid is left alone, which also covers the user refusing each
    // change.
    if (SetDefaultFieldNames(archive_, all, CheckBox4->isChecked()) > 0) replaceRows(all);
  });
  connect(Button3, &QPushButton::clicked, this, [this] { SetDefaultPages(); });

  // Moving along a row matters too, since the explanation at the top follows the column.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { ShowFieldChoicesOfRow(); });
  // showGroups reads the button just checked, and the kind decides whether the rounding or the
  // case box is shown.
  connect(kindGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    writeChoice(kPropKind, core::FormatIntegerBlankZero(id));
    showGroups();
  });
  // The rounding also decides which of the two boxes about decimals applies, so the boxes are set
  // again after the format is written.
  connect(roundingGroup_, &QButtonGroup::idClicked, this, [this] {
    writeFormat();
    showGroups();
  });
  connect(decimalsGroup_, &QButtonGroup::idClicked, this, [this] { writeFormat(); });
  connect(zerosGroup_, &QButtonGroup::idClicked, this, [this] { writeFormat(); });
  connect(caseGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { writeChoice(kPropCase, core::FormatIntegerBlankZero(id)); });
  connect(editGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { writeChoice(kPropEdit, core::FormatIntegerBlankZero(id)); });
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
    connect(c, &QCheckBox::clicked, this, [this] { writeInfoFlags(); });
  // The chosen name enters the cell without showing_, so it passes through the same rules as a
  // typed one. An empty choice never wipes a name.
  connect(JvXPButton1, &QPushButton::clicked, this, [this] {
    const int row = StringGrid1->currentRow();
    if (row >= 0 && !ComboBox3->currentText().isEmpty())
      StringGrid1->item(row, kPropName)->setText(ComboBox3->currentText());
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Save();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  const QString page = HelpPage(archive->TipoArc7, fullMode);
  connect(BitBtn3, &QPushButton::clicked, this, [page] { core::ShowHelpPage(page); });
  resize(fullMode ? 1340 : 560, 600);
  if (StringGrid1->rowCount() > 0) StringGrid1->setCurrentCell(0, kPropName);
  // This state is shared by the program's grids, so a hit left by another window would otherwise
  // be coloured here.
  core::GridUtilities().ActiveGridRow = core::GridUtilities().ActiveGridCol = -1;  // no search hit yet
  ShowFieldChoicesOfRow();
  // The formulas are checked as loaded, so a wrong one is noticed before anything is edited.
  CheckFieldFormulas(rows);
  core::InvioPressesNothing(*this);  // "OK" saves the field: only a click or its key confirms
}

// A cell without an item gives an empty text, so each value keeps its column index in the row.
FieldPropertyRows TFormArchDt::rows() const {
  FieldPropertyRows rows;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      const QTableWidgetItem* item = StringGrid1->item(r, c);
      row << (item != nullptr ? item->text() : QString());
    }
    rows.push_back(row);
  }
  return rows;
}

// Kind 1 shows the rounding, 0 the case and 2 neither; no choice at all counts as alphanumeric. "2
// decimali" is id 6 and brings the box for decimals, "unità" is id 3 and brings the one for zeros,
// while "nessuno", id 4, brings neither.
void TFormArchDt::showGroups() {
  const int kind = kindGroup_->checkedId();
  const int rounding = roundingGroup_->checkedId();
  RadioGroup2_Arr->setVisible(fullMode_ && kind == 1);
  RadioGroup3->setVisible(fullMode_ && kind <= 0);
  // isVisibleTo is used because the constructor calls this before the window is shown, when
  // isVisible() would still be false for every child.
  RadioGroup5_Dec->setVisible(RadioGroup2_Arr->isVisibleTo(this) && rounding >= 5);
  RadioGroup5_00->setVisible(RadioGroup2_Arr->isVisibleTo(this) && rounding >= 0 && rounding <= 3);
}

// Reads the current row into the controls and never writes to the grid. In the renaming mode, or
// with no current row, it returns at once.
void TFormArchDt::ShowFieldChoicesOfRow() {
  const int row = StringGrid1->currentRow();
  if (!fullMode_ || row < 0) return;
  showing_ = true;
  bool unreadable = false;
  // The bound affects what is shown, not what is stored: a kind of 7 checks the third button while
  // the cell keeps its 7.
  Check(kindGroup_, qBound(0, CellNumber(StringGrid1, row, kPropKind, &unreadable), 2));
  // One number in the cell holds the rounding, the decimals and the zeros; writeFormat puts them
  // together again.
  const FormatChoices format = FieldChoicesOfFormatCode(CellNumber(StringGrid1, row, kPropFormat, &unreadable));
  Check(roundingGroup_, format.rounding);
  Check(decimalsGroup_, qMax(0, format.decimals));
  Check(zerosGroup_, format.zeros);
  Check(caseGroup_, qBound(0, CellNumber(StringGrid1, row, kPropCase, &unreadable), 6));
  Check(editGroup_, qBound(0, CellNumber(StringGrid1, row, kPropEdit, &unreadable), 4));
  const int flags = CellNumber(StringGrid1, row, kPropInfoFlags, &unreadable);
  CheckBox1->setChecked(flags > 0);
  // The flags add up as 1 for showing the field, 2 for two rows and 4 for the spacing: 3 ticks the
  // first two boxes, 5 the first and third, 7 all of them.
  CheckBox2->setChecked(flags == 3 || flags == 7);
  CheckBox3->setChecked(flags == 5 || flags == 7);
  CheckBox2->setVisible(flags > 0);
  CheckBox3->setVisible(flags > 0);
  Label1->setText(StringGrid1->item(row, kPropName)->text());
  showColour(CellNumber(StringGrid1, row, kPropColour, &unreadable));
  Check(pageGroup_, qBound(0, CellNumber(StringGrid1, row, kPropPage, &unreadable), 5));
  RadioGroup_pg->setTitle(QStringLiteral(" Vis. il campo \"") + StringGrid1->item(row, kPropName)->text() +
                          QStringLiteral("\"  nella scheda ... "));
  // The explanations stand in the order of the columns, so a new column needs its own text at the
  // same position. With no current column the index is raised to 0, whose text is empty.
  const int column = qBound(0, StringGrid1->currentColumn(), int(std::size(kExplanations)) - 1);
  Label2->setText(QString::fromUtf8(kExplanations[column]));
  showGroups();
  showing_ = false;
  // Reported once for the whole row, after showing_ is lowered, so several bad cells do not give a
  // message each.
  core::ReportNumericErrors(unreadable, QString());
}

// Does nothing while the controls are being filled or when no row is current. It changes the one
// cell and does not refresh the controls, so callers that need it do that themselves.
void TFormArchDt::writeChoice(int column, const QString& value) {
  const int row = StringGrid1->currentRow();
  if (showing_ || row < 0) return;
  showing_ = true;  // a choice written is not a cell the user confirmed
  StringGrid1->item(row, column)->setText(value);
  showing_ = false;
  StringGrid1->setFocus();  // the table goes on where it was, as after every choice
}

// Any of the three groups changes the same cell, so all three are read again on each click,
// including a group that is hidden at the moment.
void TFormArchDt::writeFormat() {
  writeChoice(kPropFormat, core::FormatIntegerBlankZero(FormatCodeFromFieldChoices(
                               roundingGroup_->checkedId(), decimalsGroup_->checkedId(), zerosGroup_->checkedId())));
}

// The first box with the third gives 1 + 4 = 5. Without the first the sum is 0 whatever the others
// hold; they are then hidden but keep their ticks, which count again if the first is ticked back.
void TFormArchDt::writeInfoFlags() {
  const int flags =
      CheckBox1->isChecked() ? 1 + (CheckBox2->isChecked() ? 2 : 0) + (CheckBox3->isChecked() ? 4 : 0) : 0;
  writeChoice(kPropInfoFlags, core::FormatIntegerBlankZero(flags));
  CheckBox2->setVisible(CheckBox1->isChecked());
  CheckBox3->setVisible(CheckBox1->isChecked());
}

void TFormArchDt::showColour(int colour) {
  // The caption stays readable: black on light colours, white on dark ones.
  const QString text = colour > 0x7FFFFF ? QStringLiteral("black") : QStringLiteral("white");
  // A style sheet wants the colour as text, so the stored number is converted to a colour and its
  // name is used.
  Panel_col->setStyleSheet(QStringLiteral("background-color: %1; color: %2; border: 1px solid gray; padding: 4px")
                               .arg(core::ColourFromWindows(colour).name(), text));
}

// The rules may change other cells as well, so they work on a copy of the whole table. The writes
// by replaceRows raise itemChanged again, and the test of showing_ ends that round here.
void TFormArchDt::cellConfirmed(int row, int column) {
  if (showing_ || row < 0 || column == kPropNumber) return;
  FieldPropertyRows all = rows();
  ConfirmFieldCell(archive_, all, row, column, fullMode_);
  replaceRows(all);
}

// Only cells whose text differs are written, which avoids needless change signals. The rows must
// have the shape of the grid, whose items were all created in the constructor. The choices are
// refreshed after the flag is lowered, since that method uses the same flag.
void TFormArchDt::replaceRows(const FieldPropertyRows& rows) {
  showing_ = true;
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c)
      if (StringGrid1->item(r, c)->text() != rows[std::size_t(r)][c])
        StringGrid1->item(r, c)->setText(rows[std::size_t(r)][c]);
  showing_ = false;
  ShowFieldChoicesOfRow();
}

// Changes the grid only, for all fields at once; the colours reach the archive with "OK", and
// "Annulla" still drops them.
void TFormArchDt::SetDefaultColours() {
  FieldPropertyRows all = rows();
  SetDefaultFieldColours(archive_, all);
  replaceRows(all);
  core::ShowTranslatedMessage(QStringLiteral("I colori di default per i campi sono stati impostati"));
}

// Works like the default colours: the page numbers are put in the grid and wait there for "OK".
void TFormArchDt::SetDefaultPages() {
  FieldPropertyRows all = rows();
  SetDefaultFieldPages(archive_, all);
  replaceRows(all);
  core::ShowTranslatedMessage(QStringLiteral("I raggruppamenti di default per i campi sono stati impostati"));
}

// Saves the texts as they stand in the grid, and passes the mode along because the reduced table
// has different columns to store.
void TFormArchDt::Save() { SaveFieldProperties(archive_, rows(), fullMode_, windowTitle()); }

void TFormArchDt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, as when a minimised window returns, and must
  // not move the window back to its saved place.
  if (event->spontaneous()) return;
  // The names keep the narrow width they are made with; the place and height are the window's.
  const int madeWidth = width();
  position_ =
      core::RestoreWindowPosition(*this, QStringLiteral("TFormArchDt"), core::WithoutPositionFile::KeepMadeSize);
  if (!fullMode_) {
    // The restored size may carry the width of the full editor, so the narrow one is put back
    // before the window is fitted to the screen again.
    resize(madeWidth, height());
    core::FitWindowToScreen(*this);
  }
}

// Accepting and rejecting both pass through here, so the position is kept either way. It is taken
// before the base class hides the window, and only in full mode, so the narrow window never
// replaces the saved width.
void TFormArchDt::done(int result) {
  if (fullMode_) core::KeepWindowPosition(*this, QStringLiteral("TFormArchDt"), position_);
  QDialog::done(result);
}

// Returns after the user has closed the window; the dialog keeps using the archive until then, so
// it must remain valid.
void ShowFieldPropertiesForm(PArchivio archive, bool fullMode) {
  TFormArchDt form(archive, fullMode);
  form.exec();
}

}  // namespace storage
