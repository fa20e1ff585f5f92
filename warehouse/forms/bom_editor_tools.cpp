// TFormProduz's row tools: the formula and reference tables, the master-record and photo
// buttons, and Enter moving through the grid.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <string_view>

#include "core/column_edit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/value_tables.h"
#include "documents/document_lookup.h"
#include "masters/line_article_price.h"
#include "masters/master_edit_walk.h"
#include "masters/master_records.h"
#include "masters/record_photos.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "utilities/utilities_services.h"
#include "warehouse/bom_editor.h"
#include "warehouse/forms/bom_editor_form.h"

namespace warehouse {

// The longer names of the short captions.
QString BomCommandHint(const QString& caption) {
  // The table is static, so it is built on the first call and shared by the later ones.
  static const QHash<QString, QString> hints = {
      {QStringLiteral("Rif."), QStringLiteral("Rif. su Parametri Documento")},
      {QStringLiteral("Costi"), QStringLiteral("Aggiorna Costi")},
      {QStringLiteral("Grafico"), QStringLiteral("Esplosione D.B.")},
      {QStringLiteral("Analisi"), QStringLiteral("Analisi P. Nota")},
      {QStringLiteral("Anagrafica Prodotto Finito"), QStringLiteral("Visualizza Anagrafica")},
  };
  // A caption without an entry gives a null string, and a button given that as its tooltip shows
  // none.
  return hints.value(caption);
}

// JvSg must exist before this runs, because the signal, the cell commit and the event filter are
// all attached to it here.
void TFormProduz::AddRowTools(QHBoxLayout& tools, QHBoxLayout& more, QWidget* page) {
  // The caption is the button's text and also its key: the comparisons below and the table in
  // BomCommandHint match it letter by letter, so a renamed caption has to change there too.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Vis. tabella Formula", [this] { FormulaTableClick(); }},
      {"Rif.", [this] { ReferenceTableClick(); }},
      {"Anagrafica Prodotto Finito", [this] { MasterClick(0); }},
      {"Anagrafica Materia Prima", [this] { MasterClick(1); }},
      {"Inserisci", [this] { MasterClick(2); }},
      {"Modifica", [this] { MasterClick(3); }},
      {"Foto", [this] { FotoClick(); }},
      {"Calcol.", [this] { CalcolClick(); }},
      {"Dati colonna", [this] { DatiColonnaClick(); }},
  };
  for (const auto& [caption, run] : commands) {
    auto* b = new QPushButton(QString::fromUtf8(caption), page);
    b->setToolTip(BomCommandHint(b->text()));
    connect(b, &QPushButton::clicked, this, run);
    // In two rows: in one they made the window wider than a screen at 125 %.
    (caption == std::string_view("Calcol.") || caption == std::string_view("Dati colonna") ? more : tools).addWidget(b);
    // RefreshInfo enables these two buttons by the row's article, so their pointers are kept; the
    // other buttons stay enabled.
    if (caption == std::string_view("Anagrafica Materia Prima")) rowMaster_ = b;
    if (caption == std::string_view("Foto")) rowPhoto_ = b;
  }
  // The three clipboard pastes share one button's menu.
  auto* paste = new QPushButton(QStringLiteral("Incolla da appunti"), page);
  auto* menu = new QMenu(paste);
  menu->addAction(QStringLiteral("Incolla da appunti - Sostituendo"), this, [this] { PasteClick(0); });
  menu->addAction(QStringLiteral("Incolla da appunti - Aggiungendo"), this, [this] { PasteClick(1); });
  menu->addAction(QStringLiteral("Incolla nella Colonna Attiva"), this, [this] { PasteClick(2); });
  paste->setMenu(menu);
  more.addWidget(paste);
  // The signal also comes when only the column changes, so RefreshInfo runs on moves along one row
  // as well.
  connect(JvSg, &QTableWidget::currentCellChanged, this, [this] { RefreshInfo(); });
  // Enter in a typed cell moves on as Enter on the grid does, once the cell is written.
  core::InstallCellCommit(*JvSg, [this](const QKeyEvent&) {
    EnterPressed();
    return true;
  });
  // Qt delivers an item view's mouse events to its viewport, so a filter on the table itself would
  // not see the double click.
  JvSg->viewport()->installEventFilter(this);
}

// Returning true swallows the double click; returning false lets the grid go on and open its own
// editor.
bool TFormProduz::eventFilter(QObject* watched, QEvent* event) {
  if (watched != JvSg->viewport() || event->type() != QEvent::MouseButtonDblClick)
    return QDialog::eventFilter(watched, event);
  // indexAt expects viewport coordinates, which the event already has because the viewport is the
  // watched object.
  const QModelIndex cell = JvSg->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
  if (!cell.isValid()) return false;
  const QTableWidgetItem* code = JvSg->item(cell.row(), kBomCode);
  // On the formula column of a row without code both conditions hold; the column is tested first
  // below, so the formula table opens there and not the search.
  const bool search = cell.column() == kBomCode || code == nullptr || code->text().trimmed().isEmpty();
  if (cell.column() != kBomFormula && !search) return false;  // the cell is edited
  // Taken here, so that no cell editor opens over what the window writes.
  JvSg->setCurrentCell(cell.row(), cell.column());
  if (cell.column() == kBomFormula)
    FormulaTableClick();
  else
    RicercaClick();
  return true;
}

// The article is looked up from the code as the grid shows it, not from state_. With no current
// row, index -1 becomes row 0; a missing cell or a blank code gives null, which the callers test.
storage::PuntElem TFormProduz::rowArticle() const {
  const QTableWidgetItem* item = JvSg->item(qMax(0, JvSg->currentRow()), kBomCode);
  const QString code = item ? item->text().trimmed() : QString();
  return code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
}

namespace bom_editor_tools {

constexpr const char* kInfoCaptions[] = {"Prezzi 1-5",          "Costo riga",        "Ultimi costi / medio storico",
                                         "Costo medio attuale", "Date ultimi costi", "Giacenza",
                                         "Descrizione",         "Fornitori"};

// ArticleField takes no article, so the current one must be set first, as RefreshInfo does. Each
// value is trimmed and then cut: with chars at 10, a value of 16 characters keeps its first 10.
// Without chars the cut is at 1000. Empty fields keep their place between the separators.
QString Fields(std::initializer_list<int> fields, int chars = -1) {
  QStringList values;
  for (int f : fields) values << masters::ArticleField(f).trimmed().left(chars < 0 ? 1000 : chars);
  return values.join(QStringLiteral("  "));
}

// A value picked from a table into one cell of the current row (the cell's commit rules run).
void PickIntoCell(QTableWidget& grid, int column, const QString& title, const QString& columnTitle,
                  const QString& table) {
  // A grid without a current row falls back to row 0; if that cell does not exist either, no table
  // is opened.
  const int row = qMax(0, grid.currentRow());
  QTableWidgetItem* item = grid.item(row, column);
  if (item == nullptr) return;
  core::ValueTableRequest request;
  request.title = title;
  request.columnTitle = columnTitle;
  request.tableName = table;
  request.initial = item->text();
  QString value = item->text();
  core::PickTableValue(request, value);
  // When the value comes back as it went in, the item is left alone and no commit runs for it.
  if (value != item->text()) item->setText(value);
}

}  // namespace bom_editor_tools

void TFormProduz::CalcolClick() {
  const int row = JvSg->currentRow(), column = JvSg->currentColumn();
  QString result;
  // Without a usable cell, or on column 0, the calculator still opens, but starts empty and its
  // result is dropped.
  if (row < 0 || column < 1 || JvSg->item(row, column) == nullptr) {
    utilities::ShowCalculator(QString(), false, result);
    return;
  }
  utilities::ShowCalculator(JvSg->item(row, column)->text(), true, result);
  JvSg->item(row, column)->setText(result);  // committed as if typed
}

void TFormProduz::DatiColonnaClick() {
  const int column = JvSg->currentColumn();
  // Column 0, the row cost and a missing current column (-1) are not open to bulk editing.
  if (column < 1 || column == kBomRowCost) return;
  // The grid is read before state_.rows is used for the row count below.
  ReadGrid();
  const QSet<int> textColumns{kBomCode, kBomDescription, kBomFormula, kBomUnit};
  // filling_ is up just while the bulk edit writes and is down again before ShowCosts. A return
  // added between the two would leave it raised.
  filling_ = true;
  // The starting row is passed counted from 1, so grid row 4 goes in as 5, and the row count is at
  // least 1 even when state_ has no rows.
  const bool changed =
      core::QuickEditGridColumn(*JvSg->model(), column, qMax(0, JvSg->currentRow()) + 1, BomColumnFormat(column),
                                qMax(1, int(state_.rows.size())), textColumns);
  filling_ = false;
  if (changed) ShowCosts(true);
}

// Ways 0 and 1 share one call and differ only in the append flag. As in the bulk edit, filling_
// covers the writing and is lowered before the totals are shown.
void TFormProduz::PasteClick(int how) {
  filling_ = true;
  if (how == 2)
    core::PasteClipboardIntoColumn(*JvSg);
  else
    core::PasteClipboardIntoGrid(*JvSg, how == 1, 1, kBomReference);
  filling_ = false;
  ShowCosts(false);  // pasted costs stay as pasted; only the totals follow
}

// The page is created without a parent, so the caller has to place it in one; the labels belong to
// the page.
QWidget* TFormProduz::BuildInfoPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  // One index ties the captions, info_ and the texts in RefreshInfo together. RefreshInfo also
  // addresses 1 (row cost) and 7 (suppliers) directly, so a reordering must follow in all of them.
  for (int i = 0; i < 8; ++i) {
    info_[i] = new QLabel(page);
    form->addRow(QString::fromUtf8(bom_editor_tools::kInfoCaptions[i]), info_[i]);
  }
  return page;
}

// BuildInfoPage must have run before the first call, since the labels are used without a null
// test; the two buttons may still be null.
void TFormProduz::RefreshInfo() {
  using bom_editor_tools::Fields;
  const storage::PuntElem article = rowArticle();
  // This moves the archive's own current element, which is shared beyond this window, and only
  // when an article was found. SetCurrentArticle is told of a missing one too, and must come
  // before the fields are read.
  if (article != nullptr) storage::ArticlesArchive()->PElemtr = article;
  masters::SetCurrentArticle(article);
  if (rowMaster_) rowMaster_->setEnabled(article != nullptr);
  if (rowPhoto_) rowPhoto_->setEnabled(article != nullptr);
  for (QLabel* l : info_) l->clear();
  if (article == nullptr) return;
  const int row = qMax(0, JvSg->currentRow());
  const QTableWidgetItem* cost = JvSg->item(row, kBomRowCost);
  QString suppliers = masters::ArticleField(storage::kArtSuppliers).trimmed();
  // The supplier text is cut to what the label can show. A label 300 pixels wide with characters
  // of 7 gives room for 42, so 60 characters become 39 and three dots. The floor of 15 keeps the
  // cut length positive in a label not yet laid out.
  const int room = qMax(15, info_[7]->width() / qMax(1, info_[7]->fontMetrics().averageCharWidth()));
  if (suppliers.size() > 15 && suppliers.size() > room) suppliers = suppliers.left(room - 3) + QStringLiteral("...");
  const QString texts[] = {Fields({6, 7, 8, 9, 10}),
                           cost ? cost->text() : QString(),
                           Fields({28, 29, 30, 31}),
                           Fields({52}),
                           Fields({24, 25, 26}, 10),
                           Fields({4, 22}),
                           Fields({3}),
                           suppliers};
  for (int i = 0; i < 8; ++i) info_[i]->setText(texts[i]);
  const QTableWidgetItem* reference = JvSg->item(row, kBomReference);
  if (reference && !reference->text().trimmed().isEmpty()) {
    QString comment;
    // The table is loaded first because the lookup names none. A reference of 3 gives the prefix
    // "Rif. [DB3] --> ", and the comment found is added after the row cost.
    core::LoadTableValueList(QStringLiteral("TipoPdp"));
    core::LookUpTableComment(QStringLiteral("Rif. [DB") + reference->text().trimmed() + QStringLiteral("] --> "),
                             reference->text().trimmed(), QString(), comment);
    info_[1]->setText(info_[1]->text() + QStringLiteral("   ") + comment);
  }
}

void TFormProduz::FormulaTableClick() {
  bom_editor_tools::PickIntoCell(*JvSg, kBomFormula, QStringLiteral("Formule Distinta Base"), QStringLiteral("Formula"),
                                 QStringLiteral("ForDbase"));
}

void TFormProduz::ReferenceTableClick() {
  bom_editor_tools::PickIntoCell(*JvSg, kBomReference,
                                 QStringLiteral("dei Riferimenti utilizzati nella stampa dei documenti"),
                                 QStringLiteral("Riferimenti"), QStringLiteral("TipoPdp"));
}

void TFormProduz::MasterClick(int which) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  switch (which) {
    case 0: masters::ShowMasterRecord(articles, finished_, masters::MasterFormMode::Modify, false, false); break;
    // A row without an article opens nothing, though the refresh below still runs.
    case 1:
      if (storage::PuntElem article = rowArticle())
        masters::ShowMasterRecord(articles, article, masters::MasterFormMode::Modify, false, false);
      break;
    case 2: masters::InsertMasterRecord(articles, {}); break;
    default: masters::EditMasterRecords(articles, masters::MasterEditMode::Modify); break;
  }
  // The record may have been edited in the form just closed, so the info page is read again.
  RefreshInfo();
}

// The photo is asked for by the code stored in the record, not by the text in the cell.
void TFormProduz::FotoClick() {
  if (storage::PuntElem article = rowArticle())
    masters::ShowArticlePhoto(
        storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), article, storage::kArtCode).trimmed());
}

void TFormProduz::EnterPressed() {
  const int row = JvSg->currentRow();
  const int column = JvSg->currentColumn();
  if (row < 0) return;
  // No checked button gives id -1, which counts as 0, so last is 1 and Enter runs straight down
  // the code column.
  const int last = qMax(0, EnterButtons->checkedId()) + 1;  // columns 1..7
  if (column >= last) {
    // From column 1 onto the next row; the description is skipped when typing stops beyond it.
    JvSg->setCurrentCell(row + 1, kBomCode);
  } else {
    // When last lies beyond the description, Enter on the code lands just after it; when last is
    // the description itself, Enter stops there. The smaller of next and last keeps the cursor
    // from passing the chosen column.
    int next = column + 1;
    if (column == kBomCode && last > kBomDescription) next = kBomDescription + 1;
    JvSg->setCurrentCell(row, qMin(next, last));
  }
}

}  // namespace warehouse
