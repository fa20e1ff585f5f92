// The statement window's document tools ("Visualizza doc.", "Dettagli Doc."), the descriptions
// table, the currency buttons and the print with its heading.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <optional>

#include "accounts/forms/statement_form.h"
#include "accounts/statement_store.h"
#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_edge_fit.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_read.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/documents_services.h"
#include "entry/document_lines_grid.h"
#include "entry/entry_services.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/master_records.h"
#include "printing/printing_services.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/field_access.h"

namespace accounts {

namespace {

// The statement's side decides the kind, 1 for clients and 5 otherwise. Reading a document's lines
// and opening it in the editor both go through here, so a row leads to the same document either
// way.
int DocumentKind(bool clientSide) { return clientSide ? 1 : 5; }

// The statement row's document read as a value; none when it cannot be read or does not belong to
// the party.
std::optional<documents::Document> ReadPartyDocument(documents::DocumentReaders& readers, bool clientSide,
                                                     const StatementDocument& doc, int partyCode) {
  // Kind, year, series and number together form the key. A failed read is shown to the user and
  // returned as none, so the caller's loop goes on to the next document.
  documents::DocumentReadResult read = readers.read({DocumentKind(clientSide), doc.year, doc.series, doc.number});
  if (!read) {
    core::ShowError(read.failure);
    return std::nullopt;
  }
  // The key alone does not prove ownership, so the party code in the document's head is compared
  // too. A mismatch is dropped without a message, unlike a failed read.
  if (read.document->head().NOMECLIFATT != partyCode) return std::nullopt;
  // A member of a local is not moved implicitly on return, hence the explicit move.
  return std::move(read.document);
}

// The lines of the document appended below the grid's rows, each tagged with its document
// number and year; the grid takes the column titles of the lines.
void AppendDocumentLines(QTableWidget& grid, const StatementDocument& doc, documents::Document& document) {
  // The tags go onto the lines in memory before the model is filled from those same lines, so they
  // are in place when the cells are made.
  for (documents::ARTC* node = document.lines.first(); node; node = node->Pasucc) {
    node->ecNdoc = doc.number;
    // Year and series share one number: series 0 leaves the plain year, while year 2024 in series
    // 1 gives 2024 + 9999999 = 10002023.
    node->ecAnno = doc.year + doc.series * 9999999;
  }
  QStandardItemModel lines;
  // The price heading of the statement's side (a supplier's documents show their cost).
  entry::FillDocumentLinesGrid(
      lines, {.withDocumentColumns = true, .salesPriceHeading = !documents::IsSupplierDocumentKind(document.ref.kind)},
      document.lines.first(), document.ref.kind);
  // The column count only grows, because rows of documents appended earlier may use more columns
  // than this one. The headings are rewritten from the latest document, up to its own column
  // count.
  if (grid.columnCount() < lines.columnCount()) grid.setColumnCount(lines.columnCount());
  for (int c = 0; c < lines.columnCount(); ++c)
    grid.setHorizontalHeaderItem(c, new QTableWidgetItem(lines.headerData(c, Qt::Horizontal).toString()));
  // A model row whose cells are all empty is left out; the inner loop stops at the first cell with
  // text. The grid grows by one row for each row kept, so the old row count is the index of the
  // new row.
  for (int r = 0; r < lines.rowCount(); ++r) {
    bool any = false;
    for (int c = 0; c < lines.columnCount() && !any; ++c) any = !lines.index(r, c).data().toString().isEmpty();
    if (!any) continue;
    const int at = grid.rowCount();
    grid.setRowCount(at + 1);
    for (int c = 0; c < lines.columnCount(); ++c)
      masters::SetTableCellText(grid, at, c, lines.index(r, c).data().toString());
  }
}

// The columns chosen for the printed statement, kept for the program run.
struct StatementPrintColumnsState {
  // print() hands the address of this string to the print request, so a mask written there is met
  // again by the next print, even from another statement window.
  QString mask;
};

}  // namespace

// Makes the document, currency and description buttons and the "Dettagli Doc." page, then wires
// them. JvSg, PageControl and UpperPages must exist before the call, since their signals are
// connected here. The archive may be null, which leaves the party button without a caption.
void TFormEstCon::buildDocumentTools(bool showDocumentButtons) {
  Button_VisDoc = masters::MakeToolButton(QStringLiteral("Visualizza doc."));
  Button_VisDoc->setVisible(showDocumentButtons);
  // Stays disabled until updateDocumentButton() finds a document on the cursor row.
  Button_VisDoc->setEnabled(false);
  // The party's own record, captioned with its archive's element name ("Cliente", "Fornitore").
  const QString element = archive_ != nullptr ? storage::GetElementNameSingular(archive_) : QString();
  Button_Anagrafica = masters::MakeToolButton(element, QStringLiteral("Visualizza i dati del ") + element);
  Button_Anagrafica->setVisible(false);
  Button_Descrizioni =
      masters::MakeToolButton(QStringLiteral("Descrizioni"), QStringLiteral("Richiama la tabella delle descrizioni"));
  Button_Descrizioni->setVisible(editable_);
  Button_Lire = masters::MakeToolButton(QStringLiteral("Lire"), QStringLiteral("Converte gli importi in Lire"));
  Button_Euro = masters::MakeToolButton(QStringLiteral("Euro"), QStringLiteral("Converte gli importi in Euro"));
  const core::CustomisationState& c = core::Customisation();
  auto* page = new QWidget;
  auto* box = new QGridLayout(page);
  CheckBox_Tutti = new QCheckBox(QStringLiteral("Tutti"));
  // The stored ticks are set before the toggled signals are connected further down, so restoring
  // them does not start reading documents while the window is still being built.
  CheckBox_Tutti->setChecked(c.StatementAll);
  // Today's year is only a starting caption; showDocumentLines() replaces it with the year of the
  // cursor row's document when there is one.
  CheckBox_SoloAnno = new QCheckBox(QStringLiteral("solo il ") + QString::number(core::TodayYear()));
  CheckBox_SoloAnno->setChecked(c.StatementOnly);
  Button_Rivisualizza = masters::MakePushButton(QStringLiteral("Rivisualizza"));
  JvSgDoc = core::NewGrid({});
  box->addWidget(CheckBox_Tutti, 0, 0);
  box->addWidget(CheckBox_SoloAnno, 0, 1);
  box->addWidget(Button_Rivisualizza, 0, 2);
  box->setColumnStretch(3, 1);
  box->addWidget(JvSgDoc, 1, 0, 1, 4);
  // The widget returned by addUpperPage is kept, not the inner page, because it is compared with
  // the current widget of UpperPages to tell whether the lines are in view.
  documentsPage_ = addUpperPage(page, QStringLiteral("Dettagli Doc."));

  connect(Button_VisDoc, &QToolButton::clicked, this, [this] { viewDocument(); });
  connect(Button_Anagrafica, &QToolButton::clicked, this, [this] { showParty(); });
  connect(Button_Descrizioni, &QToolButton::clicked, this, [this] { pickDescription(); });
  connect(JvSg, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    if (editable_ && column == kStDescription) pickDescription();
  });
  connect(Button_Lire, &QToolButton::clicked, this, [this] { convertCurrency(true); });
  connect(Button_Euro, &QToolButton::clicked, this, [this] { convertCurrency(false); });
  connect(Button_Rivisualizza, &QPushButton::clicked, this, [this] {
    // Forgetting the shown document forces a new read. Otherwise showDocumentLines() would return
    // at once when the cursor is still on the same document.
    shownDocument_ = {};
    showDocumentLines();
  });
  for (QCheckBox* box2 : {CheckBox_Tutti, CheckBox_SoloAnno})
    connect(box2, &QCheckBox::toggled, this, [this] {
      // The reset matters when "Tutti" is unticked: the cursor's document was remembered while all
      // were listed, so without it the full list would stay in the grid.
      shownDocument_ = {};
      showDocumentLines();
    });
  // The lines follow the cursor while their page shows above the table.
  const auto documentsShown = [this] {
    // Both tests are needed, since UpperPages keeps its current page even while the view by year
    // is in front.
    return PageControl->currentIndex() == 0 && UpperPages->currentWidget() == documentsPage_;
  };
  // The signal also comes when only the column changes; the comparison with shownDocument_ then
  // avoids reading the same document again. With "Tutti" ticked, cursor moves leave the list
  // alone, so the documents are not all reread at each step.
  connect(JvSg, &QTableWidget::currentCellChanged, this, [this, documentsShown] {
    updateDocumentButton();
    if (documentsShown() && !CheckBox_Tutti->isChecked()) showDocumentLines();
  });
  connect(PageControl, &QTabWidget::currentChanged, this, [this, documentsShown](int page) {
    // The view by year is made again from the rows as they are now; the document tools work on
    // the complete view only, whose pages hold them.
    if (page == 1) {
      // The choices are filled first because showYear() takes the index the box has afterwards.
      fillYearChoices();
      showYear(ComboBox_Anno->currentIndex());
    }
    updateDocumentButton();
    if (documentsShown()) showDocumentLines();
  });
  connect(UpperPages, &QTabWidget::currentChanged, this, [this, documentsShown] {
    if (documentsShown()) showDocumentLines();
  });
}

void TFormEstCon::updateDocumentButton() {
  const int row = JvSg->currentRow();
  // The order of the tests matters: the row is checked against the grid's bounds before its cells
  // are read. The row needs both a date and a document number above 0; a row with a blank date
  // keeps the button off.
  const bool ok = PageControl->currentIndex() != 1 && row >= 0 && row < JvSg->rowCount() &&
                  !masters::TableCellText(*JvSg, row, kStDate).trimmed().isEmpty() &&
                  StatementRowDocument(rowAt(row)).number > 0;
  Button_VisDoc->setEnabled(ok);
}

void TFormEstCon::viewDocument() {
  const int row = JvSg->currentRow();
  if (row < 0 || party_ == nullptr) return;
  const StatementDocument doc = StatementRowDocument(rowAt(row));
  if (doc.number <= 0) return;
  // The guard is created before the shared document state is overwritten and lives until the
  // editor call has returned; keep it ahead of the assignments.
  documents::DocumentContextGuard context;
  documents::DocumentState& d = documents::Doc();
  // Year, series and number reach the editor through this shared state, as the call below passes
  // only the kind, the party code and the options. They must therefore be set before it.
  d.CurrentDocKind = DocumentKind(clientSide_);
  d.CurrentDocYear = doc.year;
  documents::SetCurrentSeriesIndex(doc.series);
  d.CurrentDocNumber = doc.number;
  documents::DocumentEditorOptions o;
  o.modify = true;
  o.numberKnown = true;
  o.keepSeries = true;
  entry::OpenDocumentEditor(d.CurrentDocKind, 0, party_->CodiceInt, o);
}

void TFormEstCon::showParty() {
  if (archive_ == nullptr || party_ == nullptr) return;
  masters::ShowMasterRecord(archive_, party_,
                            editable_ ? masters::MasterFormMode::Modify : masters::MasterFormMode::View, false, false);
}

// Refills JvSgDoc, either with the documents found in all the rows or with the one on the cursor
// row. In the single mode, a row without a document, or with the one already shown, leaves the
// grid as it is.
void TFormEstCon::showDocumentLines() {
  if (party_ == nullptr) return;
  QList<StatementDocument> docs;
  const int row = JvSg->currentRow();
  // With no valid cursor row an empty document stands in, and the tests on its number and year
  // below treat it as none.
  const StatementDocument current =
      row >= 0 && row < JvSg->rowCount() ? StatementRowDocument(rowAt(row)) : StatementDocument{};
  if (CheckBox_Tutti->isChecked()) {
    // Year 0 asks for every year. If "solo il" is ticked but the cursor row gives no year, that
    // call would return all the documents, so the list is emptied on the next line and the grid
    // ends up blank.
    docs = StatementDocuments(rows(), CheckBox_SoloAnno->isChecked() ? current.year : 0);
    if (CheckBox_SoloAnno->isChecked() && current.year <= 0) docs.clear();
  } else {
    if (current.number <= 0 || current == shownDocument_) return;
    docs = {current};
  }
  // Remembered before the reading, so a document that fails to read is not tried again, with its
  // message, each time the cursor moves within its row.
  shownDocument_ = current;
  CheckBox_SoloAnno->setText(QStringLiteral("solo il ") +
                             QString::number(current.year > 0 ? current.year : core::TodayYear()));
  // AppendDocumentLines() only adds rows, so the old ones must go first.
  JvSgDoc->setRowCount(0);
  documents::DocumentReaders readers;
  for (const StatementDocument& doc : docs)
    if (std::optional<documents::Document> document = ReadPartyDocument(readers, clientSide_, doc, party_->CodiceInt))
      AppendDocumentLines(*JvSgDoc, doc, *document);
  core::FitColumnsToEdge(*JvSgDoc);
}

void TFormEstCon::pickDescription() {
  const int row = JvSg->currentRow();
  if (!editable_ || row < 0) return;
  const QString old = masters::TableCellText(*JvSg, row, kStDescription);
  QString chosen = old;
  // The variable starts as the present text, so if the table is left without a choice the
  // comparison below finds no change and the cell is not written.
  core::PickTableValueFirstField({.title = QStringLiteral("delle descrizioni"),
                                  .columnTitle = QStringLiteral("Descrizione"),
                                  .tableName = QStringLiteral("DescEC.tab"),
                                  .initial = old},
                                 chosen);
  if (chosen != old) masters::SetTableCellText(*JvSg, row, kStDescription, chosen);  // commits the cell
}

// Converts a copy of all the rows and writes them back whole. conversions_ keeps the net
// direction: to Lire and then back to Euro brings it to where it started.
void TFormEstCon::convertCurrency(bool toLire) {
  StatementRows all = rows();
  ConvertStatementCurrency(all, toLire);
  conversions_ += toLire ? -1 : 1;
  setRows(all);
  // Set after setRows(), so the statement counts as changed whatever loading the rows does to the
  // flag.
  modified_ = true;
  refreshBalances();
}

// The controls start from the stored choices that storePrintOptions() later writes back, so an
// option added here needs its line there too.
void TFormEstCon::buildPrintPage() {
  const core::CustomisationState& c = core::Customisation();
  auto* page = new QWidget;
  auto* box = new QGridLayout(page);
  ComboBox_TipoStampa = new QComboBox;
  ComboBox_TipoStampa->addItems({QStringLiteral("Testo -> Word"), QStringLiteral("Tabellare")});
  ComboBox_TipoStampa->setCurrentIndex(c.StatementPrintKind ? 1 : 0);
  CheckBox_Destinatario = new QCheckBox(QStringLiteral("Destinatario alla colonna:"));
  CheckBox_Destinatario->setChecked(c.StatementPrintRecipient);
  Spin_Colonna = new QSpinBox;
  // The range is set before the value because the spin box clamps: a stored column of 250 would
  // show as 200.
  Spin_Colonna->setRange(0, 200);
  Spin_Colonna->setValue(c.StatementRecipientColumn);
  CheckBox_Mittente = new QCheckBox(QStringLiteral("Mittente"));
  CheckBox_Mittente->setChecked(c.StatementPrintSender);
  Spin_RigheVuote = new QSpinBox;
  Spin_RigheVuote->setRange(0, 99);
  Spin_RigheVuote->setValue(c.StatementBlankLines);
  CheckBox_CampoAgg = new QCheckBox(QStringLiteral("Campo aggiuntivo"));
  ComboBox_CampoAgg = new QComboBox;
  if (archive_ != nullptr) {
    // Archive fields count from 1 and box entries from 0, so entry 0 is field 1; printHeading()
    // adds the 1 back. Without an archive the box stays empty.
    for (int f = 1; f <= archive_->Arita; ++f) ComboBox_CampoAgg->addItem(storage::GetFieldName(archive_, f));
    CheckBox_CampoAgg->setChecked(archive_->DAT.StCampoAggEstContOk);
    // No field chosen yet (or one the archive no longer has): the box shows none, rather than
    // the first field, which closing would then store as the user's choice.
    ComboBox_CampoAgg->setCurrentIndex(ComboBox_CampoAgg->findText(archive_->DAT.CampoAggiuntivoStEstC));
  }
  // A button of this page alone, separate from the member Button_Stampa.
  auto* stampa = masters::MakePushButton(QStringLiteral("Stampa"));
  box->addWidget(new QLabel(QStringLiteral(" Tipo di Stampa ")), 0, 0);
  box->addWidget(ComboBox_TipoStampa, 0, 1);
  box->addWidget(CheckBox_Destinatario, 1, 0);
  box->addWidget(Spin_Colonna, 1, 1);
  box->addWidget(CheckBox_Mittente, 2, 0);
  box->addWidget(new QLabel(QStringLiteral("Righe vuote iniziali")), 3, 0);
  box->addWidget(Spin_RigheVuote, 3, 1);
  box->addWidget(CheckBox_CampoAgg, 4, 0);
  box->addWidget(ComboBox_CampoAgg, 4, 1);
  box->addWidget(stampa, 5, 0);
  box->setColumnStretch(2, 1);
  box->setRowStretch(6, 1);
  addUpperPage(page, QStringLiteral("Stampa"));
  connect(stampa, &QPushButton::clicked, this, [this] { print(); });
}

// Writes to two places: the shared customisation state, updated each time, and the archive's own
// options, saved only when the additional field or its tick has changed.
void TFormEstCon::storePrintOptions() {
  core::CustomisationState& c = core::Customisation();
  c.StatementPrintKind = ComboBox_TipoStampa->currentIndex() == 1;
  c.StatementPrintRecipient = CheckBox_Destinatario->isChecked();
  c.StatementRecipientColumn = Spin_Colonna->value();
  c.StatementPrintSender = CheckBox_Mittente->isChecked();
  c.StatementBlankLines = Spin_RigheVuote->value();
  c.StatementAll = CheckBox_Tutti->isChecked();
  c.StatementOnly = CheckBox_SoloAnno->isChecked();
  // Until the splitter has been placed its sizes are not the user's choice, so the stored height
  // is kept. The same height is the fallback if the splitter reports no sizes.
  if (upperAreaPlaced_) c.StatementUpperAreaHeight = Splitter->sizes().value(0, c.StatementUpperAreaHeight);
  if (archive_ == nullptr) return;
  const bool on = CheckBox_CampoAgg->isChecked();
  // A box left with no field keeps the stored name.
  const QString field =
      ComboBox_CampoAgg->currentIndex() < 0 ? archive_->DAT.CampoAggiuntivoStEstC : ComboBox_CampoAgg->currentText();
  if (on == archive_->DAT.StCampoAggEstContOk && field == archive_->DAT.CampoAggiuntivoStEstC) return;
  archive_->DAT.StCampoAggEstContOk = on;
  archive_->DAT.CampoAggiuntivoStEstC = field;
  storage::SaveArchiveOptions(archive_);
}

// Builds the lines in print order: blank lines, sender, recipient, the last two each closed by an
// empty line. With 2 blank lines, no sender and a recipient without continuation or additional
// field, that is 2 + 3 + 1 = 6 lines.
QStringList TFormEstCon::printHeading() const {
  QStringList lines;
  for (int i = 0; i < Spin_RigheVuote->value(); ++i) lines << QString();
  if (CheckBox_Mittente->isChecked()) {
    for (const QString& line : core::Letterhead().UserDataLines)
      if (!line.trimmed().isEmpty()) lines << line;
    lines << QString();
  }
  if (CheckBox_Destinatario->isChecked() && party_ != nullptr) {
    // The number of spaces before each recipient line: 40 starts the text at the forty-first
    // character, 0 at the margin.
    const QString indent(Spin_Colonna->value(), u' ');
    QString name, continuation, address, town;
    storage::GetNameAndAddressLines(archive_, party_, name, continuation, address, town);
    lines << indent + name;
    if (!continuation.trimmed().isEmpty()) lines << indent + continuation;
    // Address and town are added even when empty, unlike the continuation of the name.
    lines << indent + address << indent + town;
    // With no field chosen the index is -1, which gives 0 here and fails the test below.
    const int field = ComboBox_CampoAgg->currentIndex() + 1;
    if (CheckBox_CampoAgg->isChecked() && field >= 1)
      lines << indent + ComboBox_CampoAgg->currentText() + u' ' +
                   storage::GetElementFieldValue(archive_, party_, field);
    lines << QString();
  }
  return lines;
}

// Copies the table in view into a model of its own, writes the heading and totals to note files,
// and then starts the print. The tables on screen are only read.
void TFormEstCon::print() {
  const bool years = PageControl->currentIndex() == 1;
  const QTableWidget& grid = years ? *JvSgAnno : *JvSg;
  int last = grid.rowCount();
  // Only the complete table is cut after its filled rows; the year's table is printed to its last
  // row.
  if (!years) last = FilledStatementRowCount(rows());
  // Row 0 holds the column titles, so grid row r goes to model row r + 1. Ten rows make a model of
  // eleven, and the request's lastRow of 10 is then the index of the last one.
  QStandardItemModel model(last + 1, kStColumns);
  for (int c = 0; c < kStColumns; ++c)
    model.setItem(0, c, new QStandardItem(grid.model()->headerData(c, Qt::Horizontal).toString()));
  for (int r = 0; r < last; ++r)
    for (int c = 0; c < kStColumns; ++c) model.setItem(r + 1, c, new QStandardItem(masters::TableCellText(grid, r, c)));
  const int format = core::SystemData().StatementAmountFormat;
  // The totals come from the rows of the complete table, also when the year's table is printed.
  // They are worked out on a copy, so the grid's own balances are not touched.
  StatementRows all = rows();
  const StatementTotals t = UpdateStatementBalances(all);
  const QString end = QStringLiteral("Totali:     ") + QStringLiteral("Dare ") +
                      core::FormatNumber(format, false, t.debit) + QStringLiteral("      ") + QStringLiteral("Avere ") +
                      core::FormatNumber(format, false, t.credit) + QStringLiteral("      ") +
                      QStringLiteral("Saldo ") + core::FormatNumber(format, false, t.balance);
  // Both note files must be written before the print starts, as the request only says that they
  // exist: file 1 is the heading, file 2 the totals, set off from the table by an empty line.
  core::WriteTextLines(core::GetPrintNotesTempFile(u'1'), printHeading());
  core::WriteTextLines(core::GetPrintNotesTempFile(u'2'), {QString(), end});
  QString& mask = core::StateOf<StatementPrintColumnsState>().mask;
  printing::GridReportRequest request;
  request.lastRow = last;
  request.alignments.right = {kStDebit, kStCredit, kStBalance, kStDocument};
  request.columnMask = &mask;
  request.title = CheckBox_Destinatario->isChecked() ? QStringLiteral("Estratto Conto") : windowTitle();
  request.settingsKey = QStringLiteral("DsEstCon");
  request.hasHeaderNotes = true;
  request.hasEndNotes = true;
  request.lastChosenMode = true;
  // The type is a shared choice of the printing code, not part of the request, so it is set just
  // before printing and read back afterwards.
  printing::ChooseTabularPrint(ComboBox_TipoStampa->currentIndex() == 1);
  printing::PrintGridInChosenMode(model, request);
  // A switch of type made in the preview is kept as the window's choice.
  ComboBox_TipoStampa->setCurrentIndex(printing::TabularPrintChosen() ? 1 : 0);
}

}  // namespace accounts
