/*
 * Edits the bill of materials of one finished article in a modal grid and hands the result back
 * through the installed callback. state_.rows is the working list, but the grid holds what was
 * typed last: commands that edit existing rows pull the cells in with ReadGrid, change the list,
 * then draw it with FillGrid or ShowRow before calling ShowCosts, because ShowCosts reads the grid
 * again. filling_ keeps that drawing from being taken for typing. Save writes the rows as a chain
 * and remembers its number, which the callback copies out after OK, or after "Esci" when something
 * had already been saved.
 */
#include "warehouse/forms/bom_editor_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string_view>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/line_routines.h"
#include "masters/search.h"
#include "printing/printing_services.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/bom_explosion.h"
#include "warehouse/bom_store.h"

namespace warehouse {

namespace bom_editor_form {

// Column 0 is the row number, the other ten hold data. The count sizes each BomRow, must agree
// with the titles given to the grid, and fixes the "Ldb" layout at ten lines per component, so
// changing it makes lists saved earlier read wrongly.
inline constexpr int kGridColumns = 11;
// Empty rows kept below the last component for typing new ones: a bill of 40 components gets a
// grid of 340 rows.
inline constexpr int kSpareRows = 300;

QString OwnerText(int kind) {
  switch (kind) {
    case 0:
    case 30:  // the retail sale screen's own kind while it is open
      return QStringLiteral("Distinta base utilizzata e legata solo a questa Vendita al dettaglio o Scarico Merce");
    case 1: return QStringLiteral("Distinta base utilizzata e legata solo a questa Fornitura");
    default:
      return QStringLiteral("Distinta base utilizzata e legata solo a questo ") + documents::GetDocumentKindName(kind);
  }
}

}  // namespace bom_editor_form

using namespace bom_editor_form;

// Builds the pages, then loads the chain. The order matters at the end: the preference buttons
// must exist and be set before the first ShowCosts, which reads the cost basis, and state_ must be
// opened before FillGrid, which draws it.
TFormProduz::TFormProduz(storage::PuntElem finished, int chainNumber, QWidget* parent)
    : QDialog(parent), finished_(finished) {
  storage::PArchivio articles = storage::ArticlesArchive();
  const QString code = storage::GetElementPredefinedFieldValue(articles, finished, storage::kArtCode).trimmed();
  setWindowTitle(QStringLiteral("Distinta di: ") + code + QStringLiteral(" / ") +
                 storage::GetElementPredefinedFieldValue(articles, finished, storage::kArtDescription).trimmed() +
                 (core::CompanyNaming().ReservedCommandsEnabled
                      ? QStringLiteral("   [") + QString::number(finished->CodiceInt) + QStringLiteral("] ")
                      : QString()));
  PageControl1 = new QTabWidget(this);
  // Created without a parent because addTab hands it to the tab widget; the same goes for the
  // preferences page below.
  auto* page = new QWidget;
  Panel1_ms = new QLabel(OwnerText(documents::Doc().CurrentDocKind), page);
  JvSg = core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                   QStringLiteral("Quantità"), QStringLiteral("%Sfrido"), QStringLiteral("Formula"),
                                   QStringLiteral("U.M."), QStringLiteral("Costo Un."), QStringLiteral("Costo Tot."),
                                   QStringLiteral("Peso"), QStringLiteral("Rif.Doc.")},
                        .readOnly = false},
                       page);
  JvSg->setColumnCount(kGridColumns);
  Label_Costo = new QLabel(page);
  Label_Peso = new QLabel(page);
  // The row commands, each a caption and what it runs.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Ricerca", [this] { RicercaClick(); }},
      {"Cambia Articolo", [this] { CambiaArticoloClick(); }},
      {"Ins.riga", [this] { InsRigaClick(); }},
      {"Cancella", [this] { CancellaClick(); }},
      {"Azzera", [this] { AzzeraClick(); }},
      {"Costi", [this] { CostiClick(); }},
      {"Copia su", [this] { CopiaSuClick(false); }},
      {"Aggiungi su", [this] { CopiaSuClick(true); }},
      {"Incolla da", [this] { IncollaDaClick(); }},
      {"Grafico", [this] { ShowBomExplosionTree(storage::ArticlesArchive(), finished_); }},
      {"Analisi",
       [this] {
         // With no current cell currentRow is -1, so the first row is used; a missing item gives
         // an empty code.
         const QTableWidgetItem* item = JvSg->item(qMax(0, JvSg->currentRow()), kBomCode);
         ShowArticleMovementAnalysis(item ? item->text() : QString(), QString(), true);
       }},
      {"Stampa", [this] { StampaClick(); }},
      {"Help", [] { core::ShowHelpPage(QStringLiteral("magazzino\\distinta_base.html")); }},
  };
  auto* tools = new QHBoxLayout;
  // The caption is more than a label: it is also passed to BomCommandHint for the tooltip and
  // picks out "Cambia Articolo" below, where string_view compares the text and not the pointers.
  // connect keeps its own copy of run, so the table may end with the constructor.
  for (const auto& [caption, run] : commands) {
    auto* b = new QPushButton(QString::fromUtf8(caption), page);
    b->setToolTip(BomCommandHint(b->text()));
    connect(b, &QPushButton::clicked, this, run);
    tools->addWidget(b);
    // A size or colour variant is swapped only where the articles have variants.
    if (caption == std::string_view("Cambia Articolo")) {
      CambiaArticolo = b;
      b->setVisible(documents::UsesSizeColourEntry());
    }
  }
  tools->addStretch(1);
  auto* rowTools = new QHBoxLayout;
  auto* columnTools = new QHBoxLayout;
  AddRowTools(*rowTools, *columnTools, page);
  rowTools->addStretch(1);
  columnTools->addStretch(1);
  auto* totals = new QHBoxLayout;
  totals->addWidget(Panel1_ms, 1);
  totals->addWidget(Label_Costo);
  totals->addWidget(Label_Peso);
  auto* v = new QVBoxLayout(page);
  v->addLayout(tools);
  v->addLayout(rowTools);
  v->addLayout(columnTools);
  v->addWidget(JvSg, 1);
  v->addLayout(totals);
  PageControl1->addTab(page, QStringLiteral("Distinta"));
  PageControl1->addTab(BuildInfoPage(), QStringLiteral("Info"));

  auto* prefs = new QWidget;
  RadioGroup1 = core::NewRadioGroup(
      QStringLiteral(" Utilizzare Costo "),
      {QStringLiteral("Ultimo"), QStringLiteral("Medio attuale"), QStringLiteral("Medio storico")}, CostButtons, prefs);
  RadioGroup2 = core::NewRadioGroup(
      QStringLiteral(" Digitare dati fino a "),
      {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"), QStringLiteral("Sfrido"),
       QStringLiteral("Formula"), QStringLiteral("Unità di Mis."), QStringLiteral("Costo")},
      EnterButtons, prefs);
  CheckBox1 = new QCheckBox(QStringLiteral("Il Peso del Prodotto Finito e Costo attuale"), prefs);
  CheckBox2 = new QCheckBox(QStringLiteral("Il Costo della Materia Prima nella distinta base"), prefs);
  CheckBox4 = new QCheckBox(QStringLiteral("Il Prezzo di vendita del Prodotto Finito (in base al ricarico)"), prefs);
  CheckBox5 = new QCheckBox(QStringLiteral("Nel cambio colore, tutti gli articoli successivi uguali"), prefs);
  CheckBox_Ric = new QCheckBox(QStringLiteral("Ricercare quando si preme invio sulla descrizione"), prefs);
  auto* pg = new QGridLayout(prefs);
  pg->addWidget(RadioGroup1, 0, 0);
  pg->addWidget(RadioGroup2, 0, 1, 2, 1);
  auto* checks = new QVBoxLayout;
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox_Ric}) checks->addWidget(c);
  checks->addStretch(1);
  pg->addLayout(checks, 1, 0);
  pg->setRowStretch(2, 1);
  PageControl1->addTab(prefs, QStringLiteral("Preferenze"));
  const core::CustomisationState& c = core::Customisation();
  // The stored choices are clamped because button() returns null for an unknown id: a stored 9
  // selects button 2 here and button 6 in the next group.
  CostButtons->button(qBound(0, c.BomCostBasis, 2))->setChecked(true);
  EnterButtons->button(qBound(0, c.BomEnterColumn, 6))->setChecked(true);
  CheckBox1->setChecked(c.BomUpdateFinishedCost);
  CheckBox2->setChecked(c.BomRawMaterialCost);
  CheckBox4->setChecked(c.BomUpdateFinishedPrice);
  CheckBox5->setChecked(c.BomOption064);
  CheckBox_Ric->setChecked(c.BomSearchOnEnterDescription);

  BitBtn_Ok = new QPushButton(QStringLiteral("OK"), this);
  BitBtn_Salva = new QPushButton(QStringLiteral("Salva e continua"), this);
  BitBtn_Esci = new QPushButton(QStringLiteral("Esci"), this);
  auto* buttons = core::NewButtonRow({}, {BitBtn_Salva, BitBtn_Ok, BitBtn_Esci});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  // The window closes only if the chain was written; after a failure it stays open with the rows
  // still on the screen.
  connect(BitBtn_Ok, &QPushButton::clicked, this, [this] {
    if (Save()) accept();
  });
  connect(BitBtn_Salva, &QPushButton::clicked, this, &TFormProduz::SalvaContinuaClick);
  connect(BitBtn_Esci, &QPushButton::clicked, this, &QDialog::reject);
  // A typed cell's rules (their boxes among them) run once its editor is closed.
  connect(JvSg, &QTableWidget::cellChanged, this, [this](int r, int col) {
    // FillGrid and ShowRow also raise cellChanged. Without this test each redraw would commit its
    // own cells, and a commit redraws again.
    if (!filling_) core::RunAfterCellCommit(*JvSg, [this, r, col] { CommitCell(r, col); });
  });

  core::InstallColumnWidthsMenu(JvSg, QStringLiteral("TFormProduz"), [this] { ApplyInitialWidths(); });
  // Opening the chain only fills state_. ShowCosts further down begins by reading the grid, so
  // without the FillGrid between them the loaded rows would be lost.
  state_ = OpenLineBomEditor(chainNumber, finished->CodiceInt);
  FillGrid();
  JvSg->setCurrentCell(0, kBomCode);
  ShowCosts(CheckBox2->isChecked());
  // The preferences are kept however the window closes.
  connect(this, &QDialog::finished, this, [this] { KeepPreferences(); });
  resize(1000, 600);
  core::InvioPressesNothing(*this);
}

// Rebuilds all cells from state_.rows, with blank rows for the spare part. setItem deletes the
// item it replaces, so a QTableWidgetItem pointer taken before this call must not be used after
// it.
void TFormProduz::FillGrid() {
  filling_ = true;
  JvSg->setRowCount(int(state_.rows.size()) + kSpareRows);
  for (int r = 0; r < JvSg->rowCount(); ++r) {
    const BomRow row = state_.rows.value(r, BomRow(kGridColumns));
    for (int c = 0; c < kGridColumns; ++c) {
      auto* item = new QTableWidgetItem(c == 0 ? QString::number(r + 1) : row.value(c));
      // The row number and the row cost are not typed, so their cells are locked.
      if (c == 0 || c == kBomRowCost) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c >= kBomQuantity && c != kBomFormula && c != kBomUnit)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      PaintCell(*item, r, c);
      JvSg->setItem(r, c, item);
    }
  }
  filling_ = false;
}

void TFormProduz::PaintCell(QTableWidgetItem& item, int row, int column) const {
  // Code and description navy, formula red, unit cost maroon; the rows banded, quantity and
  // formula a shade darker.
  switch (column) {
    case kBomCode:
    case kBomDescription: item.setForeground(QColor(0x00, 0x00, 0x80)); break;
    case kBomFormula: item.setForeground(QColor(Qt::red)); break;
    case kBomUnitCost: item.setForeground(QColor(0x80, 0x00, 0x00)); break;
    default: break;
  }
  const QColor band = row % 2 == 0 ? QColor(Qt::white) : palette().color(QPalette::AlternateBase);
  item.setBackground(column == kBomQuantity || column == kBomFormula ? band.darker(106) : band);
}

// Works in whole pixels from the viewport's width, so it needs a window that is already laid out.
// With 1000 pixels and no title wider than its share, the fixed columns take 81 percent, 810
// pixels, and the description gets the remaining 190. In a narrow window the titles win and the
// grid scrolls sideways.
void TFormProduz::ApplyInitialWidths() {
  // Shares of the grid's width for columns 0..8 (the description takes the rest); the weight and
  // the reference as wide as the unit cost. No column narrower than its title.
  static constexpr int kShares[] = {3, 12, 0, 9, 6, 16, 3, 8, 8};
  const int client = JvSg->viewport()->width();
  const QFontMetrics metrics(JvSg->horizontalHeader()->font());
  auto titleWidth = [&](int c) { return metrics.horizontalAdvance(JvSg->horizontalHeaderItem(c)->text()) + 16; };
  int widths[kGridColumns] = {};
  for (int c = 0; c < kGridColumns; ++c) {
    const int share = c < 9 ? kShares[c] : kShares[kBomUnitCost];
    widths[c] = qMax(client * share / 100, titleWidth(c));
  }
  int used = 0;
  for (int c = 0; c < kGridColumns; ++c)
    if (c != kBomDescription) used += widths[c];
  widths[kBomDescription] = qMax(client - used, titleWidth(kBomDescription));
  for (int c = 0; c < kGridColumns; ++c) JvSg->setColumnWidth(c, widths[c]);
}

// Widths are set at the first show only, since the viewport has no real size in the constructor
// and a later show must not undo what the user dragged.
void TFormProduz::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (widthsSet_) return;
  widthsSet_ = true;
  core::TableColumnWidths widths(JvSg);
  // The key is the one given to the column widths menu in the constructor; the two must stay equal
  // for the saved widths to be found again.
  core::LoadGridColumnWidths(widths, QStringLiteral("TFormProduz"));
  // Any marker other than 1 counts as no saved widths, and the computed ones are used.
  if (widths.savedWidthsMarker() != 1) ApplyInitialWidths();
}

// Makes state_.rows equal to the grid, up to the last row that has a code. Blank rows between
// components are kept so that list and grid indexes still match, while rows below the last code
// are dropped even if other cells are filled. With codes in rows 0 and 3 the list has four rows; a
// quantity alone in row 6 is not taken.
void TFormProduz::ReadGrid() {
  state_.rows.clear();
  int last = JvSg->rowCount() - 1;
  while (last >= 0 && (JvSg->item(last, kBomCode) == nullptr || core::IsBlank(JvSg->item(last, kBomCode)->text())))
    --last;
  for (int r = 0; r <= last; ++r) {
    BomRow row(kGridColumns);
    for (int c = 1; c < kGridColumns; ++c) row[c] = JvSg->item(r, c) ? JvSg->item(r, c)->text() : QString();
    state_.rows << row;
  }
}

// Takes the rows from the grid, recomputes them and draws them again, then shows the totals. A
// change made only in state_.rows is overwritten here, so callers must draw it first. costs_ keeps
// the totals for Save, which writes the weight to the finished article.
void TFormProduz::ShowCosts(bool refresh) {
  ReadGrid();
  // checkedId is -1 when no button is checked; qMax turns that into the first cost basis.
  costs_ = RecomputeBomCosts(state_.rows, refresh, qMax(0, CostButtons->checkedId()), finished_->CodiceInt);
  FillGrid();
  const core::SystemDataState& f = core::SystemData();
  Label_Costo->setText(QStringLiteral("Costo ") + core::FormatNumber(f.PurchaseCostFormat, false, costs_.total));
  Label_Peso->setText(QStringLiteral("Peso ") + core::FormatNumber(BomColumnFormat(kBomWeight), false, costs_.weight));
}

// Runs after the cell's editor has closed. The typed text goes through CommitBomCell, which
// changes the row and says whether an article must be looked up; the row is shown, filled from the
// article if one is found, and the costs are redone when the change can affect them.
void TFormProduz::CommitCell(int row, int column) {
  // ReadGrid stops at the last code, so the row being typed may lie beyond the list and is added
  // as blank rows. With two components and a cell typed in row 5, the list grows from 2 to 6 rows,
  // which makes rows[row] valid below.
  ReadGrid();
  while (state_.rows.size() <= row) state_.rows << BomRow(kGridColumns);
  const TypedArticleLookUp lookUp =
      CommitBomCell(state_.rows, row, column, JvSg->item(row, column)->text(), CheckBox_Ric->isChecked());
  // Puts the row as CommitBomCell left it back in the grid, where the ReadGrid inside ShowCosts
  // will pick it up.
  ShowRow(row);
  // A code or description typed fills its row from its article: the code's own, else the one
  // chosen among those the search finds.
  if (lookUp != TypedArticleLookUp::kNone) {
    const QString typed = state_.rows[row].value(column);
    if (storage::PuntElem article = FindTypedArticle(typed, lookUp, true))
      PlaceArticle(row, article);
    else if (lookUp == TypedArticleLookUp::kCode && !masters::LastSearchByCodeFoundAny())
      core::ShowWarning(QStringLiteral("Nessun articolo in anagrafica con il codice ") + typed);
  }
  // The two ranges leave out the unit of measure and the document reference, whose edits need no
  // new totals.
  const bool costColumn =
      (column >= kBomQuantity && column <= kBomFormula) || (column >= kBomUnitCost && column <= kBomWeight);
  if (lookUp != TypedArticleLookUp::kNone || costColumn) ShowCosts(false);
}

// Redraws one row without replacing its items. The row must exist both in state_.rows and in the
// grid.
void TFormProduz::ShowRow(int row) {
  filling_ = true;
  for (int c = 1; c < kGridColumns; ++c) JvSg->item(row, c)->setText(state_.rows[row].value(c));
  filling_ = false;
}

// Fills a row from an article, leaving its neighbours alone. The row may lie in the spare part of
// the grid, in which case the list is first extended up to it. Totals are not touched here: the
// callers run ShowCosts afterwards.
void TFormProduz::PlaceArticle(int row, storage::PuntElem article) {
  while (state_.rows.size() <= row) state_.rows << BomRow(kGridColumns);
  BomRow& filled = state_.rows[row];
  FillBomRowFromArticle(filled, article, qMax(0, CostButtons->checkedId()));
  // Recomputing a list of one row refreshes just this component; the result is copied back because
  // the list holds a copy.
  QList<BomRow> one{filled};  // the finished product itself is reported
  RecomputeBomCosts(one, true, qMax(0, CostButtons->checkedId()), finished_->CodiceInt);
  filled = one.first();
  ShowRow(row);
  if (core::IsBlank(filled[kBomCode]))
    core::ShowWarning(
        QStringLiteral("Articolo senza codice. Non verranno effettuate le movimentazioni di magazzino per "
                       "questo articolo."));
}

// Writes the grid as the line's chain and returns false if that failed. The finished article is
// updated only after the chain is written, so a failed save leaves its field as it was.
bool TFormProduz::Save() {
  ReadGrid();
  // "Salva e continua" does not close the window, so the finished signal alone would not keep the
  // preferences at this point.
  KeepPreferences();
  // An empty bill is left out, otherwise clearing the rows would overwrite the finished article's
  // weight with zero.
  const bool rollUp = CheckBox1->isChecked() && !state_.rows.isEmpty();
  if (rollUp) ShowCosts(CheckBox2->isChecked());
  bool written = false;
  const int chain = SaveLineBomEditor(state_, finished_->CodiceInt, &written);
  // A chain not written leaves the line with the one it had (a copied line its source), and the
  // rows on the screen; the failure was told.
  if (!written) return false;
  state_.chain = chain;
  state_.copied = false;  // the chain written is the line's own now
  if (rollUp)
    storage::SetElementFieldAndSave(finished_, storage::ArticlesArchive(), 48,
                                    core::FormatNumber(BomColumnFormat(kBomWeight), false, costs_.weight));
  core::AddModuleLog(4, QStringLiteral("Mod. ") + windowTitle(), 25);
  // Lets the callback hand over the new chain even if the window is later left with "Esci".
  saved_ = true;
  return true;
}

void TFormProduz::SalvaContinuaClick() { Save(); }

void TFormProduz::KeepPreferences() {
  core::CustomisationState& c = core::Customisation();
  c.BomCostBasis = qMax(0, CostButtons->checkedId());
  c.BomEnterColumn = qMax(0, EnterButtons->checkedId());
  c.BomUpdateFinishedCost = CheckBox1->isChecked();
  c.BomRawMaterialCost = CheckBox2->isChecked();
  c.BomUpdateFinishedPrice = CheckBox4->isChecked();
  c.BomOption064 = CheckBox5->isChecked();
  c.BomSearchOnEnterDescription = CheckBox_Ric->isChecked();
}

void TFormProduz::InsRigaClick() {
  ReadGrid();
  // The blank row goes above the current one. The bound is needed because the cursor may stand in
  // the spare rows: with 3 components and the cursor on row 50 it is inserted at index 3, the end
  // of the list.
  state_.rows.insert(qBound(0, JvSg->currentRow(), int(state_.rows.size())), BomRow(kGridColumns));
  FillGrid();
}

void TFormProduz::CancellaClick() {
  ReadGrid();
  const int row = JvSg->currentRow();
  if (row >= 0 && row < state_.rows.size()) state_.rows.removeAt(row);
  // The shortened list must reach the grid before ShowCosts reads it back, or the deleted row
  // would return.
  FillGrid();
  ShowCosts(false);
}

void TFormProduz::AzzeraClick() {
  if (!core::ConfirmDeleteAllRows()) return;
  state_.rows.clear();
  FillGrid();
  ShowCosts(false);
}

void TFormProduz::CostiClick() { ShowCosts(true); }

void TFormProduz::RicercaClick() {
  storage::PArchivio a = storage::ArticlesArchive();
  if (!masters::SearchArchive(a, QStringLiteral("Articolo da inserire"), {.singleOnly = true}) || a->PElemtr == nullptr)
    return;
  ReadGrid();
  // ShowCosts can follow directly because PlaceArticle has already written the row into the grid.
  PlaceArticle(qMax(0, JvSg->currentRow()), a->PElemtr);
  ShowCosts(false);
}

// Swaps the article of the current row, which must have a code. That condition also guarantees
// that ReadGrid keeps the row, so the index stays valid for ChangeBomArticle.
void TFormProduz::CambiaArticoloClick() {
  const int row = JvSg->currentRow();
  const QTableWidgetItem* item = JvSg->item(qMax(0, row), kBomCode);
  if (row < 0 || item == nullptr || core::IsBlank(item->text())) return;
  storage::PArchivio a = storage::ArticlesArchive();
  // Cleared so that an article left selected by an earlier search cannot pass for the choice made
  // in this one.
  a->PElemtr = nullptr;
  if (!masters::SearchArchive(a, QStringLiteral("Cambia Articolo"), {.singleOnly = true}) || a->PElemtr == nullptr)
    return;
  ReadGrid();
  // A result of 0 means no row was changed, so there is nothing to redraw.
  if (ChangeBomArticle(state_.rows, row, a->PElemtr, qMax(0, CostButtons->checkedId()), CheckBox5->isChecked()) == 0)
    return;
  FillGrid();
  ShowCosts(false);
}

// Writes the components to a text file as ten lines each, columns 1 to 10, with no header or
// separator: three components make 30 lines. The row number is left out because it is worked out
// again when drawn. Rows without a code are skipped.
void TFormProduz::CopiaSuClick(bool append) {
  core::FileNameRequest request;
  request.title = QStringLiteral("Salvare su...");
  request.filter = QStringLiteral("Lista Articoli|*.Ldb");
  request.extension = QStringLiteral("Ldb");
  request.folder = core::WorkingFolders().DocumentsFolder.path();
  // Proposed under the finished product's code and description.
  const storage::PArchivio articles = storage::ArticlesArchive();
  request.proposedName = core::KeepCharsInSet(
      storage::GetElementPredefinedFieldValue(articles, finished_, storage::kArtCode).trimmed() + u' ' +
          storage::GetElementPredefinedFieldValue(articles, finished_, storage::kArtDescription).trimmed(),
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -_"));
  request.save = true;
  // "Aggiungi su" adds to the file: nothing of it is replaced, nothing to confirm.
  request.confirmOverwrite = !append;
  if (!core::ChooseFileName(request)) return;
  ReadGrid();
  QStringList lines;
  // Adding means reading the present lines, putting the new ones after them and writing the whole
  // file again.
  if (append) core::ReadTextLines(core::FileDialogs().ChosenFileName, lines);
  for (const BomRow& row : std::as_const(state_.rows)) {
    if (core::IsBlank(row.value(kBomCode))) continue;
    // A line break inside a cell would shift all the fields after it, since IncollaDaClick finds
    // them by counting lines.
    for (int c = 1; c < kGridColumns; ++c) lines << core::RemoveControlChars(row.value(c));
  }
  if (!core::WriteTextLines(core::FileDialogs().ChosenFileName, lines))
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Scrittura su "), core::FileDialogs().ChosenFileName);
}

// Reads a list written by CopiaSuClick and adds its components after those already in the grid.
void TFormProduz::IncollaDaClick() {
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("Incollare da..."), QString(),
                                      core::WorkingFolders().DocumentsFolder.path(), QStringLiteral("Ldb"),
                                      QStringLiteral("Lista Articoli|*.Ldb")))
    return;
  QStringList lines;
  if (!core::ReadTextLines(core::FileDialogs().ChosenFileName, lines)) return;
  ReadGrid();
  // Each step takes ten lines as one row, and value() gives an empty string past the end. A file
  // of 25 lines therefore yields three rows, the last with columns 1 to 5 filled and the rest
  // empty.
  for (qsizetype i = 0; i + 1 <= lines.size(); i += kGridColumns - 1) {
    BomRow row(kGridColumns);
    for (int c = 1; c < kGridColumns; ++c) row[c] = lines.value(i + c - 1);
    state_.rows << row;
  }
  // Draws the added rows first, as ShowCosts would otherwise read the old grid and drop them.
  FillGrid();
  ShowCosts(CheckBox2->isChecked());
}

// Prints from a separate model so that the spare rows stay out. Titles take model row 0 and
// components start at row 1: four components give five model rows, and 1 and 4 are passed as the
// first and last. The totals are the label texts set by the last ShowCosts.
void TFormProduz::StampaClick() {
  ReadGrid();
  QStandardItemModel model(int(state_.rows.size()) + 1, kGridColumns);
  for (int c = 0; c < kGridColumns; ++c) model.setItem(0, c, new QStandardItem(JvSg->horizontalHeaderItem(c)->text()));
  for (int r = 0; r < state_.rows.size(); ++r)
    for (int c = 0; c < kGridColumns; ++c)
      model.setItem(r + 1, c, new QStandardItem(c == 0 ? QString::number(r + 1) : state_.rows[r].value(c)));
  printing::PrintGridReport(model, 0,
                            core::FormatPrintDateTag() + windowTitle() + QStringLiteral(" - ") + Label_Costo->text() +
                                u' ' + Label_Peso->text(),
                            1, int(state_.rows.size()));
}

// Registers the function that opens this editor. It returns false, leaving edit untouched, when
// the article is not found, the lock is refused, or the window is left without anything saved.
void InstallBomEditorForm() {
  InstalledBomEditor() = [](BillOfMaterialsEdit& edit) {
    storage::PuntElem finished = documents::FindArticleByInternalCode(edit.articleCode);
    if (finished == nullptr) return false;
    // One station at a time edits an article's bills of materials.
    const core::ArchiveFileLock lock(
        storage::MakeElementFileName(QStringLiteral("DisBas"), storage::ArticlesArchive()->TipoArc7, edit.articleCode),
        QStringLiteral("Distinta Base"));
    if (!lock) return false;
    TFormProduz form(finished, edit.reference);
    const bool ok = form.exec() == QDialog::Accepted;
    // What "Salva e continua" wrote stays attached to the line even after "Esci".
    if (!ok && !form.saved()) return false;
    edit.reference = form.chain();
    edit.cost = form.totalCost();
    // These settings are current because KeepPreferences runs on the finished signal, before exec
    // returns.
    edit.setFinishedCost = core::Customisation().BomUpdateFinishedCost;
    edit.setFinishedPrice = core::Customisation().BomUpdateFinishedPrice;
    return true;
  };
}

}  // namespace warehouse
