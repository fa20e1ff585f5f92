// TFormStEtic, "Stampa Etichette".
#include "printing/forms/label_printing_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/char_filters.h"
#include "core/dialog_services.h"
#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/settings_file.h"
#include "core/small_choosers.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/document_lookup.h"
#include "documents/document_records.h"
#include "printing/page_preview.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"

namespace printing {

namespace label_form {

// The order of these values is a contract. kTitles and the percents in FillItemGrid are indexed by
// them, and the lists of ItemCells and SetItemCells start at kLung, so cell index is column minus
// 2: kDisattiva is 10 and travels as c[8]. A column added or moved here has to be moved in all of
// those, and kColumnCount must stay last because it serves as the count, 18.
enum Column {
  kNumber,
  kCampo,
  kLung,
  kX,
  kY,
  kCarattere,
  kStile,
  kDim,
  kColore,
  kAllinea,
  kDisattiva,
  kHcb,
  kXcb,
  kYcb,
  kScb,
  kDiscb,
  kPrefisso,
  kSuffisso,
  kColumnCount
};
// One title for each Column value, in the same order. The texts also drive behaviour:
// ItemCellColours picks the text colour from the capital letters it finds in a title, so renaming
// a column can change its colour.
const QStringList kTitles = {QStringLiteral("N."),      QStringLiteral("Campo"),     QStringLiteral("Lung"),
                             QStringLiteral("X"),       QStringLiteral("Y"),         QStringLiteral("Carattere"),
                             QStringLiteral("Stile"),   QStringLiteral("Dim"),       QStringLiteral("Colore"),
                             QStringLiteral("Allinea"), QStringLiteral("Disattiva"), QStringLiteral("H cb"),
                             QStringLiteral("X cb"),    QStringLiteral("Y cb"),      QStringLiteral("S cb"),
                             QStringLiteral("Dis cb"),  QStringLiteral("Prefisso"),  QStringLiteral("Suffisso")};

// Real and ToReal hand the same 11 to the formatter and to the parser. Keep the two in step,
// because a value shown in a box is read back from its text when the window is collected.
QString Real(double v) { return core::FormatNumber(11, true, v); }
QString Int(int v) { return core::FormatIntegerBlankZero(v); }
// A flag is shown as "S" or as a single space. IsYes reads it back from the first character alone,
// in either case, so "S", "s" and "Si" count as yes, while an empty cell, a space or "1" counts as
// no.
QString Yes(bool v) { return v ? QStringLiteral("S") : QStringLiteral(" "); }
// The error flag is dropped, so callers get a number whatever the text was and cannot tell
// unreadable text from a typed value. ToInt works the same way for integers.
double ToReal(const QString& t) {
  bool error = false;
  return core::TextToFloatFlag(t, 11, error);
}
int ToInt(const QString& t) {
  bool error = false;
  return core::TextToIntFlag(t, error);
}
bool IsYes(const QString& t) { return t.startsWith(QLatin1Char('S')) || t.startsWith(QLatin1Char('s')); }

// The cells of one item from "Lung" to "Suffisso".
QStringList ItemCells(const RecParEtc2& i) {
  // Sixteen cells, in the column order from kLung to kSuffisso. SetItemCells reads the same
  // positions back, so the two lists must change together.
  return {Int(i.Lung1),    Real(i.x1),         Real(i.y1),        i.Cart1,         Int(i.Styl1),    Int(i.Size1),
          Int(i.Colr1),    Int(i.Alln1),       Yes(i.DisParamOk), Real(i.hCodBar), Real(i.xCodBar), Real(i.yCodBar),
          Real(i.sCodBar), Yes(i.DisCodBarOk), i.Prefisso,        i.Suffisso};
}
// Takes at least 16 strings, since c[15] is read without a length check; CollectLabelWindow passes
// exactly the columns from kLung to kSuffisso. The font name, prefix and suffix are trimmed, so a
// space typed at the outer end of a prefix or suffix is not kept.
void SetItemCells(RecParEtc2& i, const QStringList& c) {
  i.Lung1 = ToInt(c[0]);
  i.x1 = ToReal(c[1]);
  i.y1 = ToReal(c[2]);
  i.Cart1 = c[3].trimmed();
  i.Styl1 = ToInt(c[4]);
  i.Size1 = ToInt(c[5]);
  i.Colr1 = ToInt(c[6]);
  i.Alln1 = ToInt(c[7]);
  i.DisParamOk = IsYes(c[8]);
  i.hCodBar = ToReal(c[9]);
  i.xCodBar = ToReal(c[10]);
  i.yCodBar = ToReal(c[11]);
  i.sCodBar = ToReal(c[12]);
  i.DisCodBarOk = IsYes(c[13]);
  i.Prefisso = c[14].trimmed();
  i.Suffisso = c[15].trimmed();
}

// Maps a grid number to its items in the sheet: 1 fields, 2 constants, 3 document header, and any
// other value the document lines. The pointer is to the start of the array, but callers count
// items from 1 to RowsOf(grid), so each array needs one element more than its grid has rows.
RecParEtc2* ItemsOf(LabelSheetModel& m, int grid) {
  switch (grid) {
    case 1: return m.FieldItems.data();
    case 2: return m.ConstantItems.data();
    case 3: return m.HeaderItems.data();
    default: return m.LineItems.data();
  }
}
// The fields grid has its own limit and the other three share one. The same number sizes the grid
// and bounds the loops that fill and collect it, so a grid row and its item cannot drift apart.
int RowsOf(int grid) { return grid == 1 ? kLabelFieldItems : kLabelOtherItems; }

// A table cell that was never written has no item, so a null item reads as an empty string and
// callers need no test of their own. This also covers a row or column outside the table, for which
// Qt returns null.
QString CellText(const QTableWidget& g, int row, int column) {
  const QTableWidgetItem* item = g.item(row, column);
  return item ? item->text() : QString();
}
// Reusing an existing item keeps its flags, so the cells FillItemGrid has locked stay locked when
// their text is replaced. A new item belongs to the table once setItem has taken it. Either way
// the table emits cellChanged, which the constructor's handler has to tell apart from typing.
void SetCell(QTableWidget& g, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = g.item(row, column))
    item->setText(text);
  else
    g.setItem(row, column, new QTableWidgetItem(text));
}

// Titles with "X" in maroon, "Y" in navy, "L" in red (0x00BBGGRR); rows alternate their ground.
core::GridCellColours ItemCellColours(int row, int column) {
  // The first match wins and the search is case-sensitive: "X cb" turns maroon and "Lung" red,
  // while "Allinea" has just small l's and keeps the default text colour.
  core::GridCellColours colours;
  const QString& title = kTitles[column];
  if (title.contains(QLatin1Char('X')))
    colours.text = 0x000080;
  else if (title.contains(QLatin1Char('Y')))
    colours.text = 0x800000;
  else if (title.contains(QLatin1Char('L')))
    colours.text = 0x0000FF;
  // Rows count from 0, so the first row takes the tinted ground and the second the white one. Read
  // as 0x00BBGGRR, 0xF4F0EC is red EC, green F0 and blue F4.
  colours.background = row % 2 ? 0xFFFFFF : 0xF4F0EC;
  return colours;
}

// Holds one copied row as a chain of bar fields, from "Campo" to "Suffisso". It lives in the
// shared state and not in the form, so the four grids use the same copy, and a window can find a
// row already there when it opens.
struct RowClipboardState {
  QString row;
};
QString& RowClipboard() { return core::StateOf<RowClipboardState>().row; }

QLineEdit* NumberBox(QWidget* parent, int width = 70) {
  auto* e = new QLineEdit(parent);
  e->setFixedWidth(width);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// A caption and its box on one row of a form layout.
void AddRow(QGridLayout* grid, int row, const QString& caption, QWidget* box, QWidget* extra = nullptr) {
  // The caption label is created without a parent. The layout gives it to the widget it manages,
  // which then owns and deletes it.
  grid->addWidget(new QLabel(caption), row, 0);
  grid->addWidget(box, row, 1);
  if (extra) grid->addWidget(extra, row, 2);
}

}  // namespace label_form

using namespace label_form;

// Builds every page first, then connects the commands, and loads the label file last.
// LoadLabelWindow writes into controls on all the pages and ends in UpdateVisibility, so each
// control must exist before it runs. The request is kept in request_ because the archive, the
// document and the options are read again at every load, save and print.
TFormStEtic::TFormStEtic(const LabelWindowRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
  setWindowTitle(QStringLiteral("Stampa Etichette"));
  const bool doc = request.options.docMode;
  // saveFlag decides whether CollectLabelWindow writes the label file. A window opened to edit the
  // layout starts with it set; one opened to print starts with it clear, so printing an untouched
  // layout does not rewrite the file.
  saveFlag = !request.options.printMode;
  auto* main = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  main->addWidget(PageControl, 1);

  // "Stampa"
  TabStampa = new QWidget;
  auto* stampa = new QGridLayout(TabStampa);
  auto* copies = new QGroupBox(QStringLiteral("Numero di copie etichette"), TabStampa);
  auto* copiesGrid = new QGridLayout(copies);
  Esattamente = new QRadioButton(QStringLiteral("esattamente:"), copies);
  NumCopie = NumberBox(copies);
  PariCampo = new QRadioButton(QStringLiteral("pari al valore del campo:"), copies);
  CampoCopie = new QComboBox(copies);
  CampoCopie->setMinimumWidth(220);
  PariQuantita = new QRadioButton(QStringLiteral("pari al valore della \"Quantità\" contenuta nel documento"), copies);
  PariColli = new QRadioButton(QStringLiteral("pari al valore del dato \"N. colli\" contenuto nel documento"), copies);
  copiesGrid->addWidget(Esattamente, 0, 0);
  copiesGrid->addWidget(NumCopie, 0, 1, Qt::AlignLeft);
  copiesGrid->addWidget(PariCampo, 1, 0);
  copiesGrid->addWidget(CampoCopie, 1, 1);
  copiesGrid->addWidget(PariQuantita, 2, 0, 1, 2);
  copiesGrid->addWidget(PariColli, 3, 0, 1, 2);
  // Copies by quantity or by packages need a document to take the number from, so both choices are
  // hidden outside document mode. LoadLabelWindow applies the same rule when it reads the stored
  // mode.
  PariQuantita->setVisible(doc);
  PariColli->setVisible(doc);
  Dividere = new QCheckBox(QStringLiteral("Dividere il numero di copie per ..."), copies);
  Divisore = NumberBox(copies);
  copiesGrid->addWidget(Dividere, 4, 0);
  copiesGrid->addWidget(Divisore, 4, 1, Qt::AlignLeft);
  stampa->addWidget(copies, 0, 0, 1, 2);
  PrimoFoglio = new QCheckBox(QStringLiteral("Primo foglio etichette utilizzato in parte"), TabStampa);
  GiaUtilizzateLabel = new QLabel(QStringLiteral("etichette già utilizzate"), TabStampa);
  GiaUtilizzate = NumberBox(TabStampa);
  auto* used = core::NewButtonRow({PrimoFoglio, GiaUtilizzate, GiaUtilizzateLabel});
  stampa->addLayout(used, 1, 0, 1, 2);
  auto* highlight = new QGroupBox(QStringLiteral("Evidenziare:"), TabStampa);
  auto* hl = new QHBoxLayout(highlight);
  SpazioDati = new QCheckBox(QStringLiteral("Lo spazio dei dati"), highlight);
  Taglio = new QCheckBox(QStringLiteral("Il taglio delle etichette"), highlight);
  DimensionePagina = new QCheckBox(QStringLiteral("Dimensione utile pagina"), highlight);
  AncheInStampa = new QCheckBox(QStringLiteral("anche in stampa"), highlight);
  Taglio->setChecked(true);
  DimensionePagina->setChecked(true);
  for (QCheckBox* b : {SpazioDati, Taglio, DimensionePagina, AncheInStampa}) hl->addWidget(b);
  stampa->addWidget(highlight, 2, 0, 1, 2);
  Pausa = new QCheckBox(QStringLiteral("Pausa inserimento fogli:  ogni"), TabStampa);
  PausaFogli = NumberBox(TabStampa);
  PausaFogli->setText(QStringLiteral("10"));
  auto* pause = new QHBoxLayout;
  pause->addWidget(Pausa);
  pause->addWidget(PausaFogli);
  pause->addWidget(new QLabel(QStringLiteral("fogli")));
  pause->addStretch();
  stampa->addLayout(pause, 3, 0, 1, 2);
  Tronca = new QCheckBox(QStringLiteral("Tronca i dati che non rientrano nel loro spazio"), TabStampa);
  BloccaSalto = new QCheckBox(QStringLiteral("Blocca il salto pagina della stampante"), TabStampa);
  stampa->addWidget(Tronca, 4, 0, 1, 2);
  stampa->addWidget(BloccaSalto, 5, 0, 1, 2);
  auto* fileBox = new QGroupBox(TabStampa);
  auto* fileRow = new QHBoxLayout(fileBox);
  FileLabel = new QLabel(
      QStringLiteral(" File parametri etichette ") + storage::GetElementNamePlural(request.archive) + QLatin1Char(' '),
      fileBox);
  FileName = new QLineEdit(fileBox);
  auto* cambia = new QPushButton(QStringLiteral("Cambia ..."), fileBox);
  fileRow->addWidget(FileLabel);
  fileRow->addWidget(FileName, 1);
  fileRow->addWidget(cambia);
  stampa->addWidget(fileBox, 6, 0, 1, 2);
  auto* configRow = new QHBoxLayout;
  auto* store = new QPushButton(QStringLiteral("Salva impostazioni"), TabStampa);
  auto* load = new QPushButton(QStringLiteral("Carica impostazioni"), TabStampa);
  configRow->addWidget(store);
  configRow->addWidget(load);
  configRow->addStretch();
  stampa->addLayout(configRow, 7, 0, 1, 2);
  // These two boxes are in no layout and stay hidden. They carry SizeMultiplier and SizeLength
  // from the sheet to CollectLabelWindow, so a save writes back the values that were loaded. The
  // multiplier is also stored in and restored from the window configuration.
  Moltiplicatore = new QLineEdit(TabStampa);
  Lunghezza = new QLineEdit(TabStampa);
  Moltiplicatore->hide();
  Lunghezza->hide();
  stampa->setRowStretch(8, 1);
  // The print options scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  PageControl->addTab(core::ScrollingPage(TabStampa), QStringLiteral("Stampa"));

  // Item grids.
  const QStringList pages = {QString(), QStringLiteral("Campi"), QStringLiteral("Costanti"),
                             QStringLiteral("Testata doc."), QStringLiteral("Dettaglio doc.")};
  // Grids are numbered 1 to 4, the numbering ItemsOf and RowsOf expect. Entry 0 of the page titles
  // is an empty filler that keeps the two aligned, and grids[0] is not assigned here.
  for (int g = 1; g <= 4; ++g) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Enter or Tab fills a "+" from the cell above and cleans the cell: Tab goes through the cells.
    QTableWidget* grid =
        core::NewGrid({.titles = kTitles, .readOnly = false, .styled = true, .tab = core::GridTab::NextCell}, page);
    grid->setRowCount(RowsOf(g));
    // The colours are set only when the grid's delegate really is a cell painter; with another
    // delegate the grid works the same, without them.
    if (auto* painter = dynamic_cast<core::GridCellPainter*>(grid->itemDelegate()))
      painter->colours = [](const core::GridCellPlace& place) { return ItemCellColours(place.row, place.column); };
    grid->installEventFilter(this);  // Tab
    // Enter, in a typed cell once it is written or on the grid: "+" copies the cell above; the key
    // then goes on as Qt's.
    core::InstallCellCommit(*grid, [this, grid](const QKeyEvent&) {
      FillFromAbove(*grid);
      return false;
    });
    // A cell typed and left with Tab (or Enter) is checked once its editor has written it: the
    // change comes while the cell's editor, on the grid, still has the focus (the window's own
    // changes come from elsewhere).
    connect(grid, &QTableWidget::cellChanged, this, [this, grid](int row, int column) {
      const QWidget* focus = QApplication::focusWidget();
      if (focus != nullptr && grid->viewport()->isAncestorOf(focus))
        core::RunAfterCellCommit(*grid, [this, grid, row, column] { FillCellFromAbove(*grid, row, column); });
    });
    grids[std::size_t(g)] = grid;
    layout->addWidget(grid);
    if (g == 3)
      layout->addWidget(NomiTestata = new QCheckBox(QStringLiteral("Stampare anche il nome del campo"), page));
    if (g == 4)
      layout->addWidget(NomiDettaglio = new QCheckBox(QStringLiteral("Stampare anche il nome del campo"), page));
    // The item pages are added as they are, without a scrolling wrapper, so the pointers stored on
    // the next line are the very widgets the tab control returns. The currentChanged handler and
    // the indexOf calls further down compare against them; wrapping a page here would break both.
    PageControl->addTab(page, pages[g]);
    (g == 1 ? TabCampi : g == 2 ? TabCostanti : g == 3 ? TabTestata : TabDettaglio) = page;
  }

  // "Cod. a barre"
  TabCodBarre = new QWidget;
  auto* bc = new QGridLayout(TabCodBarre);
  BarcodeOn = new QCheckBox(QStringLiteral("Stampare il codice a barre (EAN13 o EAN8) sull'etichetta"), TabCodBarre);
  bc->addWidget(BarcodeOn, 0, 0, 1, 3);
  bc->addWidget(new QLabel(QStringLiteral("come codice utilizzare:")), 1, 0);
  DaCampo = new QRadioButton(QStringLiteral("il valore del campo"), TabCodBarre);
  DaValore = new QRadioButton(QStringLiteral("il valore"), TabCodBarre);
  BarcodeField = NumberBox(TabCodBarre);
  BarcodeValue = new QLineEdit(TabCodBarre);
  bc->addWidget(DaCampo, 2, 0);
  bc->addWidget(BarcodeField, 2, 1);
  bc->addWidget(DaValore, 3, 0);
  bc->addWidget(BarcodeValue, 3, 1, 1, 2);
  AddRow(bc, 4, QStringLiteral("Distanza dal bordo sinistro"), BarcodeLeft = NumberBox(TabCodBarre));
  AddRow(bc, 5, QStringLiteral("Distanza dal bordo superiore"), BarcodeTop = NumberBox(TabCodBarre));
  AddRow(bc, 6, QStringLiteral("Altezza codice"), BarcodeHeight = NumberBox(TabCodBarre));
  BarcodeDigits = new QCheckBox(QStringLiteral("Stampare cifre codice a barre"), TabCodBarre);
  bc->addWidget(BarcodeDigits, 7, 0, 1, 3);
  auto* common =
      new QGroupBox(QStringLiteral("Parametri in comune fra tutti i dati stampati con codici a barre:"), TabCodBarre);
  auto* cg = new QGridLayout(common);
  AddRow(cg, 0, QStringLiteral("Spessore modulo nominale"), ModuleWidth = NumberBox(common));
  AddRow(cg, 1, QStringLiteral("% di riduzione modulo: per st. aghi (30), InkJet (15), Laser (0)"),
         ModuleReduction = NumberBox(common));
  AddRow(cg, 2, QStringLiteral("Lunghezza max in caratteri del codice a barre"), BarcodeMaxLength = NumberBox(common));
  bc->addWidget(common, 8, 0, 1, 3);
  bc->setRowStretch(9, 1);
  PageControl->addTab(TabCodBarre, QStringLiteral("Cod. a barre"));

  // "Dimensioni"
  TabDimensioni = new QWidget;
  auto* dim = new QGridLayout(TabDimensioni);
  dim->addWidget(new QLabel(QStringLiteral("Esprimere tutte le misure in mm ")), 0, 0, 1, 3);
  AddRow(dim, 1, QStringLiteral("Larghezza utile pagina"), PageWidth = NumberBox(TabDimensioni));
  AddRow(dim, 2, QStringLiteral("Altezza utile pagina"), PageHeight = NumberBox(TabDimensioni));
  AddRow(dim, 3, QStringLiteral("Numero di colonne"), Columns = NumberBox(TabDimensioni));
  AddRow(dim, 4, QStringLiteral("Numero di righe per pagina"), Rows = NumberBox(TabDimensioni));
  AddRow(dim, 5, QStringLiteral("Spazio iniziale"), TopSpace = NumberBox(TabDimensioni));
  AddRow(dim, 6, QStringLiteral("Spazio a sinistra"), LeftSpace = NumberBox(TabDimensioni));
  auto* calcX = new QPushButton(QStringLiteral("Calcola la larghezza delle etichette"), TabDimensioni);
  auto* calcY = new QPushButton(QStringLiteral("Calcola l'altezza delle etichette"), TabDimensioni);
  AddRow(dim, 7, QStringLiteral("Larghezza (passo fra) etichette"), PitchX = NumberBox(TabDimensioni), calcX);
  AddRow(dim, 8, QStringLiteral("Altezza (passo fra) etichette"), PitchY = NumberBox(TabDimensioni), calcY);
  AddRow(dim, 9, QStringLiteral("Fattore di stampa (0)"), PrintFactor = NumberBox(TabDimensioni));
  Allineamento = new QComboBox(TabDimensioni);
  Allineamento->addItems({QStringLiteral("a sinistra"), QStringLiteral("centrato"), QStringLiteral("a destra")});
  AddRow(dim, 10, QStringLiteral("Allineamento testo"), Allineamento);
  MarginiColonneBox = new QGroupBox(QStringLiteral("Margine sinistro etichette"), TabDimensioni);
  MarginiColonne = core::NewGrid({.readOnly = false}, MarginiColonneBox);
  MarginiColonne->setRowCount(1);
  MarginiColonne->setColumnCount(1);
  MarginiColonne->setFixedHeight(60);
  MarginiColonneBox->setMaximumHeight(110);
  (new QVBoxLayout(MarginiColonneBox))->addWidget(MarginiColonne);
  MarginiRigheBox = new QGroupBox(QStringLiteral("Margine superiore etichette"), TabDimensioni);
  MarginiRighe = new QTableWidget(1, 1, MarginiRigheBox);
  MarginiRighe->horizontalHeader()->hide();
  core::SetGridTab(*MarginiRighe, core::GridTab::NextControl);
  (new QVBoxLayout(MarginiRigheBox))->addWidget(MarginiRighe);
  dim->addWidget(MarginiColonneBox, 11, 0, 1, 3);
  dim->addWidget(MarginiRigheBox, 1, 3, 11, 1);
  dim->setColumnStretch(3, 1);
  // The measures scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  PageControl->addTab(core::ScrollingPage(TabDimensioni), QStringLiteral("Dimensioni"));

  // "Immagini"
  TabImmagini = new QWidget;
  auto* img = new QGridLayout(TabImmagini);
  const QStringList imageTitles = {QStringLiteral("Foto"), QStringLiteral("Immagine 1"), QStringLiteral("Immagine 2"),
                                   QStringLiteral("Immagine 3"), QStringLiteral("Immagine 4 (Sfondo)")};
  const QStringList boxTitles = {QStringLiteral("da X1"), QStringLiteral("a X2"), QStringLiteral("da Y1"),
                                 QStringLiteral("a Y2")};
  for (int s = 0; s <= kLabelImages; ++s) {
    // Entry 0 of images is the photo and entries from 1 on are the numbered images, matching
    // LabelImages in the sheet. On screen the photo goes last: with four images it gets slot 5 and
    // so row 4, while image 1 gets row 0. imageTitles has five entries, so more images would need
    // more titles.
    const int slot = s == 0 ? kLabelImages + 1 : s;  // the photo last
    auto* group = new QGroupBox(imageTitles[s], TabImmagini);
    auto* gl = new QHBoxLayout(group);
    ImageControls& c = images[std::size_t(s)];
    c.insert = new QCheckBox(QStringLiteral("Inserire"), group);
    gl->addWidget(c.insert);
    // The four boxes are in the order from X, to X, from Y, to Y. LoadLabelWindow and
    // CollectLabelWindow address them by that position, 0 to 3.
    for (int k = 0; k < 4; ++k) {
      c.captions.append(new QLabel(boxTitles[k], group));
      gl->addWidget(c.captions.last());
      gl->addWidget(c.box[std::size_t(k)] = NumberBox(group, 50));
    }
    // The photo has no file name of its own here, so it gets neither name box nor browse button.
    // UpdateVisibility tests both pointers for null for this reason.
    if (s > 0) {
      c.captions.append(new QLabel(QStringLiteral("Nome"), group));
      gl->addWidget(c.captions.last());
      gl->addWidget(c.name = new QLineEdit(group), 1);
      gl->addWidget(c.browse = new QPushButton(QStringLiteral("Sfoglia..."), group));
      connect(c.browse, &QPushButton::clicked, this, [this, s] { BrowseImage(s); });
    }
    gl->addStretch();
    connect(c.insert, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
    img->addWidget(group, slot - 1, 0);
  }
  Estendere =
      new QCheckBox(QStringLiteral("Estendere le immagini o le foto su tutto lo spazio a disposizione"), TabImmagini);
  RiportaPercorso = new QCheckBox(QStringLiteral("Riporta percorso file"), TabImmagini);
  img->addWidget(Estendere, 6, 0);
  img->addWidget(RiportaPercorso, 7, 0);
  img->setRowStretch(8, 1);
  PageControl->addTab(core::ScrollingPage(TabImmagini), QStringLiteral("Immagini"));  // as the measures

  // "N. Copie"
  TabCopie = new QWidget;
  auto* cp = new QVBoxLayout(TabCopie);
  cp->addWidget(new QLabel(
      QStringLiteral("E' possibile specificare per ogni articolo il numero di copie di etichette da stampare")));
  // The column order is read back by position in RunOptions: code, description, copies, then the
  // three notes in columns 3 to 5.
  CopieGrid = new QTableWidget(2, 6, TabCopie);
  CopieGrid->setHorizontalHeaderLabels({QStringLiteral("Cod. ") + storage::GetArticleNameSingular(),
                                        QStringLiteral("Descrizione"), QStringLiteral("N."), QStringLiteral("Note-1"),
                                        QStringLiteral("Note-2"), QStringLiteral("Note-3")});
  CopieGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  core::SetGridTab(*CopieGrid, core::GridTab::NextControl);
  core::ApplyGridStyle(*CopieGrid);
  cp->addWidget(CopieGrid, 1);
  cp->addWidget(CopieCaption = new QLabel(TabCopie));
  cp->addWidget(new QLabel(QStringLiteral(
      "Per stampare le Note utilizzare le variabili NOTE-1, NOTE-2 e NOTE-3 nelle costanti o nei dati")));
  auto* cpRow = new QHBoxLayout;
  cpRow->addWidget(ModificaCopie = new QCheckBox(QStringLiteral("Modifica N. copie e/o Note"), TabCopie));
  cpRow->addWidget(Ricalcola = new QPushButton(QStringLiteral("Ricalcola N. copie"), TabCopie));
  cpRow->addStretch();
  cp->addLayout(cpRow);
  PageControl->addTab(TabCopie, QStringLiteral("N. Copie"));

  // Bottom bar.
  auto* bar = new QHBoxLayout;
  Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  Chiudi->setToolTip(QStringLiteral("Esce senza salvare"));
  ImportaDa = new QPushButton(QStringLiteral("Importa da"), this);
  Carattere = new QPushButton(QStringLiteral("Carattere"), this);
  CancellaRiga = new QPushButton(QStringLiteral("Cancella riga"), this);
  Stampa = new QPushButton(QStringLiteral("Stampa"), this);
  Salva = new QPushButton(QStringLiteral("Salva"), this);
  Help = new QPushButton(QStringLiteral("Help"), this);
  Anteprima = new QPushButton(QStringLiteral("Anteprima"), this);
  Copia = new QPushButton(QStringLiteral("Copia"), this);
  Incolla = new QPushButton(QStringLiteral("Incolla"), this);
  Calcolatrice = new QPushButton(QStringLiteral("Calcolatrice"), this);
  Allinea = new QPushButton(QStringLiteral("Allinea"), this);
  ChiudiDopo = new QCheckBox(QStringLiteral("Chiudi"), this);
  ChiudiDopo->setToolTip(QStringLiteral("Indica che si vuole chiudere la finestra dopo la stampa"));
  ChiudiDopo->setChecked(true);
  // The commands of the rows a page lists stand in a row of their own, shown with those pages: in
  // one row with the others they made the window wider than a screen at 125 %.
  auto* rowCommands = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Carattere, CancellaRiga, Copia, Incolla, Allinea})
    rowCommands->addWidget(w);
  rowCommands->addStretch(1);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Chiudi, ImportaDa, Calcolatrice, Help, Anteprima, Salva, Stampa, ChiudiDopo})
    bar->addWidget(w);
  main->addLayout(rowCommands);
  main->addLayout(bar);

  // Commands.
  connect(Stampa, &QPushButton::clicked, this, &TFormStEtic::StampaClick);
  connect(Anteprima, &QPushButton::clicked, this, &TFormStEtic::AnteprimaClick);
  connect(Salva, &QPushButton::clicked, this, &TFormStEtic::SalvaClick);
  // Closing goes straight to reject, without CollectLabelWindow, so what was typed since the last
  // collect reaches neither the shared sheet nor the file.
  connect(Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(cambia, &QPushButton::clicked, this, &TFormStEtic::CambiaClick);
  connect(ImportaDa, &QPushButton::clicked, this, &TFormStEtic::ImportaDaClick);
  connect(Carattere, &QPushButton::clicked, this, &TFormStEtic::CarattereClick);
  connect(Allinea, &QPushButton::clicked, this, &TFormStEtic::AllineaClick);
  connect(CancellaRiga, &QPushButton::clicked, this, &TFormStEtic::CancellaRigaClick);
  connect(Copia, &QPushButton::clicked, this, &TFormStEtic::CopiaClick);
  connect(Incolla, &QPushButton::clicked, this, &TFormStEtic::IncollaClick);
  connect(Ricalcola, &QPushButton::clicked, this, &TFormStEtic::RicalcolaClick);
  connect(store, &QPushButton::clicked, this, &TFormStEtic::StoreConfigurationClick);
  connect(load, &QPushButton::clicked, this, &TFormStEtic::LoadConfigurationClick);
  connect(Help, &QPushButton::clicked, this, [doc] {
    core::ShowHelpPage(doc ? QStringLiteral("anagrafica\\stampa_etichette_dettagli_doc.html")
                           : QStringLiteral("anagrafica\\stampa_etichette.html"));
  });
  connect(Calcolatrice, &QPushButton::clicked, this, [] {
    QString result;
    storage::OpenCalculator(QString(), false, result);
  });
  connect(calcX, &QPushButton::clicked, this, [this] {
    PitchX->setText(
        Real(CalculatedPitch(ToReal(PageWidth->text()), ToReal(LeftSpace->text()), ToInt(Columns->text()))));
  });
  connect(calcY, &QPushButton::clicked, this, [this] {
    PitchY->setText(Real(CalculatedPitch(ToReal(PageHeight->text()), ToReal(TopSpace->text()), ToInt(Rows->text()))));
  });
  // Marks the layout as changed by the user. It is tied to clicked, textEdited and activated,
  // which Qt emits for user actions and not for setChecked, setText or setCurrentIndex, so filling
  // the window from a file does not count as a change.
  auto changed = [this] {
    saveFlag = true;
    UpdateVisibility();
  };
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{Esattamente, PariCampo, PariQuantita, PariColli, Dividere, PrimoFoglio})
    connect(b, &QAbstractButton::clicked, this, changed);
  connect(NumCopie, &QLineEdit::textEdited, this, changed);
  connect(CampoCopie, &QComboBox::activated, this, changed);
  // Typing marks the change at once, but the margin grids wait until the box is left. Rebuilding
  // on each key would pass through half-typed numbers: on the way to 12 the grid would shrink to 1
  // column and lose the margins typed in the others.
  for (QLineEdit* e : {Columns, Rows}) {
    connect(e, &QLineEdit::textEdited, this, [this] { saveFlag = true; });
    connect(e, &QLineEdit::editingFinished, this, [this] {
      RebuildMarginGrids();
      UpdateVisibility();
    });
  }
  // Rewrites the typed number in the standard format when the box is left. Qt runs slots in the
  // order they were connected, so for the page sizes and pitches this comes before the handler
  // below, which then reads the tidied text.
  for (QLineEdit* e : {PageWidth, PageHeight, TopSpace, LeftSpace, PitchX, PitchY, ModuleWidth, PrintFactor})
    connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(core::ReformatNumberText(e->text(), 11, true)); });
  // Leaving a page size or a pitch fills a pitch left at 0.
  for (QLineEdit* e : {PageWidth, PageHeight, PitchX, PitchY})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      // A scratch model takes the sizes, so the shared sheet is not touched before the window is
      // collected. Setting the pitch texts afterwards does not emit editingFinished, so the
      // handler does not call itself.
      LabelSheetModel sizes;
      sizes.PageWidth = ToReal(PageWidth->text());
      sizes.PageHeight = ToReal(PageHeight->text());
      sizes.Columns = ToInt(Columns->text());
      sizes.Rows = ToInt(Rows->text());
      sizes.PitchX = ToReal(PitchX->text());
      sizes.PitchY = ToReal(PitchY->text());
      FillMissingPitches(sizes);
      PitchX->setText(Real(sizes.PitchX));
      PitchY->setText(Real(sizes.PitchY));
    });
  for (int g = 1; g <= 4; ++g) {
    QTableWidget* grid = grids[std::size_t(g)];
    // From "Carattere" rightwards a double click opens the font and colour choice for the row; the
    // columns to its left keep the plain cell editing.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
      if (column >= kCarattere) CarattereClick();
    });
    // The number cell selects its row (the titles select their column).
    connect(grid, &QTableWidget::cellClicked, this, [grid](int row, int column) {
      if (column == kNumber) grid->selectRow(row);
    });
  }
  // Merely opening an item page counts as a change, because its cells are edited in place and do
  // not report to saveFlag themselves. The copies page is refilled on each visit so that it
  // follows the choices made on "Stampa", except while the user is editing it, when a refill would
  // overwrite the typed numbers.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
    QWidget* page = PageControl->widget(index);
    const bool itemPage = page == TabCampi || page == TabCostanti || page == TabTestata || page == TabDettaglio;
    if (itemPage) saveFlag = true;
    RowButtonsShown(itemPage);
    if (page == TabCopie && !ModificaCopie->isChecked()) FillCopiesGrid();
  });
  // Switching the editing off recalculates the copies, which replaces the numbers typed by hand.
  // The note cells are not cleared, but RunOptions reads the grid only while this box is checked.
  connect(ModificaCopie, &QCheckBox::toggled, this, [this](bool on) {
    Ricalcola->setVisible(on);
    CopieGrid->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    if (!on) FillCopiesGrid();
  });

  // Opening.
  RowButtonsShown(saveFlag);
  Stampa->setVisible(request.options.printMode);
  ChiudiDopo->setVisible(request.options.printMode);
  PageControl->setTabVisible(PageControl->indexOf(TabCopie), doc);
  PageControl->setTabVisible(PageControl->indexOf(TabDettaglio), doc);
  PageControl->setTabVisible(PageControl->indexOf(TabTestata), doc && request.options.showHeaderPage);
  Ricalcola->setVisible(false);
  CopieGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The member must be set before the call: LoadLabelWindow reads the file named by its argument
  // but shows the member fileName in the name box.
  fileName = request.fileName;
  LoadLabelWindow(fileName);
  PageControl->setCurrentIndex(0);  // Stampa
  resize(1000, 640);
  core::InvioPressesNothing(*this);
}

// "Incolla" is enabled from the shared row clipboard and not from this window's history, so it can
// be active before anything has been copied here.
void TFormStEtic::RowButtonsShown(bool shown) {
  for (QPushButton* b : {Allinea, Carattere, CancellaRiga, Copia, Incolla}) b->setVisible(shown);
  Incolla->setEnabled(!RowClipboard().isEmpty());
}

// Shows the items of grid g from the shared sheet, item n in row n - 1. The cells are written
// through SetCell, so the method can run again on a filled grid after another file is loaded; it
// then replaces the texts and sizes the columns again.
void TFormStEtic::FillItemGrid(int g) {
  LabelSheetModel& m = LabelSheet();
  QTableWidget& grid = *grids[std::size_t(g)];
  const RecParEtc2* items = ItemsOf(m, g);
  for (int n = 1; n <= RowsOf(g); ++n) {
    const int row = n - 1;
    SetCell(grid, row, kNumber, QString::number(n));
    QString campo;
    // The grid can have more rows than the archive has fields. Rows beyond Arita get an empty name
    // and are still filled from their items.
    if (g == 1) campo = n <= request_.archive->Arita ? storage::GetFieldName(request_.archive, n) : QString();
    if (g == 2) campo = m.ConstantTexts[n];
    if (g == 3) campo = GetHeaderDatumName(request_.document.head(), n);
    if (g == 4) campo = GetLineDatumName(request_.document.ref.kind, n);
    SetCell(grid, row, kCampo, campo);
    const QStringList cells = ItemCells(items[n]);
    for (int c = 0; c < cells.size(); ++c) SetCell(grid, row, kLung + c, cells[c]);
    // The number cell can be neither selected nor edited; a click on it selects the row through
    // the handler in the constructor.
    if (QTableWidgetItem* number = grid.item(row, kNumber)) number->setFlags(Qt::ItemIsEnabled);
    // In the constants grid "Campo" holds the constant's own text and stays editable. In the other
    // three it is a name looked up from the archive or the document, so it can be selected but not
    // changed, and CollectLabelWindow does not read it.
    if (g != 2)
      if (QTableWidgetItem* name = grid.item(row, kCampo)) name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  const int width = 960;
  // Percentages of a nominal 960 pixels, one for each column; the 0 belongs to "Campo", which is
  // sized afterwards. In whole numbers 7 gives 67 pixels, 26 gives 249 and 3 gives 28. A title
  // wider than its share, plus 14 pixels of room, wins over the percentage.
  const std::array<int, kColumnCount> percents = {3, 0, 7, 7, 7, 26, 5, 5, 7, 7, 7, 7, 7, 7, 7, 7, 26, 26};
  int used = 0;
  for (int c = 0; c < kColumnCount; ++c)
    if (c != kCampo) {
      const int w =
          std::max(width * percents[std::size_t(c)] / 100, grid.fontMetrics().horizontalAdvance(kTitles[c]) + 14);
      grid.setColumnWidth(c, w);
      used += w;
    }
  int widest = 0;
  for (int row = 0; row < grid.rowCount(); ++row)
    widest = std::max(widest, grid.fontMetrics().horizontalAdvance(CellText(grid, row, kCampo)));
  // "Campo" takes the largest of three widths. With no title widening a column, used is 1608 and
  // the middle term is 960 - 804 = 156, below the floor of 160; wider titles make it smaller
  // still. In practice the longest name plus 24 pixels decides, once it passes 160.
  grid.setColumnWidth(kCampo, std::max({160, width - used / 2, widest + 24}));
  core::EndColumnsAtEdge(grid);
}

// Fits the two margin grids to the column and row counts typed in "Dimensioni". It runs when
// either box is left and at the end of a load, and reads the counts from the boxes, not from the
// sheet.
void TFormStEtic::RebuildMarginGrids() {
  LabelSheetModel& m = LabelSheet();
  // Held between 1 and kLabelMargins, so an empty or zero box still gives one cell and a large
  // number does not index past the margins the sheet has room for.
  const int columns = std::min(std::max(ToInt(Columns->text()), 1), kLabelMargins);
  const int rows = std::min(std::max(ToInt(Rows->text()), 1), kLabelMargins);
  QStringList old;
  MarginiColonne->setColumnCount(columns);
  QStringList titles;
  for (int c = 1; c <= columns; ++c) {
    titles << QStringLiteral("col.") + QString::number(c);
    // Only a cell without an item is filled from the sheet, so margins already typed survive a
    // change of count. Shrinking deletes the items cut off: going from 4 columns to 2 and back to
    // 4 shows the sheet's values again in columns 3 and 4, not what had been typed there.
    if (!MarginiColonne->item(0, c - 1)) SetCell(*MarginiColonne, 0, c - 1, core::IntToStrOrEmpty(m.ColumnMargins[c]));
    MarginiColonne->setColumnWidth(c - 1, 50);
  }
  MarginiColonne->setHorizontalHeaderLabels(titles);
  MarginiRighe->setRowCount(rows);
  titles.clear();
  for (int r = 1; r <= rows; ++r) {
    titles << QStringLiteral("riga ") + QString::number(r);
    if (!MarginiRighe->item(r - 1, 0)) SetCell(*MarginiRighe, r - 1, 0, core::IntToStrOrEmpty(m.RowMargins[r]));
  }
  MarginiRighe->setVerticalHeaderLabels(titles);
}

// Reads the label file into the shared sheet and then copies the sheet into the controls, so
// anything typed and not yet collected is replaced. CollectLabelWindow is its mirror: a value
// added to one has to be added to the other, or it is lost at the next save.
void TFormStEtic::LoadLabelWindow(const QString& name) {
  LoadLabelParameterFile(name);
  LabelSheetModel& m = LabelSheet();
  FileName->setText(fileName);
  CampoCopie->clear();
  // Entry i of the list is field i + 1. Each text begins with the field number followed by two
  // spaces, and CollectLabelWindow gets the number back by cutting the text at the first space, so
  // this format must not change on one side alone.
  for (int n = 1; n <= request_.archive->Arita; ++n)
    CampoCopie->addItem(core::IntToTwoDigitsGrouped(n) + QStringLiteral("  ") +
                        storage::GetFieldName(request_.archive, n));
  // The sheet counts fields from 1 and the list from 0. Field 5 selects entry 4, field 0 gives -1,
  // which is no selection, and a number beyond the archive's last field falls back to the last
  // entry.
  CampoCopie->setCurrentIndex(std::clamp(m.CopiesField - 1, -1, CampoCopie->count() - 1));
  const bool doc = request_.options.docMode;
  const int mode = m.CopiesMode;
  // 0 or less is an exact number, 1 the value of a field, 2 the quantity and 3 or more the
  // packages. Outside document mode each positive value becomes the field choice, since the last
  // two are hidden there. The buttons exclude each other, and Qt ignores unchecking the one that
  // is on, so it is the call with true that moves the choice.
  Esattamente->setChecked(mode <= 0);
  PariCampo->setChecked(mode == 1 || (!doc && mode > 0));
  PariQuantita->setChecked(doc && mode == 2);
  PariColli->setChecked(doc && mode >= 3);
  NumCopie->setText(QString::number(m.CopiesExact));
  BloccaSalto->setChecked(m.NoFormFeed);
  Moltiplicatore->setText(QString::number(m.SizeMultiplier));
  Lunghezza->setText(QString::number(m.SizeLength));
  BarcodeOn->setChecked(m.BarcodeOn);
  DaValore->setChecked(m.BarcodeFromValue);
  DaCampo->setChecked(!m.BarcodeFromValue);
  BarcodeField->setText(core::IntToStrOrEmpty(m.BarcodeField));
  BarcodeValue->setText(m.BarcodeValue);
  BarcodeLeft->setText(QString::number(m.BarcodeLeft));
  BarcodeTop->setText(QString::number(m.BarcodeTop));
  BarcodeHeight->setText(QString::number(m.BarcodeHeight));
  BarcodeDigits->setChecked(m.BarcodeDigits);
  ModuleWidth->setText(Real(m.ModuleWidth));
  ModuleReduction->setText(QString::number(m.ModuleReduction));
  BarcodeMaxLength->setText(QString::number(m.BarcodeMaxLength));
  PageWidth->setText(Real(m.PageWidth));
  PageHeight->setText(Real(m.PageHeight));
  Columns->setText(QString::number(m.Columns));
  Rows->setText(QString::number(m.Rows));
  TopSpace->setText(Real(m.TopSpace));
  LeftSpace->setText(Real(m.LeftSpace));
  PitchX->setText(Real(m.PitchX));
  PitchY->setText(Real(m.PitchY));
  PrintFactor->setText(Real(m.PrintFactor));
  // The list has three entries, 0 to 2, so a value out of range in the file is brought to the
  // nearest one and the box is not left without a selection.
  Allineamento->setCurrentIndex(std::clamp(m.TextAlignment, 0, 2));
  for (int s = 1; s <= kLabelImages; ++s) {
    const LabelImageSlot& slot = m.LabelImages[s];
    ImageControls& c = images[std::size_t(s)];
    c.insert->setChecked(slot.Insert);
    const int values[] = {slot.FromX, slot.ToX, slot.FromY, slot.ToY};
    for (int k = 0; k < 4; ++k) c.box[std::size_t(k)]->setText(core::IntToStrOrEmpty(values[k]));
    c.name->setText(slot.FileName);
  }
  // The photo has its own members in the sheet and uses entry 0 of the controls, so it is handled
  // apart from the loop over the numbered images.
  images[0].insert->setChecked(m.PhotoOn);
  const int photo[] = {m.PhotoFromX, m.PhotoToX, m.PhotoFromY, m.PhotoToY};
  for (int k = 0; k < 4; ++k) images[0].box[std::size_t(k)]->setText(core::IntToStrOrEmpty(photo[k]));
  Estendere->setChecked(m.StretchImages);
  NomiTestata->setChecked(m.HeaderNamesOn);
  NomiDettaglio->setChecked(m.LineNamesOn);
  for (int g = 1; g <= 4; ++g) FillItemGrid(g);
  // The cells are thrown away first because RebuildMarginGrids keeps any that exist; without this
  // the margins of the previous file would stay on screen and be saved into the new one. The
  // rebuild uses the counts written into the boxes above, so it has to come after them.
  MarginiColonne->clearContents();
  MarginiRighe->clearContents();
  MarginiColonne->setColumnCount(0);
  MarginiRighe->setRowCount(0);
  RebuildMarginGrids();
  UpdateVisibility();
}

// Copies the controls into the shared sheet, which the print run and the save work from, and
// writes the file if saveFlag is set and there is a name. It returns false only when a save was
// attempted and failed; the sheet is updated in either case.
bool TFormStEtic::CollectLabelWindow() {
  LabelSheetModel& m = LabelSheet();
  m.CopiesExact = ToInt(NumCopie->text());
  m.CopiesField = ToInt(CampoCopie->currentText().section(QLatin1Char(' '), 0, 0));
  if (PariColli->isVisible() && PariColli->isChecked())
    m.CopiesMode = 3;
  else if (PariQuantita->isVisible() && PariQuantita->isChecked())
    m.CopiesMode = 2;
  else
    m.CopiesMode = Esattamente->isChecked() ? 0 : 1;
  m.NoFormFeed = BloccaSalto->isChecked();
  m.SizeMultiplier = ToInt(Moltiplicatore->text());
  m.SizeLength = ToInt(Lunghezza->text());
  m.BarcodeOn = BarcodeOn->isChecked();
  m.BarcodeFromValue = DaValore->isChecked();
  m.BarcodeField = ToInt(BarcodeField->text());
  m.BarcodeValue = BarcodeValue->text().trimmed();
  m.BarcodeLeft = ToInt(BarcodeLeft->text());
  m.BarcodeTop = ToInt(BarcodeTop->text());
  m.BarcodeHeight = ToInt(BarcodeHeight->text());
  m.BarcodeDigits = BarcodeDigits->isChecked();
  m.ModuleWidth = ToReal(ModuleWidth->text());
  m.ModuleReduction = ToInt(ModuleReduction->text());
  m.BarcodeMaxLength = ToInt(BarcodeMaxLength->text());
  m.PageWidth = ToReal(PageWidth->text());
  m.PageHeight = ToReal(PageHeight->text());
  m.Columns = ToInt(Columns->text());
  m.Rows = ToInt(Rows->text());
  m.TopSpace = ToReal(TopSpace->text());
  m.LeftSpace = ToReal(LeftSpace->text());
  m.PitchX = ToReal(PitchX->text());
  m.PitchY = ToReal(PitchY->text());
  m.PrintFactor = ToReal(PrintFactor->text());
  m.TextAlignment = Allineamento->currentIndex();
  for (int s = 1; s <= kLabelImages; ++s) {
    LabelImageSlot& slot = m.LabelImages[s];
    const ImageControls& c = images[std::size_t(s)];
    slot.Insert = c.insert->isChecked();
    slot.FromX = ToInt(c.box[0]->text());
    slot.ToX = ToInt(c.box[1]->text());
    slot.FromY = ToInt(c.box[2]->text());
    slot.ToY = ToInt(c.box[3]->text());
    slot.FileName = c.name->text().trimmed();
  }
  m.PhotoOn = images[0].insert->isChecked();
  m.PhotoFromX = ToInt(images[0].box[0]->text());
  m.PhotoToX = ToInt(images[0].box[1]->text());
  m.PhotoFromY = ToInt(images[0].box[2]->text());
  m.PhotoToY = ToInt(images[0].box[3]->text());
  m.StretchImages = Estendere->isChecked();
  m.HeaderNamesOn = NomiTestata->isChecked();
  m.LineNamesOn = NomiDettaglio->isChecked();
  for (int g = 1; g <= 4; ++g) {
    const QTableWidget& grid = *grids[std::size_t(g)];
    RecParEtc2* items = ItemsOf(m, g);
    for (int n = 1; n <= RowsOf(g); ++n) {
      QStringList cells;
      // Starting at kLung makes cells[0] the "Lung" cell, as SetItemCells expects. The number and
      // "Campo" columns are left out because they are not part of the item itself.
      for (int c = kLung; c < kColumnCount; ++c) cells << CellText(grid, n - 1, c);
      SetItemCells(items[n], cells);
      if (g == 2) m.ConstantTexts[n] = core::TrimThenRemoveControls(CellText(grid, n - 1, kCampo));
    }
  }
  // Only the margins now in the grid are written. With 3 columns shown, ColumnMargins[4] and
  // beyond keep what the sheet had, so they come back if the count is raised again.
  for (int c = 1; c <= MarginiColonne->columnCount(); ++c)
    m.ColumnMargins[c] = ToInt(CellText(*MarginiColonne, 0, c - 1));
  for (int r = 1; r <= MarginiRighe->rowCount(); ++r) m.RowMargins[r] = ToInt(CellText(*MarginiRighe, r - 1, 0));
  // The name is taken from the box, so a name typed by hand makes the layout go to that file. It
  // is reduced to its base name before it is used.
  fileName = core::FileBaseName(FileName->text().trimmed());
  // Without a name there is no file to write: a "Temp" file the archive would never open again.
  const bool saved = !saveFlag || core::IsBlank(fileName) ||
                     SaveLabelLayoutOfArchive(request_.archive, fileName, request_.options.docMode);
  UpdateTextAlignmentCode();
  return saved;
}

// Gathers the choices that belong to a single run and not to the layout; the layout itself stays
// in the shared sheet. The document is passed as a pointer into request_, so the returned options
// must not outlive this window.
LabelRunOptions TFormStEtic::RunOptions() const {
  LabelRunOptions o;
  o.archive = request_.archive;
  o.docMode = request_.options.docMode;
  o.document = &request_.document;
  o.onlyCurrent = request_.options.onlyCurrent;
  const int used = ToInt(GiaUtilizzate->text());
  // Used labels are skipped only when the box is checked and the number is at least 1. With 5
  // typed the run skips 5; with 0, a negative number or the box unchecked it skips none.
  o.skip = PrimoFoglio->isChecked() && used >= 1 ? used : 0;
  o.divideCopies = Dividere->isChecked();
  o.divisor = ToInt(Divisore->text());
  o.editCopiesGrid = o.docMode && ModificaCopie->isChecked();
  // The flag is part of the loop condition, so with the editing off no row is copied and
  // copiesRows stays empty. Notes are numbered from 1: note k comes from column 2 + k, that is 3
  // to 5.
  for (int r = 0; o.editCopiesGrid && r < CopieGrid->rowCount(); ++r) {
    LabelCopiesRow row;
    row.code = CellText(*CopieGrid, r, 0);
    row.description = CellText(*CopieGrid, r, 1);
    row.copies = CellText(*CopieGrid, r, 2);
    for (int k = 1; k <= 3; ++k) row.notes[std::size_t(k)] = CellText(*CopieGrid, r, 2 + k);
    o.copiesRows.append(row);
  }
  o.truncate = Tronca->isChecked();
  o.pauseSheets = Pausa->isChecked();
  o.pauseEvery = ToInt(PausaFogli->text());
  o.showDataBoxes = SpazioDati->isChecked();
  o.showCuts = Taglio->isChecked();
  o.showPage = DimensionePagina->isChecked();
  o.alsoInPrint = AncheInStampa->isChecked();
  o.defaultFont = FileLabel->font().family();
  return o;
}

// Recomputes what is shown from the state of the controls alone, so it can be called at any time
// and any number of times. Hiding a box does not clear it: CollectLabelWindow still reads, for
// example, the image boxes of an image that is not inserted.
void TFormStEtic::UpdateVisibility() {
  NumCopie->setVisible(Esattamente->isChecked());
  CampoCopie->setVisible(PariCampo->isChecked());
  const int columns = ToInt(Columns->text()), rows = ToInt(Rows->text());
  // With one column or one row there is nothing to space apart, so the margin grid is hidden. Its
  // single cell still exists and is still collected.
  MarginiColonneBox->setVisible(columns > 1);
  MarginiRigheBox->setVisible(rows > 1);
  GiaUtilizzateLabel->setVisible(PrimoFoglio->isChecked());
  GiaUtilizzate->setVisible(PrimoFoglio->isChecked());
  Divisore->setVisible(Dividere->isChecked());
  for (std::size_t s = 0; s < images.size(); ++s) {
    const bool on = images[s].insert->isChecked();
    for (QLineEdit* e : images[s].box) e->setVisible(on);
    for (QLabel* l : images[s].captions) l->setVisible(on);
    if (images[s].name) images[s].name->setVisible(on);
    if (images[s].browse) images[s].browse->setVisible(on);
  }
  QString caption;
  if (PariColli->isVisible() && PariColli->isChecked())
    caption = QStringLiteral("N. copie etichette pari al \"N. colli\" del documento");
  else if (PariQuantita->isVisible() && PariQuantita->isChecked())
    caption = QStringLiteral("N. copie etichette pari alla \"Quantità\" del documento");
  else if (PariCampo->isChecked())
    caption =
        QStringLiteral("N. copie etichette pari al valore del campo \"") + CampoCopie->currentText() + QLatin1Char('"');
  else
    caption = QStringLiteral("N. copie etichette erattamente pari a ") + NumCopie->text();
  CopieCaption->setText(caption);
}

void TFormStEtic::FillCopiesGrid() {
  const int lines = request_.document.lines.count();
  // One row for each document line and at least one: 0 lines give 1 row and 5 lines give 5, with
  // 999998 as the upper limit.
  CopieGrid->setRowCount(std::min(std::max(lines + 1, 2), 999999) - 1);
  const LabelRunOptions options = RunOptions();
  // A copy of the sheet, not a reference. The mode and number chosen on screen are applied to it
  // just for this calculation, and the shared sheet changes when the window is collected.
  LabelSheetModel m = LabelSheet();
  m.CopiesMode = PariColli->isChecked() ? 3 : PariQuantita->isChecked() ? 2 : Esattamente->isChecked() ? 0 : 1;
  m.CopiesExact = ToInt(NumCopie->text());
  int row = 0;
  // Needs subjects that carry a document line, since s.line is read without a test; the page that
  // leads here is shown only in document mode. The three note columns are not written, so notes
  // already typed stay beside their row.
  for (const LabelSubject& s : LabelSubjects(options)) {
    SetCell(*CopieGrid, row, 0, s.line->CODART);
    SetCell(*CopieGrid, row, 1, s.line->DSCR);
    SetCell(*CopieGrid, row, 2, core::FormatInteger(LabelCopies(m, options, s)));
    ++row;
  }
}

void TFormStEtic::RicalcolaClick() { FillCopiesGrid(); }

void TFormStEtic::StampaClick() {
  // The sheet has to be brought up to date before the run. RunOptions carries just the choices of
  // this run, not the fields, sizes or barcode settings typed in the window.
  CollectLabelWindow();
  // "Chiudi" closes after a print: a cancelled printer dialog or a failed print leaves the
  // window as the user had it.
  if (RunLabelPrint(LabelOutput::Printer, RunOptions()) && ChiudiDopo->isChecked()) accept();
}

void TFormStEtic::AnteprimaClick() {
  CollectLabelWindow();
  RunLabelPrint(LabelOutput::Preview, RunOptions());
  // Read after the run, so that the preview gets the scales left by the pages just drawn and not
  // those of an earlier run. The left and top space come from the sheet collected above.
  const LabelRunState& r = LabelRun();
  ShowPagePreview(false, QString(), {r.scaleX, r.scaleY, LabelSheet().LeftSpace, LabelSheet().TopSpace, 3});
}

void TFormStEtic::SalvaClick() {
  // A new installation has no label file yet: the window stays open with what was typed until
  // the file is named.
  if (core::IsBlank(FileName->text())) {
    core::ShowWarning(QStringLiteral("Indicare il nome del file parametri etichette (\"Cambia ...\")"));
    PageControl->setCurrentWidget(TabStampa);
    FileName->setFocus();
    return;
  }
  // A layout the disk refused (its box already shown) keeps the window, for another name.
  if (!CollectLabelWindow()) return;
  // A window opened for editing has done its work once the layout is saved and closes. One opened
  // for printing stays, so the user can go on to print.
  if (!request_.options.printMode) accept();
}

// Switches the window to another label file. The prefix "A" for the articles archive and "C" for
// the others narrows the choice to layouts of the right kind. The new name goes into fileName
// before the load, which shows it, and saveFlag is set after it, so the next collect writes under
// that name.
void TFormStEtic::CambiaClick() {
  core::FileNameRequest choice;
  choice.title = FileLabel->text();
  choice.namePrefix = IsArticlesArchive(request_.archive) ? QStringLiteral("A") : QStringLiteral("C");
  choice.extension = QStringLiteral("etc");
  choice.folder = core::WorkingFolders().ArchivesFolder.path();
  if (!core::ChooseFileName(choice)) return;
  fileName = core::FileBaseName(core::FileDialogs().ChosenFileName);
  LoadLabelWindow(fileName);
  saveFlag = true;
}

void TFormStEtic::ImportaDaClick() {
  core::FileNameRequest choice;
  choice.title = QStringLiteral("Etichette da copiare");
  choice.buttonCaption = QStringLiteral("Copia");
  choice.namePrefix = IsArticlesArchive(request_.archive) ? QStringLiteral("A") : QStringLiteral("C");
  choice.extension = QStringLiteral("etc");
  choice.folder = core::WorkingFolders().ArchivesFolder.path();
  if (!core::ChooseFileName(choice)) return;
  // The other file's layout is loaded into the window, but the window keeps its own name. The name
  // is put back both in the member and in the box, because CollectLabelWindow takes the file to
  // write from the box; leaving the other name there would direct a save to the file copied from.
  const QString kept = fileName;
  LoadLabelWindow(core::FileBaseName(core::FileDialogs().ChosenFileName));
  fileName = kept;
  FileName->setText(kept);
}

// Returns the item grid of the current page, or null when there is none or no row is current. The
// search finds any table on the page, so the comparison with the four grids is what keeps the
// margin tables and the copies table away from the row commands. Callers can rely on a valid
// current row.
QTableWidget* TFormStEtic::ActiveGrid() const {
  QTableWidget* grid = qobject_cast<QTableWidget*>(PageControl->currentWidget()->findChild<QTableWidget*>());
  for (int g = 1; g <= 4; ++g)
    if (grids[std::size_t(g)] == grid && grid->currentRow() >= 0) return grid;
  return nullptr;
}

void TFormStEtic::CarattereClick() {
  QTableWidget* grid = ActiveGrid();
  if (!grid) return;
  const int row = grid->currentRow();
  QFont start;
  QColor startColour(Qt::black);
  // With no font in the row the dialogs start from the default font and black; otherwise from the
  // row's own values, with the size held between 6 and 72 points for the dialog.
  if (!CellText(*grid, row, kCarattere).trimmed().isEmpty()) {
    startColour = core::ColourFromWindows(std::clamp(ToInt(CellText(*grid, row, kColore)), 0, 16777216));
    start.setFamily(CellText(*grid, row, kCarattere).trimmed());
    start.setPointSize(std::clamp(ToInt(CellText(*grid, row, kDim)), 6, 72));
    // The style cell is a sum of bits: 1 bold, 2 italic, 4 underline, 8 strike-out. A 5 is bold
    // and underlined. The value written back after the choice uses the same bits.
    const int style = ToInt(CellText(*grid, row, kStile));
    start.setBold(style & 1);
    start.setItalic(style & 2);
    start.setUnderline(style & 4);
    start.setStrikeOut(style & 8);
  }
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, this);
  if (!ok) return;
  // The font dialog has no colour of its own: the colour is chosen next; "Annulla" there keeps it.
  const QColor colour = QColorDialog::getColor(startColour, this, QStringLiteral("Colore"));
  SetCell(*grid, row, kCarattere, chosen.family());
  SetCell(*grid, row, kStile,
          Int((chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) | (chosen.underline() ? 4 : 0) |
              (chosen.strikeOut() ? 8 : 0)));
  SetCell(*grid, row, kDim, Int(chosen.pointSize()));
  // An invalid colour means the second dialog was cancelled. The number already in the cell is
  // then kept, not startColour, while the font chosen in the first dialog is still written.
  const int number = colour.isValid() ? core::WindowsColourOf(colour) : ToInt(CellText(*grid, row, kColore));
  SetCell(*grid, row, kColore, Int(std::clamp(number, 0, 16777216)));
}

// The chooser always works on the row's "Allinea" cell, wherever the active cell lies.
void TFormStEtic::AllineaClick() {
  QTableWidget* grid = ActiveGrid();
  if (!grid) return;
  const int row = grid->currentRow();
  // The chooser receives the current code and changes it through the reference. Cancelling returns
  // before the cell is written, so the row stays as it was.
  int code = ToInt(CellText(*grid, row, kAllinea));
  if (!core::ChooseAlignment(code, false, true)) return;
  SetCell(*grid, row, kAllinea, Int(code));
}

void TFormStEtic::CancellaRigaClick() {
  QTableWidget* grid = ActiveGrid();
  if (!grid) return;
  const int row = grid->currentRow();
  // In the constants grid "Campo" is the user's text and is cleared with the rest. In the other
  // grids it is the name of a fixed field, so clearing starts at "Lung" and the row keeps its
  // place and name.
  for (int c = grid == grids[2] ? kCampo : kLung; c < kColumnCount; ++c) SetCell(*grid, row, c, QString());
  grid->setFocus();
}

void TFormStEtic::CopiaClick() {
  QTableWidget* grid = ActiveGrid();
  if (!grid) return;
  QString clipboard;
  // The copy holds 17 fields, columns 1 to 17, whichever grid it comes from. IncollaClick counts
  // on "Campo" being the first of them.
  for (int c = kCampo; c < kColumnCount; ++c) clipboard += core::MakeBarField(CellText(*grid, grid->currentRow(), c));
  RowClipboard() = clipboard;
  Incolla->setEnabled(true);
}

void TFormStEtic::IncollaClick() {
  QTableWidget* grid = ActiveGrid();
  if (!grid || RowClipboard().isEmpty()) return;
  // A local copy, because TakeBarField removes each field from the front of the string it is
  // given. Working on the shared text would empty the clipboard after one paste.
  QString fields = RowClipboard();
  int first = kCampo;
  // Outside the constants grid the copied "Campo" is taken off and dropped, so the target row
  // keeps its own field name and the next field lands in "Lung". Without this every value would
  // shift one column to the right. Pasting into the constants turns a copied field name into
  // constant text.
  if (grid != grids[2]) {
    core::TakeBarField(fields);
    first = kLung;
  }
  for (int c = first; c < kColumnCount; ++c) SetCell(*grid, grid->currentRow(), c, core::TakeBarField(fields));
}

void TFormStEtic::FillFromAbove(QTableWidget& grid) {
  FillCellFromAbove(grid, grid.currentRow(), grid.currentColumn());
}

// A lone "+", spaces around it allowed, is replaced with the text of the cell above; in the first
// row there is nothing above and the "+" stays. Other text just has its control characters
// handled. The test for an item keeps blank cells from being given one. Negative positions, as Qt
// reports when no cell is current, are ignored.
void TFormStEtic::FillCellFromAbove(QTableWidget& grid, int row, int column) {
  if (row < 0 || column < 0) return;
  const QString text = CellText(grid, row, column);
  if (text.trimmed() == QLatin1String("+") && row >= 1)
    SetCell(grid, row, column, CellText(grid, row - 1, column));
  else if (grid.item(row, column))
    SetCell(grid, row, column, core::TrimControls(text));
}

bool TFormStEtic::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Handles Tab pressed on the grid itself; a cell being typed in has its own editor and goes
    // through cellChanged. The cell is filled before the event goes on to the base class, so Tab
    // still moves to the next cell afterwards.
    if (key == Qt::Key_Tab)
      for (int g = 1; g <= 4; ++g)
        if (watched == grids[std::size_t(g)]) FillFromAbove(*grids[std::size_t(g)]);
  }
  return QDialog::eventFilter(watched, event);
}

// The dialog opens in the folder of the last image chosen in this window, or in the archives
// folder the first time. The slot must be 1 or more, since entry 0, the photo, has no name box.
void TFormStEtic::BrowseImage(int slot) {
  const QString start =
      lastImage_.isEmpty() ? core::WorkingFolders().ArchivesFolder.path() : QFileInfo(lastImage_).absolutePath();
  if (!core::ChooseFileToOpenFiltered(
          QStringLiteral("File Immagine da inserire"), QString(), start, QString(),
          QStringLiteral(
              "File Immagine|*.jpg;*.jpeg;*.bmp;*.png|File jpeg|*.jpg;*.jpeg|File PNG|*.png|File BitMap|*.bmp")))
    return;
  QString chosen = core::FileDialogs().ChosenFileName;
  // A name without an extension is taken as a bitmap: "logo" becomes "logo.bmp", while "logo.png"
  // is left alone. The full path is remembered for the next search even when only the file name
  // goes into the box.
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".bmp");
  lastImage_ = chosen;
  images[std::size_t(slot)].name->setText(RiportaPercorso->isChecked() ? chosen : QFileInfo(chosen).fileName());
}

// Takes a snapshot of the window's run choices from the controls, without touching the sheet or
// the label file. It supplies both the lines that are stored and the starting values for
// ApplyConfiguration.
LabelWindowConfiguration CurrentConfiguration(const TFormStEtic& f) {
  LabelWindowConfiguration c;
  c.fileName = f.FileName->text();
  c.partlyUsed = f.PrimoFoglio->isChecked();
  c.showDataBoxes = f.SpazioDati->isChecked();
  c.showCuts = f.Taglio->isChecked();
  c.showPage = f.DimensionePagina->isChecked();
  c.pause = f.Pausa->isChecked();
  c.alsoInPrint = f.AncheInStampa->isChecked();
  c.closeAfterPrint = f.ChiudiDopo->isChecked();
  // This is the position in the list, counted from 0, and not the field number that the sheet
  // keeps in CopiesField. ApplyConfiguration puts it back as a position.
  c.fieldEntry = f.CampoCopie->currentIndex();
  c.exact = f.Esattamente->isChecked();
  c.byField = f.PariCampo->isChecked();
  c.byQuantity = f.PariQuantita->isChecked();
  c.byPackages = f.PariColli->isChecked();
  c.copies = ToInt(f.NumCopie->text());
  c.usedLabels = ToInt(f.GiaUtilizzate->text());
  c.pauseSheets = ToInt(f.PausaFogli->text());
  c.truncate = f.Tronca->isChecked();
  c.noFormFeed = f.BloccaSalto->isChecked();
  c.divisor = ToInt(f.Divisore->text());
  c.divide = f.Dividere->isChecked();
  c.multiplier = ToInt(f.Moltiplicatore->text());
  return c;
}

void TFormStEtic::StoreConfigurationClick() {
  QString chosen;
  core::ChooseConfiguration(QStringLiteral("Stampa Etichette"), QString(), core::WorkingFolders().ArchivesFolder.path(),
                            QStringLiteral("~18"), QString(), QString(), QString(), {.storeMode = true}, chosen);
  // An empty path means that nothing was chosen, and nothing is written. The title, folder and
  // "~18" match those of LoadConfigurationClick; they have to agree for a stored configuration to
  // be offered again.
  if (chosen.isEmpty()) return;
  if (!core::WriteTextLines(chosen, LabelWindowConfigurationLines(CurrentConfiguration(*this))))
    core::ShowError(QStringLiteral("La configurazione \"%1\" non è stata salvata").arg(chosen));
}

void TFormStEtic::LoadConfigurationClick() {
  QString chosen;
  core::ChooseConfiguration(QStringLiteral("Stampa Etichette"), QString(), core::WorkingFolders().ArchivesFolder.path(),
                            QStringLiteral("~18"), QString(), QString(), QString(), {}, chosen);
  if (!chosen.isEmpty()) ApplyConfiguration(chosen);
}

void TFormStEtic::ApplyConfiguration(const QString& path) {
  // The structure starts with the current choices, so whatever the reader leaves alone keeps its
  // present value. If the file cannot be read the method returns before anything in the window has
  // changed.
  LabelWindowConfiguration c = CurrentConfiguration(*this);
  if (!ReadLabelWindowConfiguration(path, c)) return;
  fileName = core::FileBaseName(c.fileName);
  // The layout must be loaded before the choices are applied. LoadLabelWindow sets the copies
  // mode, the number of copies, the form feed box and the multiplier from the label file, and
  // would overwrite those of the configuration if it came later.
  LoadLabelWindow(fileName);
  PrimoFoglio->setChecked(c.partlyUsed);
  SpazioDati->setChecked(c.showDataBoxes);
  Taglio->setChecked(c.showCuts);
  DimensionePagina->setChecked(c.showPage);
  Pausa->setChecked(c.pause);
  AncheInStampa->setChecked(c.alsoInPrint);
  ChiudiDopo->setChecked(c.closeAfterPrint);
  CampoCopie->setCurrentIndex(std::clamp(c.fieldEntry, 0, CampoCopie->count() - 1));
  Esattamente->setChecked(c.exact);
  PariCampo->setChecked(c.byField);
  PariQuantita->setChecked(c.byQuantity);
  PariColli->setChecked(c.byPackages);
  NumCopie->setText(QString::number(c.copies));
  GiaUtilizzate->setText(core::IntToStrOrEmpty(c.usedLabels));
  PausaFogli->setText(QString::number(c.pauseSheets));
  Tronca->setChecked(c.truncate);
  BloccaSalto->setChecked(c.noFormFeed);
  Divisore->setText(core::IntToStrOrEmpty(c.divisor));
  Dividere->setChecked(c.divide);
  Moltiplicatore->setText(QString::number(c.multiplier));
  // Setting the buttons from code does not emit clicked, so the handlers that normally refresh the
  // window do not run and the refresh is called here.
  UpdateVisibility();
}

// Registers the function that opens this window, so the callers that ask for label printing need
// not know the form class. The form lives on the stack and exec is modal: the call returns when
// the window is closed, and the form and its controls are destroyed with it. How it was closed is
// not passed on.
void InstallLabelPrintingForm() {
  InstallLabelWindow([](const LabelWindowRequest& request) {
    TFormStEtic form(request);
    form.exec();
  });
}

}  // namespace printing
