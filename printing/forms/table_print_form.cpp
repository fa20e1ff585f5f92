// The table print window: its controls hold one request's values; "Anteprima", "Stampa" and
// "PDF ->" close it with a request that the loop carries out before showing it again.
#include "printing/forms/table_print_form.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/format_code_chooser.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/shell_dialogs.h"
#include "core/forms/text_rows_model.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "printing/forms/printer_device.h"
#include "printing/forms/table_print_form_parts.h"
#include "printing/table_print_actions.h"

namespace printing {

namespace {

QSpinBox* Spin(int low, int high, int value) {
  auto* spin = new QSpinBox;
  // The range goes in before the value because QSpinBox clamps to the range in force: Spin(0, 100,
  // 130) shows 100, and a value above 99 set before the range would be cut to the default maximum.
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

// The value the window shows: the one it showed when the file was written, unless that was 0.
template <typename T>
T Shown(T shown, T inForce) {
  // Zero means nothing was recorded: shown 0 with 10 in force gives 10, shown 5 with 10 in force
  // gives 5.
  return shown != T(0) ? shown : inForce;
}

// Blank lines at the end are dropped while those in the middle stay: the text "A", blank, "B",
// blank gives three lines. An empty memo splits into one empty text, which is dropped too, so the
// result is an empty list.
QStringList MemoLines(const QPlainTextEdit* memo) {
  QStringList lines = memo->toPlainText().split(u'\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines;
}

QFont ToQFont(const TablePrintFont& f) {
  QFont font(f.name);
  // QFont takes no point size of zero or less, so a size that was not set becomes 1. The style is
  // a set of bits, the same ones chooseFont packs: style 5 is 1 + 4, bold and underlined.
  font.setPointSize(std::max(1, f.size));
  font.setBold(f.style & 1);
  font.setItalic(f.style & 2);
  font.setUnderline(f.style & 4);
  font.setStrikeOut(f.style & 8);
  return font;
}

}  // namespace

// The build order matters. The mask and the rounding codes must be ready before the pages that
// read them, the pages must exist before showValues touches their controls, and the vertical
// layout must be on the dialog before buildBottomBar adds to it.
TFormAntStGrf::TFormAntStGrf(const QAbstractItemModel& grid, GridPrintRequest& request,
                             const TablePrintWindowValues& values, QWidget* parent)
    : QDialog(parent), printRequest_(request), values_(values) {
  setWindowTitle(QStringLiteral("Parametri di Stampa"));
  QStringList columns;
  for (int c = 0; c < grid.columnCount(); ++c) {
    // Row 0 of the source grid holds the titles. A blank one is named by its zero-based index, so
    // an untitled third column is listed as "Colonna 2".
    const QString title = grid.index(0, c).data().toString().trimmed();
    columns.append(title.isEmpty() ? QStringLiteral("Colonna ") + QString::number(c) : title);
  }
  // The caller's mask is the starting point. The stored one replaces it just when the user asked
  // to keep it and it is not empty, so an empty stored mask does not override what the caller
  // wanted printed.
  QString mask = request.columnMask != nullptr ? *request.columnMask : QString();
  if (values.keepColumnsMask && !values.columnsMask.isEmpty()) mask = values.columnsMask;
  roundingCodes_ = values.roundingCodes.split(u'|');
  Tabs = new QTabWidget;
  buildParameters(columns, mask);
  buildData(grid);
  buildHeading();
  buildNotes();
  buildTotals(columns);
  buildStyles(columns);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  buildBottomBar();
  showValues(values);
  updateVisibility();
  resize(860, 600);
  core::InvioPressesNothing(*this);
}

TFormAntStGrf::~TFormAntStGrf() {
  // The grid reads rows the window holds, which go before the dialog and its children.
  if (StringGridVis != nullptr) StringGridVis->setModel(nullptr);
}

// Margins, copies, colour, spacing and zoom get their values here, as the controls are made;
// showValues does not set them again.
void TFormAntStGrf::buildParameters(const QStringList& columns, const QString& mask) {
  const TablePrintSettingsState& s = TablePrintSettings();
  const TablePrintSettingsState& shown = values_.shown;
  auto* page = new QWidget;
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("N. copie"), SpinCopies = Spin(1, 99, Shown(shown.Copies, s.Copies)));
  form->addRow(QStringLiteral("Margine Sx"), SpinLeft = Spin(0, 100, int(Shown(shown.LeftMargin, s.LeftMargin))));
  form->addRow(QStringLiteral("Margine Dx"), SpinRight = Spin(0, 100, int(Shown(shown.RightMargin, s.RightMargin))));
  form->addRow(QStringLiteral("Margine Superiore"), SpinTop = Spin(0, 100, int(Shown(shown.TopMargin, s.TopMargin))));
  form->addRow(QStringLiteral("Margine Inferiore"),
               SpinBottom = Spin(0, 100, int(Shown(shown.BottomMargin, s.BottomMargin))));
  form->addRow(QStringLiteral("Spazio fra i blocchi"),
               SpinBlockSpace = Spin(0, 100, int(Shown(shown.BlockSpace, s.BlockSpace))));
  form->addRow(QStringLiteral("Aumento/riduzione carattere di stampa"),
               SpinFontIncrease = Spin(-20, 20, Shown(shown.FontIncrease, s.FontIncrease)));
  PanelLineColour = new QPushButton;
  PanelLineColour->setMinimumWidth(60);
  connect(PanelLineColour, &QPushButton::clicked, this,
          [this] { setLineColour(unsigned(core::ChooseColour(int(lineColour_), this))); });
  setLineColour(Shown(shown.LineColour, s.LineColour));
  form->addRow(QStringLiteral("Colore delle linee"), PanelLineColour);
  ComboLineSpacing = new QComboBox;
  ComboLineSpacing->setEditable(true);
  ComboLineSpacing->addItems(
      {" 1.00", " 1.05", " 1,10", " 1,20", " 1,50", " 1,80", " 2,00", " 2,20", " 2,50", " 3,00", " 3,50"});
  // The text is set after the items are added, because the first item added to an empty combo box
  // becomes the current one and would overwrite it. The user's own text is preferred to the
  // formatted number, so it comes back as it was typed.
  ComboLineSpacing->setEditText(values_.lineSpacingText.isEmpty() ? core::FormatNumber(12, false, s.LineSpacing)
                                                                  : values_.lineSpacingText);
  form->addRow(QStringLiteral("Interlinea"), ComboLineSpacing);
  SliderZoom = new QSlider(Qt::Horizontal);
  SliderZoom->setRange(-7, 10);
  SliderZoom->setValue(std::clamp(values_.zoom, -7, 10));
  form->addRow(QStringLiteral("Ingrandimento anteprima"), SliderZoom);
  auto* orientation = new QGroupBox(QStringLiteral(" Orientamento foglio Anteprima "));
  auto* orientationLayout = new QHBoxLayout(orientation);
  orientationLayout->addWidget(RadioUpright = new QRadioButton(QStringLiteral("Verticale")));
  orientationLayout->addWidget(RadioSideways = new QRadioButton(QStringLiteral("Orizzontale")));
  (Shown(shown.Orientation, s.Orientation) == 1 ? RadioSideways : RadioUpright)->setChecked(true);
  form->addRow(orientation);

  GroupColumns = new QGroupBox(QStringLiteral(" Dati da stampare "));
  GroupColumns->installEventFilter(new CaptionClickFilter(GroupColumns, [this] { InvertColumnsClick(); }));
  auto* columnsLayout = new QVBoxLayout(GroupColumns);
  CheckListBox1 = MakeCheckList(columns, mask, true);
  // The data grid asks this list which columns are ticked when it paints, so a changed tick needs
  // a repaint there. The grid is made later, in buildData, hence the null test.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    if (StringGridVis != nullptr) StringGridVis->viewport()->update();
  });
  columnsLayout->addWidget(CheckListBox1);
  columnsLayout->addLayout(SelectAllButtons(CheckListBox1));
  columnsLayout->addWidget(CheckKeepMask = new QCheckBox(QStringLiteral("Salva")));

  auto* next = new QGroupBox(QStringLiteral(" Prossima stampa "));
  auto* nextLayout = new QVBoxLayout(next);
  nextLayout->addWidget(RadioText = new QRadioButton(QStringLiteral("Testo -> Word")));
  nextLayout->addWidget(RadioTabular = new QRadioButton(QStringLiteral("Tabellare")));
  RadioTabular->setChecked(true);
  // Changing the next print's mode closes the window.
  for (QRadioButton* radio : {RadioText, RadioTabular})
    connect(radio, &QRadioButton::clicked, this, [this] {
      if (RadioTabular->isChecked() != tabularShown_) finish(Request::None);
    });
  auto* saveDefault = new QPushButton(QStringLiteral("Salva in Default"));
  connect(saveDefault, &QPushButton::clicked, this, [this] { SaveInDefaultClick(); });
  CheckAutoPreview = new QCheckBox(QStringLiteral("Anteprima automatica"));
  CheckAutoMail = new QCheckBox(QStringLiteral("Invio Email in modo automatico"));
  CheckAutoMail->setVisible(TablePrintMailAvailable() && !printRequest_.autoPdf);
  auto* side = new QVBoxLayout;
  side->addWidget(next);
  side->addWidget(saveDefault);
  side->addWidget(CheckAutoPreview);
  side->addWidget(CheckAutoMail);
  side->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(GroupColumns, 1);
  layout->addLayout(side);
  Tabs->addTab(page, QStringLiteral("Parametri"));
}

// Copies the source grid into gridRows_, one row lower than in the source: row 0 holds the source
// column numbers, row 1 the titles, and source row r lands in row r + 1. The other methods that
// index gridRows_ rely on this shift.
void TFormAntStGrf::buildData(const QAbstractItemModel& grid) {
  auto* page = new QWidget;
  const int columns = grid.columnCount();
  QList<int> order;
  if (values_.keepColumnOrder) order = ParseColumnOrder(values_.columnOrder, columns);
  // The texts are taken as the list holds them (shared, not copied): a year's list costs its rows'
  // lists of texts.
  QStringList numbers, sources;
  QList<int> sourceOf;
  for (int k = 0; k < columns; ++k) {
    // Column k shows source column order[k]; positions past the end of the saved order show the
    // column with their own number. With the order 2, 0, 1 the first column shown is source column
    // 2, and row 0 of gridRows_ reads "2", "0", "1".
    sourceOf << (k < order.size() ? order[k] : k);
    sources << QString::number(sourceOf.last());
    numbers << QString::number(k + 1);
  }
  gridRows_.reserve(grid.rowCount() + 1);
  // The source numbers travel with the columns as an ordinary row, which is how ColumnOrder can
  // later tell where each column came from.
  gridRows_.append(sources);
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList row;
    row.reserve(columns);
    for (int source : sourceOf) row << grid.index(r, source).data().toString();
    gridRows_.append(row);
  }
  // The model reads gridRows_ in place, so rows added or cells written there later have to be
  // announced through the model, as PreparePrintJob does.
  gridModel_ = new core::TextRowsModel(gridRows_, numbers, this);
  StringGridVis = new QTableView;
  core::SetGridTab(*StringGridVis, core::GridTab::NextControl);
  StringGridVis->setModel(gridModel_);
  // Dragging a column changes just the header's visual order: the cells in gridRows_ stay where
  // they are, and readers translate positions with logicalIndex. Dragging a row is handed to
  // MoveDataRow instead.
  StringGridVis->horizontalHeader()->setSectionsMovable(true);
  // Row 0 is bookkeeping, so it is hidden from the user but stays in the model.
  StringGridVis->setRowHidden(0, true);
  StringGridVis->verticalHeader()->setSectionsMovable(true);
  connect(StringGridVis->verticalHeader(), &QHeaderView::sectionMoved, this,
          [this](int, int from, int to) { MoveDataRow(from, to); });
  StringGridVis->setItemDelegate(new TablePrintGridLook(
      StringGridVis,
      [this](int column) {
        return CheckListBox1->item(column) != nullptr && CheckListBox1->item(column)->checkState() == Qt::Checked;
      },
      printRequest_.alignments));
  // The widths of the first rows: a year's list is not measured whole.
  constexpr int kSampledRows = 1000;
  core::FitColumnsToSample(*StringGridVis, {.sampleRows = kSampledRows, .endAtEdge = false});
  SpinMaxChars = Spin(0, 999, values_.maxColumnChars);
  CheckTruncate = new QCheckBox(QStringLiteral("Tronca dati"));
  CheckCut = new QCheckBox(QStringLiteral("Taglia"));
  CheckGrid = new QCheckBox(QStringLiteral("Stampa griglia"));
  CheckAverage = new QCheckBox(QStringLiteral("Media colonne"));
  CheckSpaceLikeTable = new QCheckBox(QStringLiteral("Spaziare le colonne come in tabella"));
  CheckKeepOrder = new QCheckBox(QStringLiteral("Mantieni l'ordine delle colonne"));
  CheckEditTitles = new QCheckBox(QStringLiteral("Modifica dati prima riga/colonna"));
  CheckRenumber = new QCheckBox(QStringLiteral("Rinumera"));
  connect(CheckSpaceLikeTable, &QCheckBox::toggled, this, [this] { updateVisibility(); });
  connect(CheckEditTitles, &QCheckBox::toggled, this, [this] { applyTitleEditing(); });
  auto* font = new QPushButton(QStringLiteral("Carattere"));
  font->setToolTip(QStringLiteral("Consente la modifica del carattere di stampa"));
  // The chosen font is kept in values_ and the grid's font is just its display. When the dialog is
  // cancelled values_ is unchanged, and setting the same font again has no effect.
  connect(font, &QPushButton::clicked, this, [this] {
    chooseFont(values_.dataFont);
    StringGridVis->setFont(ToQFont(values_.dataFont));
  });
  auto* insert = new QPushButton(QStringLiteral("Inserisci riga"));
  insert->setToolTip(QStringLiteral("Inserisce una nuova riga prima della riga attiva"));
  connect(insert, &QPushButton::clicked, this, [this] { InsertRowClick(); });
  auto* remove = new QPushButton(QStringLiteral("Cancella riga"));
  remove->setToolTip(QStringLiteral("Cancella la riga attiva"));
  connect(remove, &QPushButton::clicked, this, [this] { DeleteRowClick(); });
  auto* sort = new QPushButton(QStringLiteral("Ordina"));
  connect(sort, &QPushButton::clicked, this, [this] { SortClick(); });
  auto* switches = new QGridLayout;
  auto* maxChars = new QHBoxLayout;
  maxChars->addWidget(new QLabel(QStringLiteral("Max car. colonna")));
  maxChars->addWidget(SpinMaxChars);
  switches->addLayout(maxChars, 0, 0);
  switches->addWidget(CheckTruncate, 0, 1);
  switches->addWidget(CheckCut, 0, 2);
  switches->addWidget(CheckGrid, 0, 3);
  switches->addWidget(CheckAverage, 0, 4);
  switches->addWidget(CheckSpaceLikeTable, 1, 0, 1, 2);
  switches->addWidget(CheckKeepOrder, 1, 2, 1, 2);
  switches->addWidget(font, 1, 4);
  switches->addWidget(CheckEditTitles, 2, 0, 1, 2);
  switches->addWidget(insert, 2, 2);
  switches->addWidget(remove, 2, 3);
  auto* tail = new QHBoxLayout;
  tail->addWidget(CheckRenumber);
  tail->addWidget(sort);
  switches->addLayout(tail, 2, 4);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(StringGridVis, 1);
  layout->addLayout(switches);
  Tabs->addTab(page, QStringLiteral(" Dati "));
  connect(Tabs, &QTabWidget::currentChanged, this, [this] { StringGridVis->viewport()->update(); });
}

void TFormAntStGrf::buildHeading() {
  auto* page = new QWidget;
  // The stored title is used when it was marked to be kept and is not empty; otherwise the title
  // of the request is shown.
  EditTitle = new QLineEdit(values_.keepTitle && !values_.title.isEmpty() ? values_.title : printRequest_.title);
  CheckKeepTitle = new QCheckBox(QStringLiteral("Salva"));
  auto* defaultTitle = new QPushButton(QStringLiteral("Titolo predefinito"));
  connect(defaultTitle, &QPushButton::clicked, this, [this] { EditTitle->setText(printRequest_.title); });
  auto* tableTitle = new QPushButton(QStringLiteral("Tabella titoli"));
  connect(tableTitle, &QPushButton::clicked, this, [this] {
    // The pick starts from the title on screen and writes into a local copy, so an empty result
    // leaves the edit box as it was.
    QString chosen = EditTitle->text();
    core::PickTableValue({.title = QStringLiteral("dei titoli"),
                          .columnTitle = QStringLiteral("Titolo"),
                          .tableName = QStringLiteral("Titoli_St.tab"),
                          .initial = chosen},
                         chosen);
    if (!chosen.isEmpty()) EditTitle->setText(chosen);
  });
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel(QStringLiteral("Titolo")));
  titleRow->addWidget(EditTitle, 1);
  titleRow->addWidget(CheckKeepTitle);
  titleRow->addWidget(defaultTitle);
  titleRow->addWidget(tableTitle);
  // The two memos must be made before the connections below, which use them directly as the
  // receivers of the clear buttons.
  MemoIniz1 = new QPlainTextEdit;
  MemoIniz2 = new QPlainTextEdit;
  CheckHeading = new QCheckBox(QStringLiteral("Stampare "));
  CheckEveryPage = new QCheckBox(QStringLiteral("su ogni inizio pag."));
  CheckHeadingBorder = new QCheckBox(QStringLiteral("con bordo"));
  CheckKeepHeading = new QCheckBox(QStringLiteral("Salva Intestazione"));
  connect(CheckHeading, &QCheckBox::toggled, this, [this] { updateVisibility(); });
  ButtonHeadingFont = new QPushButton(QStringLiteral("Carattere"));
  // One font serves both memos of the page, so the two parts of the heading look alike on screen.
  connect(ButtonHeadingFont, &QPushButton::clicked, this, [this] {
    chooseFont(values_.headingFont);
    for (QPlainTextEdit* memo : {MemoIniz1, MemoIniz2}) memo->setFont(ToQFont(values_.headingFont));
  });
  ButtonInsertHeading = new QPushButton(QStringLiteral("Ins. Intestazione"));
  connect(ButtonInsertHeading, &QPushButton::clicked, this, [this] { InsertHeadingClick(); });
  auto* clearHeading = new QPushButton(QStringLiteral("Cancella Int."));
  connect(clearHeading, &QPushButton::clicked, MemoIniz1, &QPlainTextEdit::clear);
  auto* clearData = new QPushButton(QStringLiteral("Cancella Dati"));
  connect(clearData, &QPushButton::clicked, MemoIniz2, &QPlainTextEdit::clear);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(titleRow);
  layout->addLayout(MemoBlock(QStringLiteral("  Intestazione "), MemoIniz1,
                              QStringLiteral(" Dati personalizzabili e salvabili nella configurazione da aggiungere "
                                             "all’intestazione "),
                              MemoIniz2));
  layout->addLayout(ButtonRow({ButtonHeadingFont, CheckHeading, CheckEveryPage, CheckHeadingBorder, CheckKeepHeading,
                               ButtonInsertHeading, clearHeading, clearData}));
  Tabs->addTab(page, QStringLiteral("Intestazione"));
}

// Built like the heading page: two memos sharing one font, with the border box and font button
// shown while the notes are to be printed.
void TFormAntStGrf::buildNotes() {
  auto* page = new QWidget;
  MemoFine1 = new QPlainTextEdit;
  MemoFine2 = new QPlainTextEdit;
  CheckNotes = new QCheckBox(QStringLiteral("Stampare"));
  CheckNotesBorder = new QCheckBox(QStringLiteral("con bordo"));
  CheckKeepNotes = new QCheckBox(QStringLiteral("Salva Note finali"));
  connect(CheckNotes, &QCheckBox::toggled, this, [this] { updateVisibility(); });
  ButtonNotesFont = new QPushButton(QStringLiteral("Carattere"));
  connect(ButtonNotesFont, &QPushButton::clicked, this, [this] {
    chooseFont(values_.notesFont);
    for (QPlainTextEdit* memo : {MemoFine1, MemoFine2}) memo->setFont(ToQFont(values_.notesFont));
  });
  auto* clearNotes = new QPushButton(QStringLiteral("Cancella Int."));
  connect(clearNotes, &QPushButton::clicked, MemoFine1, &QPlainTextEdit::clear);
  auto* clearData = new QPushButton(QStringLiteral("Cancella Dati"));
  connect(clearData, &QPushButton::clicked, MemoFine2, &QPlainTextEdit::clear);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(MemoBlock(QStringLiteral(" Note finali "), MemoFine1,
                              QStringLiteral(" Dati personalizzabili e salvabili nella configurazione da aggiungere "
                                             "alle note finali "),
                              MemoFine2));
  layout->addLayout(ButtonRow({ButtonNotesFont, CheckNotes, CheckNotesBorder, CheckKeepNotes, clearNotes, clearData}));
  Tabs->addTab(page, QStringLiteral("Note finali"));
}

// One rounding row is made per column, in the same order as the check list, so row r of the grid,
// item r of the list and entry r of the stored codes belong together.
void TFormAntStGrf::buildTotals(const QStringList& columns) {
  auto* page = new QWidget;
  CheckTotals = new QCheckBox(QStringLiteral("Stampare i Totali "));
  Edit_Tot = new QLineEdit;
  Edit_Tot->setPlaceholderText(QStringLiteral("Totali"));
  Edit_Tot->setToolTip(QStringLiteral("Totali"));
  // With three columns the range is 0 to 2. The max keeps the upper limit from becoming -1 when
  // there are no columns.
  SpinEdit_ColTot = Spin(0, std::max(0, int(columns.size()) - 1), 0);
  auto* top = new QHBoxLayout;
  top->addWidget(CheckTotals);
  top->addWidget(Edit_Tot, 1);
  top->addWidget(new QLabel(QStringLiteral("sulla colonna")));
  top->addWidget(SpinEdit_ColTot);
  auto* totalsBox = new QGroupBox(QStringLiteral(" Colonne su cui calcolare i totali "));
  auto* totalsLayout = new QVBoxLayout(totalsBox);
  CheckListBox_Tot = MakeCheckList(columns, values_.totalsMask, false);
  connect(CheckListBox_Tot, &QListWidget::itemChanged, this, [this] { refreshRoundingGrid(); });
  totalsLayout->addWidget(CheckListBox_Tot);
  totalsLayout->addLayout(SelectAllButtons(CheckListBox_Tot));
  auto* roundingBox = new QGroupBox(QStringLiteral("Arrotondamento sui totali colonna"));
  auto* roundingLayout = new QVBoxLayout(roundingBox);
  StringGrid_ArrTot = new QTableWidget(int(columns.size()), 3);
  StringGrid_ArrTot->setHorizontalHeaderLabels(
      {QStringLiteral("Colonna"), QStringLiteral("Arrotondamento"), QStringLiteral("Codice")});
  StringGrid_ArrTot->verticalHeader()->hide();
  core::SetGridTab(*StringGrid_ArrTot, core::GridTab::NextControl);
  // The cells cannot be typed into; a code is changed by double-clicking its row, which goes
  // through EditRoundingCode.
  StringGrid_ArrTot->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid_ArrTot->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  for (int r = 0; r < columns.size(); ++r) {
    StringGrid_ArrTot->setItem(r, 0, new QTableWidgetItem(columns[r]));
    // A missing entry reads as an empty text, and text that is not a number converts to 0, so both
    // give code 0 and a blank description. The stored text "1||3" gives 1, 0 and 3.
    const int code = roundingCodes_.value(r).trimmed().toInt();
    auto* description = new QTableWidgetItem(code > 0 ? core::DescribeFormatCode(code) : QString());
    description->setTextAlignment(Qt::AlignCenter);
    StringGrid_ArrTot->setItem(r, 1, description);
    // This text is the place the code lives while the window is open: takeValues reads it back
    // from here, not from roundingCodes_.
    StringGrid_ArrTot->setItem(r, 2, new QTableWidgetItem(QString::number(code)));
  }
  StringGrid_ArrTot->resizeColumnToContents(0);
  StringGrid_ArrTot->setColumnWidth(0, StringGrid_ArrTot->columnWidth(0) + 4);
  connect(StringGrid_ArrTot, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditRoundingCode(row); });
  roundingLayout->addWidget(StringGrid_ArrTot);
  auto* lists = new QHBoxLayout;
  lists->addWidget(totalsBox, 1);
  lists->addWidget(roundingBox, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addLayout(lists, 1);
  Tabs->addTab(page, QStringLiteral("Totali"));
  // The ticks were set before itemChanged was connected, so the rounding grid is brought in line
  // with them once by hand.
  refreshRoundingGrid();
}

void TFormAntStGrf::buildStyles(const QStringList& columns) {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  const std::pair<QString, QString> lists[] = {{QStringLiteral(" Grassetto "), values_.boldMask},
                                               {QStringLiteral(" Colore Rosso "), values_.redMask},
                                               {QStringLiteral(" Colore Blu "), values_.blueMask}};
  // Pointers to the members let one loop build the three boxes; this order must match that of the
  // captions and masks above, or a list would be filled from another style's mask.
  QListWidget** targets[] = {&CheckListBox_Grs, &CheckListBox_Red, &CheckListBox_Blu};
  for (int i = 0; i < 3; ++i) {
    auto* box = new QGroupBox(lists[i].first);
    auto* boxLayout = new QVBoxLayout(box);
    *targets[i] = MakeCheckList(columns, lists[i].second, false);
    boxLayout->addWidget(*targets[i]);
    boxLayout->addLayout(SelectAllButtons(*targets[i]));
    layout->addWidget(box);
  }
  Tabs->addTab(page, QStringLiteral("Stili"));
}

void TFormAntStGrf::buildBottomBar() {
  auto* bar = new QHBoxLayout;
  // Makes a button, connects it and adds it to the bar in call order. The button is returned for
  // the one caller that needs it afterwards, the mail button, which is hidden where mail is not
  // available.
  auto add = [&](const QString& caption, const QString& hint, auto handler) {
    auto* button = new QPushButton(caption);
    if (!hint.isEmpty()) button->setToolTip(hint);
    connect(button, &QPushButton::clicked, this, handler);
    bar->addWidget(button);
    return button;
  };
  add(QStringLiteral("Anteprima"), QString(), [this] { finish(Request::Preview); });
  // The printer is chosen while the window is still open. If the choice is cancelled, finish is
  // not called and the user stays in the window.
  add(QStringLiteral("Stampa"), QString(), [this] {
    if (ConfirmTablePrintDialog()) finish(Request::Print);
  });
  // The access check comes before finish, so a refusal leaves the window open and no PDF is
  // requested.
  add(QStringLiteral("PDF ->"), QString(), [this] {
    if (core::CheckModuleAccess(26, false, true)) finish(Request::Pdf);
  });
  add(QStringLiteral("Cartella"), QStringLiteral("Apre la cartella contenete i file PDF"),
      [] { core::ExploreFolder(core::WorkingFolders().ExchangeFolder.path()); });
  add(QStringLiteral("Esporta"), QString(), [this] { ExportClick(); });
  ButtonMail = add(QStringLiteral("Email"), QString(), [this] { MailClick(); });
  ButtonMail->setVisible(TablePrintMailAvailable());
  add(QStringLiteral("Memorizza"),
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"),
      [this] { StoreConfigurationClick(); });
  add(QStringLiteral("Carica"), QStringLiteral("Carica una configurazione precedentemente memorizzata"),
      [this] { LoadConfigurationClick(); });
  bar->addStretch();
  add(QStringLiteral("Chiudi"), QString(), [this] { finish(Request::None); });
  // Relies on the constructor having set a QVBoxLayout on the dialog already; without one,
  // layout() would be null here.
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

// Sets the switches, memos, fonts and totals caption. The check lists, the title and the sheet
// parameters are not among them, since they were filled as their pages were built.
void TFormAntStGrf::showValues(const TablePrintWindowValues& v) {
  CheckKeepMask->setChecked(v.keepColumnsMask);
  (v.nextTabular ? RadioTabular : RadioText)->setChecked(true);
  // Remembers the mode on show, which the radio buttons' handler compares with to see whether a
  // click really changed it.
  tabularShown_ = v.nextTabular;
  CheckAutoPreview->setChecked(v.autoPreview);
  CheckAutoMail->setChecked(v.autoMail);
  SpinMaxChars->setValue(v.maxColumnChars);
  CheckTruncate->setChecked(v.truncate);
  CheckCut->setChecked(v.cutHeadings);
  CheckGrid->setChecked(v.gridLines);
  CheckAverage->setChecked(v.averageColumns);
  CheckSpaceLikeTable->setChecked(v.spaceLikeTable);
  CheckKeepOrder->setChecked(v.keepColumnOrder);
  CheckEditTitles->setChecked(v.editTitles);
  // The toggled signal comes just when a state changes. A box that was unticked and stays unticked
  // sends none, so the editing rule is applied directly here, as the visibility is at the end.
  applyTitleEditing();
  CheckKeepTitle->setChecked(v.keepTitle);
  MemoIniz1->setPlainText(v.headingLines.join(u'\n'));
  MemoIniz2->setPlainText(v.headingPersonal.join(u'\n'));
  MemoFine1->setPlainText(v.notesLines.join(u'\n'));
  MemoFine2->setPlainText(v.notesPersonal.join(u'\n'));
  for (QPlainTextEdit* memo : {MemoIniz1, MemoIniz2}) memo->setFont(ToQFont(v.headingFont));
  for (QPlainTextEdit* memo : {MemoFine1, MemoFine2}) memo->setFont(ToQFont(v.notesFont));
  StringGridVis->setFont(ToQFont(v.dataFont));
  CheckHeading->setChecked(v.printHeading);
  CheckEveryPage->setChecked(v.headingEveryPage);
  CheckHeadingBorder->setChecked(v.headingBorder);
  CheckKeepHeading->setChecked(v.keepHeading);
  CheckNotes->setChecked(v.printNotes);
  CheckNotesBorder->setChecked(v.notesBorder);
  CheckKeepNotes->setChecked(v.keepNotes);
  CheckTotals->setChecked(v.printTotals);
  Edit_Tot->setText(v.totalsCaption);
  SpinEdit_ColTot->setValue(v.totalsCaptionColumn);
  updateVisibility();
}

// Shows the options of the heading and the notes while those are ticked, and the averages while
// the columns are not spaced like the table. Hiding a box does not untick it: its state is kept,
// and takeValues still reads it.
void TFormAntStGrf::updateVisibility() {
  const bool heading = CheckHeading->isChecked(), notes = CheckNotes->isChecked();
  CheckEveryPage->setVisible(heading);
  CheckHeadingBorder->setVisible(heading);
  ButtonHeadingFont->setVisible(heading);
  CheckNotesBorder->setVisible(notes);
  ButtonNotesFont->setVisible(notes);
  CheckAverage->setVisible(!CheckSpaceLikeTable->isChecked());
}

// Ticked: the titles and the first column can be edited; unticked they are fixed. The other
// cells can always be typed into.
void TFormAntStGrf::applyTitleEditing() {
  const bool titles = CheckEditTitles->isChecked();
  // Row 0, with the column numbers, is closed in both modes, because ColumnOrder depends on it.
  // Unticked, row 1 (the titles) and column 0 are closed and row 2, column 1 is open; ticked,
  // everything from row 1 on is open. The tick is captured by value, so the rule must be set again
  // after each change.
  gridModel_->setEditable([titles](int row, int column) { return row >= 1 && (titles || (row >= 2 && column != 0)); });
  StringGridVis->viewport()->update();
}

void TFormAntStGrf::setLineColour(unsigned colour) {
  lineColour_ = colour;
  // Red is in the lowest byte, then green, then blue: 0x804020 gives red 32, green 64 and blue
  // 128. QColor's own numeric form has them the other way round, hence the unpacking by hand.
  const QColor c(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
  PanelLineColour->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
  // The button's face is a sample of the colour, so that it is a button the eye finds.
  QPixmap sample(40, 12);
  sample.fill(c);
  PanelLineColour->setIcon(QIcon(sample));
  PanelLineColour->setIconSize(sample.size());
}

void TFormAntStGrf::finish(Request request) {
  // The request is stored before the dialog closes, because the loop in InstallTablePrintForm
  // reads it as soon as exec returns.
  request_ = request;
  accept();
}

// Writes straight into the font it is given, a member of values_. The fonts therefore reach the
// caller without takeValues reading them from a control. Cancelling leaves the font untouched.
void TFormAntStGrf::chooseFont(TablePrintFont& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), this);
  if (!ok) return;
  font.name = chosen.family();
  font.size = chosen.pointSize();
  // Packs the style into the bits ToQFont unpacks: italic and struck out give 2 + 8 = 10.
  font.style =
      (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) | (chosen.underline() ? 4 : 0) | (chosen.strikeOut() ? 8 : 0);
}

// Reads the controls into the settings, into the window's own values_ and, as a copy of that, into
// the caller's values. Working through values_ carries along what no control holds, such as the
// fonts. The result is false when the line spacing could not be read, but the other values are
// taken all the same.
bool TFormAntStGrf::takeValues(TablePrintSettingsState& settings, TablePrintWindowValues& values, QString& mask) const {
  TablePrintWindowValues& v = values_;
  settings.Copies = SpinCopies->value();
  settings.LeftMargin = SpinLeft->value();
  settings.RightMargin = SpinRight->value();
  settings.TopMargin = SpinTop->value();
  settings.BottomMargin = SpinBottom->value();
  settings.BlockSpace = SpinBlockSpace->value();
  settings.FontIncrease = SpinFontIncrease->value();
  settings.Orientation = RadioSideways->isChecked() ? 1 : 0;
  settings.LineColour = lineColour_;
  v.lineSpacingText = ComboLineSpacing->currentText();
  // Starts from the spacing in force, as a value for the parser to work on; the text itself is
  // kept as typed, whether or not it can be read.
  double spacing = settings.LineSpacing;
  const bool spacingRead = core::ParseNumber(v.lineSpacingText, spacing, 12);
  if (!spacingRead) core::ShowError(QStringLiteral("interlinea errata"));
  settings.LineSpacing = spacing;
  // Copied after the last setting is assigned, so that the record of what was shown includes the
  // line spacing. The next window starts from it.
  v.shown = settings;
  v.zoom = SliderZoom->value();
  mask = MaskOf(CheckListBox1);
  v.keepColumnsMask = CheckKeepMask->isChecked();
  // Stored even when it is not to be kept: the constructor looks at keepColumnsMask before using
  // it.
  v.columnsMask = mask;
  v.nextTabular = RadioTabular->isChecked();
  v.autoPreview = CheckAutoPreview->isChecked();
  v.autoMail = CheckAutoMail->isChecked();
  v.maxColumnChars = SpinMaxChars->value();
  v.truncate = CheckTruncate->isChecked();
  v.cutHeadings = CheckCut->isChecked();
  v.gridLines = CheckGrid->isChecked();
  v.averageColumns = CheckAverage->isChecked();
  v.spaceLikeTable = CheckSpaceLikeTable->isChecked();
  v.keepColumnOrder = CheckKeepOrder->isChecked();
  v.editTitles = CheckEditTitles->isChecked();
  // Each number is followed by a bar, so the order 2, 0, 1 is written "2|0|1|".
  v.columnOrder.clear();
  for (int n : ColumnOrder()) v.columnOrder += QString::number(n) + u'|';
  // Widths are listed from left to right as the user sees the columns. They line up with
  // columnOrder, which follows the same visual positions.
  v.screenWidths.clear();
  for (int k = 0; k < gridModel_->columnCount(); ++k)
    v.screenWidths.append(StringGridVis->columnWidth(StringGridVis->horizontalHeader()->logicalIndex(k)));
  v.title = EditTitle->text();
  v.keepTitle = CheckKeepTitle->isChecked();
  v.headingLines = MemoLines(MemoIniz1);
  v.headingPersonal = MemoLines(MemoIniz2);
  v.notesLines = MemoLines(MemoFine1);
  v.notesPersonal = MemoLines(MemoFine2);
  v.printHeading = CheckHeading->isChecked();
  v.headingEveryPage = CheckEveryPage->isChecked();
  v.headingBorder = CheckHeadingBorder->isChecked();
  v.keepHeading = CheckKeepHeading->isChecked();
  v.printNotes = CheckNotes->isChecked();
  v.notesBorder = CheckNotesBorder->isChecked();
  v.keepNotes = CheckKeepNotes->isChecked();
  v.printTotals = CheckTotals->isChecked();
  v.totalsCaption = Edit_Tot->text();
  v.totalsCaptionColumn = SpinEdit_ColTot->value();
  v.totalsMask = MaskOf(CheckListBox_Tot);
  // One code per row, each followed by a bar. Splitting the text again gives one extra empty entry
  // at the end, which buildTotals does not reach because it counts columns.
  v.roundingCodes.clear();
  for (int r = 0; r < StringGrid_ArrTot->rowCount(); ++r)
    v.roundingCodes += StringGrid_ArrTot->item(r, 2)->text() + u'|';
  v.boldMask = MaskOf(CheckListBox_Grs);
  v.redMask = MaskOf(CheckListBox_Red);
  v.blueMask = MaskOf(CheckListBox_Blu);
  // The caller's copy is made last, when each field above is up to date.
  values = v;
  return spacingRead;
}

// Combines two rearrangements: the order in which the columns were loaded, held in row 0, and the
// dragging done since, held by the header. If row 0 is "2", "0", "1" and the last column is
// dragged to the front, the header gives 2, 0, 1 and the result is 1, 2, 0.
QList<int> TFormAntStGrf::ColumnOrder() const {
  QList<int> order;
  const QHeaderView* header = StringGridVis->horizontalHeader();
  for (int k = 0; k < gridModel_->columnCount(); ++k) {
    const QString source = gridRows_.value(0).value(header->logicalIndex(k));
    // A column with no source number counts as being in its own visual place.
    order.append(source.isEmpty() ? k : source.toInt());
  }
  return order;
}

// Gives the rows in the visual column order and without the hidden row 0, so the titles are row 0
// of the result and its row r is gridRows_[r + 1].
QList<QStringList> TFormAntStGrf::VisibleRows() const {
  const QHeaderView* header = StringGridVis->horizontalHeader();
  const int columns = gridModel_->columnCount();
  QList<int> logical;
  bool inOrder = true;
  for (int k = 0; k < columns; ++k) {
    logical.append(header->logicalIndex(k));
    inOrder = inOrder && logical.last() == k;
  }
  // While no column has been moved the rows need no rebuilding. Qt's lists share their data until
  // one is written to, so even a long list costs little here.
  if (inOrder) return gridRows_.mid(1);  // the rows themselves, shared
  QList<QStringList> rows;
  rows.reserve(gridRows_.size());
  for (int r = 1; r < gridRows_.size(); ++r) {
    QStringList row;
    row.reserve(columns);
    // Reading with value gives an empty text where a row is shorter than the column count, so
    // every row of the result has the same length.
    for (int c : logical) row.append(gridRows_[r].value(c));
    rows.append(row);
  }
  return rows;
}

// Brings the settings up to date from the controls, refreshes the totals on a copy of the rows,
// writes the changed rows back into the window's grid and builds the job. Preview, print and PDF
// all start from here, so they work from the same data.
TablePrintJob TFormAntStGrf::PreparePrintJob() {
  QString mask;
  TablePrintWindowValues values;
  takeValues(TablePrintSettings(), values, mask);
  QList<QStringList> rows = VisibleRows();
  const QList<int> order = ColumnOrder();
  // The last row as it was before the totals are refreshed is kept, because the rows to write back
  // begin at the earlier of the old and new positions.
  const int before = printRequest_.lastRow;
  int last = before;
  RefreshTotalsRow(rows, order, last, values);
  const QHeaderView* header = StringGridVis->horizontalHeader();
  const int columns = gridModel_->columnCount();
  // The window holds one row more than the printed rows, the hidden row 0. If 10 rows become 11,
  // gridRows_ goes from 11 to 12: putRows is told position 11 and count 1, and the function passed
  // to it does the appending.
  if (gridRows_.size() < rows.size() + 1)
    gridModel_->putRows(int(gridRows_.size()), int(rows.size() + 1 - gridRows_.size()), [this, &rows, columns] {
      while (gridRows_.size() < rows.size() + 1) gridRows_.append(QStringList(columns));
    });
  // Rows before both the old and the new last row are not written back, which spares a long list.
  // With 8 before and 10 now, writing starts at 8; the lower limit of 1 leaves the titles alone.
  for (int r = std::max(1, std::min(before, last)); r < rows.size(); ++r)
    for (int k = 0; k < rows[r].size(); ++k) {
      QStringList& cells = gridRows_[r + 1];
      // The refreshed rows are in visual order and gridRows_ in logical order, so k must be
      // translated back; otherwise a dragged column would receive its neighbour's figures. Short
      // rows are padded before the write.
      const int c = header->logicalIndex(k);
      while (cells.size() <= c) cells.append(QString());
      cells[c] = rows[r][k];
    }
  // The cells were written behind the model's back, so the view is told to read them again.
  gridModel_->allRowsChanged();
  // Kept in the request so that the next print from the same window starts from the present last
  // row.
  printRequest_.lastRow = last;
  // The edited title goes into a copy. The request keeps its own title, which the "Titolo
  // predefinito" button puts back.
  GridPrintRequest shown = printRequest_;
  shown.title = EditTitle->text();
  return BuildTablePrintJob(rows, order, shown, values, mask);
}

void TFormAntStGrf::CarryOut(Request request) {
  // Leaves before a job is prepared, so closing the window does not refresh the totals.
  if (request == Request::None) return;
  // Must come before the switch: preparing the job also takes the controls' values, so the zoom
  // and the number of copies used below are those now on screen.
  const TablePrintJob job = PreparePrintJob();
  switch (request) {
    case Request::Preview: PreviewTablePrint(job, values_.zoom); break;
    case Request::Print: PrintTableCopies(job, TablePrintSettings().Copies); break;
    case Request::Pdf: MakeTablePdfFile(job, printRequest_.pdfName, false); break;
    case Request::None: break;
  }
}

// Installs two hooks: the dialog that chooses the printer before a table print, and the window
// itself with the loop that runs its requests.
void InstallTablePrintForm() {
  InstallTablePrintDialog([] {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The printer chosen (or the file printed to) becomes the printer of the jobs that follow.
    const QString name = printer.printerName(), file = printer.outputFileName();
    // The name and file are captured by value because the local printer is gone once the dialog
    // function returns. Each job gets a new QPrinter, with an empty name leaving the default
    // printer and an empty file leaving the output where it was.
    InstallPrinterDeviceFactory([name, file](int) {
      auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
      if (!name.isEmpty()) chosen->setPrinterName(name);
      if (!file.isEmpty()) chosen->setOutputFileName(file);
      return MakeQPrinterDevice(std::move(chosen));
    });
    return true;
  });
  InstallGridPrintWindow([](const QAbstractItemModel& grid, GridPrintRequest& request, TablePrintWindowValues& values) {
    // One window serves the whole loop, so edits to rows, columns and texts survive each preview
    // or print. It works on its own copy of the values.
    TFormAntStGrf form(grid, request, values);
    // Automatic preview and mail run before the window is first shown, from the values it was
    // built with.
    if (values.autoPreview) form.CarryOut(TFormAntStGrf::Request::Preview);
    if (TablePrintMailAvailable() && values.autoMail && !request.autoPdf) form.MailClick();
    for (;;) {
      form.exec();
      // Request::None ends the loop; the other requests are carried out while the window is
      // closed, and then it is shown again.
      if (form.request() == TFormAntStGrf::Request::None) break;
      form.CarryOut(form.request());
    }
    QString mask;
    // Taken once more after the loop, so that changes made since the last print, or without
    // printing at all, also reach the caller.
    form.takeValues(TablePrintSettings(), values, mask);
    ReportMode().TabularPrint = values.nextTabular;
    // The mask is optional for the caller: without a place to put it, the choice of columns goes
    // back just in the values.
    if (request.columnMask != nullptr) *request.columnMask = mask;
  });
}

}  // namespace printing
