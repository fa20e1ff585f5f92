// The summary export window.
#include "summaries/forms/summary_export_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/dialog_services.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/format_code_chooser.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/small_choosers.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"

namespace summaries {

namespace {

// Lets the user edit the settings for writing a list of documents to a text file, and runs that
// export. One SummaryExportLayout, layout_, is the working copy: showLayout puts it into the
// widgets and readControls takes the widgets back into it, so a handler that builds on the layout
// reads the controls first and refills what it changed. Row 0 of each layout table is not shown,
// so grid row r is table row r + 1. filling_ marks writes made by the program, which the cell
// handler must ignore. runFor prepares, runs the window and saves the layout to the default file,
// which the next prepare loads.
constexpr int kExportModule = 26;

// The delimiters of the export and of the target field list, in their item order.
const std::initializer_list<const char*> kDelimiterItems = {
    "niente",    ", virgola",     "  tabulazione", "; punto e virgola", ": due punti", "  spazio",
    "$ dollaro", "# cancelletto", "@ chiocciola",  "|  barra",          "* asterisco", "invio"};

// Each button's id is its place in the list, from 0, and that id is what the layout stores.
// Reordering the items would therefore change the meaning of layouts already saved. With 4
// columns, item 6 lands in row 1, column 2.
QButtonGroup* RadioGroup(QWidget* owner, QGroupBox* box, std::initializer_list<const char*> items, int columns) {
  auto* group = new QButtonGroup(owner);
  auto* layout = new QGridLayout(box);
  int id = 0;
  for (const char* text : items) {
    auto* b = new QRadioButton(QString::fromUtf8(text));
    group->addButton(b, id);
    layout->addWidget(b, id / columns, id % columns);
    ++id;
  }
  return group;
}

// An id with no button, as a saved layout might hold, leaves the present choice as it is.
void Check(QButtonGroup* group, int id) {
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

}  // namespace

// Only builds and connects the widgets; prepare has to fill layout_ before the window is used. The
// order of the pages counts: parameters at 0, the five source tables at 1 to 5, then the target
// fields and the summary. prepare renames page 4 by its index.
TFormRiepExp::TFormRiepExp() {
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  Pagine = new QTabWidget;
  layout->addWidget(Pagine, 1);

  // "Parametri".
  auto* params = new QWidget;
  auto* p = new QGridLayout(params);
  p->addWidget(new QLabel(QStringLiteral("Nome da dare al file di testo che conterrà i dati esportati")), 0, 0, 1, 2);
  Edit1 = new QLineEdit;
  auto* browse = new QPushButton(QStringLiteral("Sfoglia ..."));
  p->addWidget(Edit1, 1, 0);
  p->addWidget(browse, 1, 1);
  p->addWidget(new QLabel(QStringLiteral("Cartella dove esportare i dati")), 2, 0, 1, 2);
  Edit2 = new QLineEdit;
  auto* folderButton = new QPushButton(QStringLiteral("..."));
  p->addWidget(Edit2, 3, 0);
  p->addWidget(folderButton, 3, 1);
  TipoRiga = new QGroupBox(QStringLiteral("Riga testo dell'archivio su disco"));
  RadioGroup1_Tp = RadioGroup(this, TipoRiga,
                              {"Delimitata. I campi sono separati con un carattere (tabulazione ecc.)",
                               "A larghezza fissa. I campi sono allineati in colonne utilizzando spazi."},
                              1);
  p->addWidget(TipoRiga, 4, 0, 1, 2);
  Delimitatore = new QGroupBox(QStringLiteral(" Delimitatore di campo "));
  RadioGroup3_Del = RadioGroup(this, Delimitatore, kDelimiterItems, 4);
  p->addWidget(Delimitatore, 5, 0, 1, 2);
  Qualificatore = new QGroupBox(QStringLiteral(" Qualificatore di testo "));
  RadioGroup2_Qu = RadioGroup(this, Qualificatore, {"nessuno", "'", "\""}, 3);
  p->addWidget(Qualificatore, 6, 0, 1, 2);
  Numerici = new QGroupBox(QStringLiteral(" Trasformare i campi Numerici "));
  RadioGroup5_Nm = RadioGroup(
      this, Numerici, {"no", "si, con la sola virgola per i decimali", "si, con il solo punto per i decimali"}, 3);
  p->addWidget(Numerici, 7, 0, 1, 2);
  Categorie = new QGroupBox(QStringLiteral(" Categorie :  esportare ... "));
  RadioGroup_Cat =
      RadioGroup(this, Categorie, {"solo il Numero", "solo la Descrizione", "il Numero e la Descrizione"}, 3);
  p->addWidget(Categorie, 8, 0, 1, 2);
  CheckBox2 = new QCheckBox(QStringLiteral("Esportare anche i nomi dei campi"));
  CheckBox1 = new QCheckBox(QStringLiteral("Utilizza sempre lo stesso nome file"));
  CheckBox_ExpStd = new QCheckBox(QStringLiteral("Esportazione Standard (excel)"));
  p->addWidget(CheckBox2, 9, 0);
  p->addWidget(CheckBox1, 10, 0);
  p->addWidget(CheckBox_ExpStd, 11, 0);
  p->setRowStretch(12, 1);
  Pagine->addTab(params, QStringLiteral("Parametri"));

  // The five source tables with their row tools.
  const char* captions[] = {"Testata", "Dati Aggiuntivi", "Totali", "Clienti", "Costanti"};
  // t counts from 0 here, whereas currentTable, fieldNames and NormalizeExportCell number the
  // tables from 1.
  for (int t = 0; t < kExportTables; ++t) {
    // Tab or Enter in a source table normalises the cell: Tab goes through the cells.
    Tabelle[t] = core::NewGrid({.titles = ExportColumnTitles(), .readOnly = false, .tab = core::GridTab::NextCell});
    // Beside each table, a read-only copy of the target field list.
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->addWidget(Tabelle[t], 3);
    auto* side = new QVBoxLayout;
    Nascondi[t] = new QCheckBox(QStringLiteral(" Nascondi"));
    side->addWidget(Nascondi[t]);
    CopieSpecifiche[t] = new QGroupBox(QStringLiteral(" Specifiche "));
    auto* copyLayout = new QVBoxLayout(CopieSpecifiche[t]);
    CopiaSpecifiche[t] = core::NewGrid({.titles = {QStringLiteral("Pos."), QStringLiteral("Nome Campo"), QString()}});
    copyLayout->addWidget(CopiaSpecifiche[t]);
    // The last table, the constants, is the one that can take a row from the target field list.
    if (t == 4) {
      auto* insert = new QPushButton(QStringLiteral("Inserisci nella Tabella Costanti"));
      insert->setToolTip(
          QStringLiteral("Inserisce la riga attiva della tabella delle specifiche sulla prima riga "
                         "disponibile della tabella delle costanti"));
      copyLayout->addWidget(insert);
      connect(insert, &QPushButton::clicked, this, [this] {
        readControls();
        // The copy's rows count from 0 and the layout's from 1: grid row 2 is target field 3, and
        // no current row gives 0. The grid is refilled only when the call returns true.
        if (InsertTargetFieldConstant(layout_, CopiaSpecifiche[4]->currentRow() + 1))
          fillTable(Tabelle[4], layout_.tables[4]);
      });
    }
    side->addWidget(CopieSpecifiche[t], 1);
    row->addLayout(side, 1);
    connect(Nascondi[t], &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
    Pagine->addTab(page, QString::fromUtf8(captions[t]));
    connect(Tabelle[t], &QTableWidget::currentCellChanged, this, [this] { RefreshRowTools(); });
    // Takes one edited cell into the layout, has it normalised, then writes the whole row back to
    // the grid, so a change made to any cell of that row in the layout shows as well.
    connect(Tabelle[t], &QTableWidget::itemChanged, this, [this, t](QTableWidgetItem* item) {
      // fillTable and the write-back below also raise itemChanged; without this test the handler
      // would call itself and treat the program's own writes as typing.
      if (filling_) return;
      const int row = item->row() + 1;
      // Row 0 counts in size(), so the last valid row is size() - 1.
      if (row >= layout_.tables[t].size()) return;
      layout_.tables[t][row][item->column()] = item->text();
      NormalizeExportCell(layout_, t + 1, row, item->column());
      filling_ = true;
      for (int c = 0; c < kExpColumns; ++c)
        if (QTableWidgetItem* cell = Tabelle[t]->item(item->row(), c)) cell->setText(layout_.tables[t][row][c]);
      filling_ = false;
      // The edited cell may be the data type, on which the caption and hint of the fourth row tool
      // depend.
      RefreshTypeTool();
    });
  }
  // "Specifiche".
  auto* specPage = new QWidget;
  auto* sp = new QVBoxLayout(specPage);
  ImportaFile = new QCheckBox(QStringLiteral("Importa file specifiche"));
  sp->addWidget(ImportaFile);
  FileSpecifiche = new QGroupBox(QStringLiteral(" File specifiche da importare nella tabella "));
  auto* fs = new QGridLayout(FileSpecifiche);
  TestoSpecifiche = new QPlainTextEdit;
  TestoSpecifiche->setMaximumHeight(90);
  fs->addWidget(TestoSpecifiche, 0, 0, 1, 4);
  auto* readButton = new QPushButton(QStringLiteral("Leggi da disco"));
  auto* clearButton = new QPushButton(QStringLiteral("Cancella"));
  auto* pasteButton = new QPushButton(QStringLiteral("Incolla"));
  auto* importButton = new QPushButton(QStringLiteral("Importa "));
  fs->addWidget(readButton, 1, 0);
  fs->addWidget(clearButton, 1, 1);
  fs->addWidget(pasteButton, 1, 2);
  fs->addWidget(importButton, 1, 3);
  auto* columnsBox = new QGroupBox(QStringLiteral(" Importa le colonne "));
  RadioGroup1_ImpCol = RadioGroup(this, columnsBox, {"nome", "esempio", "entrambi"}, 3);
  // This choice is not part of the layout and showLayout never sets it, so it gets its starting
  // value here.
  Check(RadioGroup1_ImpCol, 0);
  auto* spQualifier = new QGroupBox(QStringLiteral(" Qualificatore di testo "));
  RadioGroup2sp = RadioGroup(this, spQualifier, {"nessuno", "'", "\""}, 3);
  auto* spDelimiter = new QGroupBox(QStringLiteral(" Delimitatore di campo "));
  RadioGroup3sp = RadioGroup(this, spDelimiter, kDelimiterItems, 6);
  fs->addWidget(columnsBox, 2, 0, 1, 2);
  fs->addWidget(spQualifier, 2, 2, 1, 2);
  fs->addWidget(spDelimiter, 3, 0, 1, 4);
  sp->addWidget(FileSpecifiche);
  Specifiche =
      core::NewGrid({.titles = {QStringLiteral("Pos."), QStringLiteral("Nome Campo"), QString()}, .readOnly = false});
  sp->addWidget(Specifiche, 1);
  AncheAltreSchede = new QCheckBox(QStringLiteral("Visualizza anche nelle altre schede"));
  sp->addWidget(AncheAltreSchede);
  // Sets all the "Nascondi" boxes to the opposite value at once. Each box that changes runs
  // UpdateVisibility, and each can still be switched alone on its own page afterwards.
  connect(AncheAltreSchede, &QCheckBox::toggled, this, [this](bool on) {
    for (QCheckBox* b : Nascondi) b->setChecked(!on);
  });
  auto* specButtons = new QHBoxLayout;
  auto* addRows = new QPushButton(QStringLiteral("Aggiungi righe"));
  auto* clearTable = new QPushButton(QStringLiteral("Azzera Tabella"));
  specButtons->addWidget(addRows);
  specButtons->addWidget(clearTable);
  specButtons->addStretch();
  sp->addLayout(specButtons);
  Pagine->addTab(specPage, QStringLiteral("Specifiche"));
  // "Riepilogo".
  Riepilogo = core::NewGrid(
      {.titles = {QStringLiteral("N."), QStringLiteral("Pos"), QStringLiteral("Nome"), QStringLiteral("Campo"),
                  QStringLiteral("Tabella"), QStringLiteral("Riga"), QStringLiteral("Exp S/N"), QStringLiteral("Lungh"),
                  QStringLiteral("Prefisso"), QStringLiteral("Suffisso"), QStringLiteral("Tp1"), QStringLiteral("Tp2"),
                  QStringLiteral("Allinea"), QStringLiteral("Riempi")}});
  Pagine->addTab(Riepilogo, QStringLiteral("Riepilogo"));

  // Row tools and the bottom bar.
  auto* rowTools = new QHBoxLayout;
  const char* tools[] = {"Cancella riga", "Allinea", "Tipo Dato", "Trasforma"};
  // The position in the list is the tool number that RowToolClick switches on. The caption of tool
  // 3 is only a first value, since RefreshTypeTool replaces it to suit the row's data type.
  for (int i = 0; i < 4; ++i) {
    StrumentiRiga[i] = new QPushButton(QString::fromUtf8(tools[i]));
    rowTools->addWidget(StrumentiRiga[i]);
    connect(StrumentiRiga[i], &QPushButton::clicked, this, [this, i] { RowToolClick(i); });
  }
  rowTools->addStretch();
  layout->addLayout(rowTools);
  auto* bar = new QHBoxLayout;
  auto* save = new QPushButton(QStringLiteral("Salva"));
  save->setToolTip(QStringLiteral("Salva i parametri per l’esportazione"));
  auto* saveAs = new QPushButton(QStringLiteral("...con Nome"));
  saveAs->setToolTip(QStringLiteral("Salva con Nome i parametri per l’esportazione"));
  auto* read = new QPushButton(QStringLiteral("Leggi"));
  read->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  auto* reset = new QPushButton(QStringLiteral("Azzera"));
  auto* widths = new QPushButton(QStringLiteral("<->"));
  widths->setToolTip(QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  connect(widths, &QPushButton::clicked, this, [this] {
    autoWidths_ = !autoWidths_;
    showLayout();
  });
  auto* explore = new QPushButton(QStringLiteral("Cartella"));
  explore->setToolTip(QStringLiteral("Apre la cartella dove è stato esportato il file"));
  FileLayout = new QLabel;
  Esporta = new QPushButton(QStringLiteral("Esporta"));
  auto* close = new QPushButton(QStringLiteral("Chiudi"));
  for (QWidget* w : std::initializer_list<QWidget*>{save, saveAs, read, reset, widths, explore, FileLayout})
    bar->addWidget(w);
  bar->addStretch();
  bar->addWidget(Esporta);
  bar->addWidget(close);
  layout->addLayout(bar);
  resize(1300, 660);

  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(Esporta, &QPushButton::clicked, this, [this] { EsportaClick(); });
  connect(save, &QPushButton::clicked, this, [this] { SalvaClick(); });
  connect(saveAs, &QPushButton::clicked, this, [this] { SalvaConNomeClick(); });
  connect(read, &QPushButton::clicked, this, [this] { LeggiClick(); });
  connect(reset, &QPushButton::clicked, this, [this] { AzzeraClick(); });
  connect(explore, &QPushButton::clicked, this, [this] {
    // A blank folder box opens the exchange folder instead.
    core::ExploreFolder(Edit2->text().trimmed().isEmpty() ? core::WorkingFolders().ExchangeFolder.path()
                                                          : Edit2->text());
  });
  connect(browse, &QPushButton::clicked, this, [this] {
    core::FileNameRequest request;
    request.title = QStringLiteral("Nome da dare al file di testo che conterrà i dati esportati");
    request.filter = QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*");
    request.folder = core::Customisation().ExportFolder;  // blank: the data folder
    request.save = true;
    if (!core::ChooseFileName(request)) return;
    const QString chosen = core::FileDialogs().ChosenFileName;
    const QFileInfo info(chosen);
    Edit1->setText(core::AddExtensionIfMissing(info.fileName(), QStringLiteral("txt")));
    // The folder box changes only if the chosen name carries a path: "C:/dati/elenco.csv" puts
    // "C:/dati" there, while a bare "elenco.csv" leaves it alone.
    if (chosen.contains(u'/') || chosen.contains(u'\\')) Edit2->setText(info.path());
    UpdateVisibility();
  });
  connect(folderButton, &QPushButton::clicked, this, [this] {
    QString folder;
    core::ChooseFolder(Edit2->text(), QStringLiteral("Cartella dove esportare i dati"), folder);
    Edit2->setText(folder);
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateVisibility(); });
  for (QButtonGroup* g : {RadioGroup1_Tp, RadioGroup3_Del})
    connect(g, &QButtonGroup::idClicked, this, [this] { UpdateVisibility(); });
  connect(CheckBox_ExpStd, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  connect(ImportaFile, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  connect(clearButton, &QPushButton::clicked, TestoSpecifiche, &QPlainTextEdit::clear);
  connect(pasteButton, &QPushButton::clicked, this,
          [this] { TestoSpecifiche->setPlainText(QApplication::clipboard()->text()); });
  connect(readButton, &QPushButton::clicked, this, [this] {
    core::FileNameRequest request;
    request.title = QStringLiteral("Seleziona file contenente le specifiche");
    request.filter = QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*");
    if (!core::ChooseFileName(request)) return;
    QStringList lines;
    if (core::ReadTextLines(core::FileDialogs().ChosenFileName, lines))
      TestoSpecifiche->setPlainText(lines.join(u'\n'));
  });
  connect(importButton, &QPushButton::clicked, this, [this] { ImportaClick(); });
  connect(addRows, &QPushButton::clicked, this, [this] {
    readControls();
    // Each new row has three empty cells: position, name and the untitled third column. All rows
    // are then numbered again from 1, so a list of 20 fields becomes 50, numbered 1 to 50.
    for (int i = 0; i < 30; ++i) layout_.targetFields.append(QStringList(3));
    for (int r = 1; r < layout_.targetFields.size(); ++r) layout_.targetFields[r][0] = QString::number(r);
    fillTable(Specifiche, layout_.targetFields);
  });
  // Empties the names and the third column but keeps the rows and their numbers, so the table does
  // not get shorter.
  connect(clearTable, &QPushButton::clicked, this, [this] {
    readControls();
    for (int r = 1; r < layout_.targetFields.size(); ++r)
      layout_.targetFields[r][1] = layout_.targetFields[r][2] = QString();
    fillTable(Specifiche, layout_.targetFields);
  });
  connect(Pagine, &QTabWidget::currentChanged, this, [this](int page) {
    // The summary is worked out from the layout each time its page is opened, as edits on the
    // other pages do not update it.
    if (Pagine->widget(page) == Riepilogo) RefreshSummary();
    const int t = currentTable();
    // Edits in the target field grid have no handler of their own, so they are read back here
    // before the copy beside the table is filled. A hidden copy is not refreshed.
    if (t > 0 && !CopieSpecifiche[t - 1]->isHidden()) {
      readTable(Specifiche, layout_.targetFields);
      fillTable(CopiaSpecifiche[t - 1], layout_.targetFields);
    }
    // A page shown anew has no current cell: the row tools wait for a row.
    if (t > 0) Tabelle[t - 1]->setCurrentCell(-1, -1);
    // Called outright because setCurrentCell raises no signal if there was no current cell
    // already, and because pages without a source table must hide the tools too.
    RefreshRowTools();
  });
  core::InvioPressesNothing(*this);
}

// Rebuilds a grid from a layout table, leaving out row 0. It serves the source tables, the target
// fields and their copies; the grid's own column count decides how many cells are made.
void TFormRiepExp::fillTable(QTableWidget* grid, const QList<QStringList>& rows) {
  // Setting an item raises itemChanged, and the handler would write half-filled rows back into the
  // layout.
  filling_ = true;
  // The header, totals and party tables name their rows from the catalogue: the user types
  // names only in the additional data and the constants.
  const bool namesFixed = grid == Tabelle[0] || grid == Tabelle[2] || grid == Tabelle[3];
  // An empty list would give -1 rows; max turns that into 0.
  grid->setRowCount(std::max<int>(0, int(rows.size()) - 1));
  for (int r = 1; r < rows.size(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      // value() gives an empty text for a row that is shorter than the grid.
      auto* item = new QTableWidgetItem(rows[r].value(c));
      // Column 0 is the row number, which the program assigns, so it is locked in each grid.
      if (c == 0 || (c == kExpField && namesFixed)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid->setItem(r - 1, c, item);
    }
  if (autoWidths_) core::FitColumnsToEdge(*grid);
  filling_ = false;
}

// Copies the grid back over rows that already exist: it never adds any, and stops at the shorter
// of the two. Column 0 is skipped because the row number is not the user's to change. Where the
// grid has no item the layout keeps its text.
void TFormRiepExp::readTable(QTableWidget* grid, QList<QStringList>& rows) {
  for (int r = 1; r < rows.size() && r - 1 < grid->rowCount(); ++r)
    for (int c = 1; c < rows[r].size(); ++c)
      if (QTableWidgetItem* item = grid->item(r - 1, c)) rows[r][c] = item->text();
}

// Gives the source table on the current page, from 1 to 5, or 0 on the parameters, target field
// and summary pages. Callers subtract 1 to index Tabelle and layout_.tables, so they must test for
// 0 first.
int TFormRiepExp::currentTable() const {
  for (int t = 0; t < kExportTables; ++t)
    if (Pagine->currentWidget() == Tabelle[t]->parentWidget()) return t + 1;
  return 0;
}

// Overwrites the widgets with layout_. Whatever was typed but not yet taken by readControls is
// lost, so callers that must keep it read the controls beforehand.
void TFormRiepExp::showLayout() {
  const SummaryExportLayout& l = layout_;
  Edit1->setText(l.fileName);
  Edit2->setText(l.folder);
  Check(RadioGroup1_Tp, l.recordKind);
  Check(RadioGroup2_Qu, l.qualifier);
  Check(RadioGroup3_Del, l.delimiter);
  Check(RadioGroup5_Nm, l.numberMode);
  Check(RadioGroup_Cat, l.categoryOption);
  Check(RadioGroup2sp, l.specQualifier);
  Check(RadioGroup3sp, l.specDelimiter);
  CheckBox1->setChecked(l.sameFileName);
  CheckBox2->setChecked(l.fieldNames);
  CheckBox_ExpStd->setChecked(l.standard);
  for (int t = 0; t < kExportTables; ++t) fillTable(Tabelle[t], l.tables[t]);
  fillTable(Specifiche, l.targetFields);
  // The default file shows no name in the bottom bar; a named configuration shows its file name
  // without the extension.
  FileLayout->setText(currentFile_ == GetDefaultExportLayoutFile() ? QString()
                                                                   : QFileInfo(currentFile_).completeBaseName());
  // Needed even though the widgets are connected to it: the radio groups signal only the user's
  // clicks, not a choice set by code, and the text box signalled earlier, when the other controls
  // still had their old values.
  UpdateVisibility();
}

// The reverse of showLayout. Row numbers are not read back, and the file's name is not part of
// what is read.
void TFormRiepExp::readControls() {
  SummaryExportLayout& l = layout_;
  l.fileName = Edit1->text();
  l.folder = Edit2->text();
  // checkedId() is -1 when no button is chosen; max makes that 0, the first item, so the layout
  // never receives a negative choice.
  l.recordKind = std::max(0, RadioGroup1_Tp->checkedId());
  l.qualifier = std::max(0, RadioGroup2_Qu->checkedId());
  l.delimiter = std::max(0, RadioGroup3_Del->checkedId());
  l.numberMode = std::max(0, RadioGroup5_Nm->checkedId());
  l.categoryOption = std::max(0, RadioGroup_Cat->checkedId());
  l.specQualifier = std::max(0, RadioGroup2sp->checkedId());
  l.specDelimiter = std::max(0, RadioGroup3sp->checkedId());
  l.sameFileName = CheckBox1->isChecked();
  l.fieldNames = CheckBox2->isChecked();
  l.standard = CheckBox_ExpStd->isChecked();
  for (int t = 0; t < kExportTables; ++t) readTable(Tabelle[t], l.tables[t]);
  readTable(Specifiche, l.targetFields);
}

// Derives what is shown and enabled from the controls themselves, so it can be called at any time
// and as often as needed.
void TFormRiepExp::UpdateVisibility() {
  TipoRiga->setVisible(!CheckBox_ExpStd->isChecked());
  // isHidden() tells what was set on the line above, even when the window is not open or another
  // page is in front; isVisible() would be false in both cases.
  const bool options = !TipoRiga->isHidden();
  for (QWidget* w : std::initializer_list<QWidget*>{Delimitatore, Numerici, Categorie}) w->setVisible(options);
  // The text qualifier applies only to delimited lines, id 0. With the standard export off and
  // fixed width chosen, the other three boxes stay and this one goes.
  Qualificatore->setVisible(options && RadioGroup1_Tp->checkedId() == 0);
  // A name made only of spaces counts as missing.
  Esporta->setEnabled(!Edit1->text().trimmed().isEmpty());
  FileSpecifiche->setVisible(ImportaFile->isChecked());
  for (int t = 0; t < kExportTables; ++t) CopieSpecifiche[t]->setVisible(!Nascondi[t]->isChecked());
}

// Reads the controls, builds the rows from the layout and shows each error in turn before the grid
// is filled, so the rows appear after the messages are closed.
void TFormRiepExp::RefreshSummary() {
  readControls();
  QStringList errors;
  const QList<ExportSummaryRow> rows = BuildExportSummary(layout_, ExportPartyCaptionOf(kind_.kind), errors);
  for (const QString& e : errors) core::ShowError(e);
  Riepilogo->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    const ExportSummaryRow& s = rows[r];
    // The cells must keep the order of the titles given to this grid in the constructor, 14 in
    // all. A table or row number of 0 is shown as blank.
    const QStringList cells{QString::number(r + 1),
                            s.pos,
                            s.name,
                            s.field,
                            s.table ? QString::number(s.table) : QString(),
                            s.row ? QString::number(s.row) : QString(),
                            s.exportFlag,
                            s.length,
                            s.prefix,
                            s.suffix,
                            s.type,
                            s.typeOption,
                            s.align,
                            s.fill};
    // setItem takes ownership and deletes the item that was there, so the grid need not be cleared
    // between two refreshes.
    for (int c = 0; c < cells.size(); ++c) Riepilogo->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  core::FitColumnsToEdge(*Riepilogo);
}

// Returns false if access to the module is refused, otherwise whether the run wrote the export.
// The access check comes first, so a refusal leaves the layout as it was.
bool TFormRiepExp::EsportaClick() {
  if (!core::CheckModuleAccess(kExportModule, false, true)) return false;
  readControls();
  // A copy, so the values added for this run do not remain in kind_, which partyArchive and
  // fieldNames go on using.
  ExportRunValues options = kind_;
  options.partyArchive = partyArchive();
  options.noPrintTotals = printing::PrintHidesTotals();
  options.noPrintWeight = core::Customisation().PrintHideWeight;
  const ExportRunResult result = RunSummaryExport(layout_, documents_, options);
  // Puts the layout on screen as the run left it.
  showLayout();
  return result.written;
}

// Writes to the configuration in use. With none, or with the default file, it asks for a name
// instead, so this button does not overwrite the default layout; that one is saved by runFor when
// the window closes.
void TFormRiepExp::SalvaClick() {
  if (currentFile_.isEmpty() || currentFile_ == GetDefaultExportLayoutFile()) {
    SalvaConNomeClick();
    return;
  }
  readControls();
  SaveSummaryExportLayout(currentFile_, layout_);
}

void TFormRiepExp::SalvaConNomeClick() {
  QString file;
  core::ChooseConfiguration(windowTitle(), QString(), QString(), QStringLiteral("~24"), QString(), QString(), QString(),
                            {.storeMode = true, .deleteAllowed = true}, file);
  // A blank name ends here, before the layout or the current file is touched.
  if (file.trimmed().isEmpty()) return;
  readControls();
  // From now on "Salva" writes to this file without asking for a name.
  currentFile_ = file;
  SaveSummaryExportLayout(file, layout_);
  showLayout();
}

void TFormRiepExp::LeggiClick() {
  QString file;
  core::ChooseConfiguration(windowTitle(), QString(), QString(), QStringLiteral("~24"), QString(), QString(), QString(),
                            {.deleteAllowed = true}, file);
  if (file.trimmed().isEmpty()) return;
  currentFile_ = file;
  LoadSummaryExportLayout(file, layout_);
  // Field names depend on the kind of document and its labels, so those in the file may belong to
  // another kind. The first four tables get them again from fieldNames, row 1 taking name 0 and
  // rows beyond the list a blank; the constants keep what the file holds.
  for (int t = 0; t < 4; ++t) {
    const QStringList names = fieldNames(t + 1);
    for (int r = 1; r < layout_.tables[t].size(); ++r) layout_.tables[t][r][kExpField] = names.value(r - 1);
  }
  showLayout();
}

void TFormRiepExp::AzzeraClick() {
  if (!core::AskYesNo(QStringLiteral("Confermi azzeramento tabelle"), core::DefaultButton::No)) return;
  // Without this, showLayout at the end would put back old values for the parameters typed since
  // the last reading.
  readControls();
  // Only the columns from kExpPos on are emptied; the earlier ones and the number of rows stay.
  for (QList<QStringList>& table : layout_.tables)
    for (int r = 1; r < table.size(); ++r)
      for (int c = kExpPos; c < kExpColumns; ++c) table[r][c].clear();
  // Target fields keep their position and name and lose only the third column.
  for (int r = 1; r < layout_.targetFields.size(); ++r) layout_.targetFields[r][2].clear();
  showLayout();
  RefreshSummary();
}

void TFormRiepExp::ImportaClick() {
  // The import receives only the layout, so the delimiter and qualifier chosen on this page reach
  // it only through this reading.
  readControls();
  const QString text = TestoSpecifiche->toPlainText();
  switch (RadioGroup1_ImpCol->checkedId()) {
    case 1: ImportTargetFieldList(layout_, 2, text, -1); break;
    // For both columns the same text is gone through twice, first into column 1 with a last
    // argument of 0, then into column 2 with 1. An import of a single column passes -1.
    case 2:
      ImportTargetFieldList(layout_, 1, text, 0);
      ImportTargetFieldList(layout_, 2, text, 1);
      break;
    default: ImportTargetFieldList(layout_, 1, text, -1); break;
  }
  fillTable(Specifiche, layout_.targetFields);
}

// Applies one of the four tools to the current row of the table in front, changing the layout and
// then refilling the grid from it. On a page without a table, or with no current row, it does
// nothing.
void TFormRiepExp::RowToolClick(int tool) {
  const int t = currentTable();
  QTableWidget* grid = t > 0 ? Tabelle[t - 1] : nullptr;
  if (grid == nullptr || grid->currentRow() < 0) return;
  readControls();
  QList<QStringList>& rows = layout_.tables[t - 1];
  const int row = grid->currentRow() + 1;
  if (row >= rows.size()) return;
  // A reference into rows, so it is no longer good once a row is removed; the branch for the
  // constants works on rows alone.
  QStringList& cells = rows[row];
  switch (tool) {
    case 0:
      // In the constants the row itself goes and a blank one is added at the end, so the length
      // stays the same. Deleting row 3 of 10 moves 4 to 10 up to 3 to 9 and leaves 10 blank, hence
      // the new numbering.
      if (t == 5) {
        rows.removeAt(row);
        rows.append(QStringList(kExpColumns));
        for (int r = 1; r < rows.size(); ++r) rows[r][0] = QString::number(r);
      } else {
        // The other tables have a fixed field on each row, so the row stays and only its settings
        // are emptied.
        for (int c = kExpPos; c < kExpColumns; ++c) cells[c].clear();
      }
      break;
    case 1: {
      int code = core::TextToIntDef0(cells[kExpAlign]);
      if (core::ChooseAlignment(code, false, false)) cells[kExpAlign] = core::FormatIntegerBlankZero(code);
      break;
    }
    case 2: {
      // Maps the letter to the chooser's number: N is 2, D is 3, and anything else, a blank
      // included, is 1. On the way back 1, 2 and 3 become A, N and D, so accepting 1 on a blank
      // cell writes A.
      int choice = cells[kExpType] == QStringLiteral("N") ? 2 : cells[kExpType] == QStringLiteral("D") ? 3 : 1;
      if (core::ChooseFieldDataType(choice, false))
        cells[kExpType] = choice == 1   ? QStringLiteral("A")
                          : choice == 2 ? QStringLiteral("N")
                          : choice == 3 ? QStringLiteral("D")
                                        : QString();
      break;
    }
    default: {
      int choice = core::TextToIntDef0(cells[kExpTypeOption]);
      bool chosen = false;
      // What the option means depends on the data type, so N, D and the rest each open their own
      // chooser.
      if (cells[kExpType] == QStringLiteral("N")) {
        choice = core::ChooseFormatCode(cells[kExpField], choice);
        // This chooser returns the code itself and no sign of whether one was picked, so its
        // result is always stored. The other two return that sign and change choice in place.
        chosen = true;
      } else if (cells[kExpType] == QStringLiteral("D")) {
        chosen = core::ChooseDateLayout(choice);
      } else {
        chosen = core::ChooseTextTransform(choice);
      }
      if (chosen) cells[kExpTypeOption] = core::FormatIntegerBlankZero(choice);
      break;
    }
  }
  fillTable(grid, rows);
  // The cell is set again so that the same row stays current and the tools can be used on it
  // repeatedly.
  grid->setCurrentCell(row - 1, 0);
  // If the current cell was already this one no signal comes, yet tool 2 may just have changed the
  // data type.
  RefreshTypeTool();
}

// The tools act on a row, so they are hidden until a source table has a current one.
void TFormRiepExp::RefreshRowTools() {
  const int t = currentTable();
  const bool onRow = t > 0 && Tabelle[t - 1]->currentRow() >= 0;
  for (QPushButton* b : StrumentiRiga) b->setVisible(onRow);
  RefreshTypeTool();
}

// Reads the type from the layout and not from the grid, so the layout must be up to date before
// the call. Without a table or a row the type is blank, and the tool gets the caption for that.
void TFormRiepExp::RefreshTypeTool() {
  const int t = currentTable();
  const QTableWidget* grid = t > 0 ? Tabelle[t - 1] : nullptr;
  const int row = grid != nullptr ? grid->currentRow() + 1 : 0;
  const QString type =
      row > 0 && row < layout_.tables[t - 1].size() ? layout_.tables[t - 1][row].value(kExpType) : QString();
  const ExportTypeTool tool = ExportTypeToolOf(type.trimmed().toUpper());
  StrumentiRiga[3]->setText(tool.caption);
  StrumentiRiga[3]->setToolTip(tool.hint);
}

// Depends on kind_, so prepare must set the kind before it asks for the archive or for the field
// names.
storage::PArchivio TFormRiepExp::partyArchive() const {
  return documents::IsClientDocumentKind(kind_.kind) ? storage::ClientsArchive() : storage::SuppliersArchive();
}

QStringList TFormRiepExp::fieldNames(int table) const {
  return ExportFieldNamesOf(kind_.kind, questionLabels_, table, partyArchive());
}

// Sets everything up for one list of documents. The order counts: the labels and the kind come
// before the archive and the field names that depend on them, a new layout comes before the saved
// one is loaded over it, and the window is filled last.
void TFormRiepExp::prepare(const SummaryScope& scope, const QList<SummaryDocumentRef>& documentsToWrite,
                           const QString& title) {
  const documents::DocumentParameters p = documents::ReadDocumentParametersOf(scope.kind, scope.series);
  // The fields' names take the amounts' labels of the exported kind, not of the document shown last.
  documents::LoadExpenseLabelsOf(scope.kind, p);
  // Starts from default values, so nothing from an earlier list remains in the options.
  kind_ = ExportRunValues{};
  kind_.kind = scope.kind;
  kind_.alphanumericNumbers = p.DocAlphanumericNumber;
  kind_.manageWithholding = p.DocManageWithholding;
  questionLabels_ = SummaryQuestionLabels(p);
  documents_ = documentsToWrite;
  title_ = title;
  const storage::PArchivio party = partyArchive();
  // The archive may be null, in which case 0 is passed.
  layout_ = NewExportLayout(party != nullptr ? party->Arita : 0);
  // Page 4 is the party table, since the parameters page comes before the source tables.
  Pagine->setTabText(4, ExportPartyCaptionOf(kind_.kind));
  setWindowTitle(QStringLiteral("Esporta: ") + title);
  currentFile_ = GetDefaultExportLayoutFile();
  // The load is tried only if the default file exists. If it is missing or cannot be loaded, the
  // table export settings are applied instead.
  if (!QFile::exists(currentFile_) || !LoadSummaryExportLayout(currentFile_, layout_))
    ApplyTableExportSettings(layout_);
  // Done after the load, so that names saved for another kind of document give way to those of
  // this one.
  for (int t = 0; t < 4; ++t) {
    const QStringList names = fieldNames(t + 1);
    for (int r = 1; r < layout_.tables[t].size(); ++r) layout_.tables[t][r][kExpField] = names.value(r - 1);
  }
  // Unless the user chose to keep the same name, each list proposes a file named after its title,
  // replacing the one loaded.
  if (!layout_.sameFileName) layout_.fileName = core::KeepNameChars(title) + QStringLiteral(".txt");
  showLayout();
  Pagine->setCurrentIndex(0);
  // Setting page 0 raises no signal when it is already in front, so the row tools are brought up
  // to date here.
  RefreshRowTools();
}

void TFormRiepExp::runFor(const SummaryScope& scope, const QList<SummaryDocumentRef>& documentsToWrite,
                          const QString& title) {
  prepare(scope, documentsToWrite, title);
  exec();
  // The settings are saved however the window was closed, with no question asked. The controls are
  // read first because the text boxes and choices do not write to the layout as they change.
  readControls();
  // Always the default file, even if a named configuration was opened, so the next window starts
  // from the last settings used while the named file stays as last saved.
  SaveSummaryExportLayout(GetDefaultExportLayoutFile(), layout_);
}

void InstallSummaryExportForm() {
  struct Fresh : SummaryExportWindow {
    void runFor(const SummaryScope& scope, const QList<SummaryDocumentRef>& documentsToWrite,
                const QString& title) override {
      // The window lasts for one call, so the current configuration name is not carried over to
      // the next.
      TFormRiepExp form;
      form.runFor(scope, documentsToWrite, title);
    }
  };
  static Fresh fresh;  // installed once for the run; it makes a new window at each call
  InstallSummaryExportWindow(&fresh);
}

}  // namespace summaries
