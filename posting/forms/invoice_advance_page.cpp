// The "Anticipo Fatture" page of the print-and-post dialog.
#include "posting/forms/invoice_advance_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/accounts_services.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/date_text_parse.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/typed_date_cells.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_texts.h"
#include "core/packed_date.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "masters/forms/table_form_widgets.h"
#include "posting/print_post_dialog_run.h"
#include "storage/field_access.h"

namespace posting {

namespace invoice_advance_page {

// The order is that of the header labels set in the constructor; kAdvanceColumns comes last and so
// equals the number of columns.
enum AdvanceColumn { kRate, kWeekday, kDate, kAmount, kPaid, kAdvanceColumns };

// The ledger chosen last, for the program run.
struct AdvanceLedgerMemory {
  // Counts from 0, as the combo box does; carry() adds 1 for the ledger number.
  int lastLedger = 0;
};
// Returns a reference into the shared state, so assigning to the result stores the choice.
int& LastLedger() { return core::StateOf<AdvanceLedgerMemory>().lastLedger; }

// Dates navy, amounts maroon, the paid mark red; odd rows white, even rows in the list colour,
// the paid mark's column a little darker.
core::GridCellColours AdvanceCellColours(const core::GridCellPlace& place) {
  // Rows count from 0 here, so the top row has the list colour and the second is white.
  quint32 background = place.row % 2 == 0 ? quint32(core::SystemData().SalesGridColor) : 0xFFFFFF;
  if (place.column == kPaid) background = core::AdjustColorBrightness(background, -6);
  // The colour values hold blue in the high byte and red in the low one: 0x800000 is navy,
  // 0x000080 maroon and 0x0000FF red. Written in the usual RGB order, navy and maroon would change
  // places.
  const int text = place.column == kDate     ? 0x800000
                   : place.column == kAmount ? 0x000080
                   : place.column == kPaid   ? 0x0000FF
                                             : 0;
  return {.text = text, .background = int(background)};
}

}  // namespace invoice_advance_page

using namespace invoice_advance_page;

// The table is the one attached to the clients' predefined field 19. A null archive, a field that
// is not defined or an empty table name all lead to the default "ScadFat1".
QString AdvanceDeadlineTableName(storage::PArchivio clients) {
  constexpr int kPaymentTermsField = 19;
  const int field = clients != nullptr ? storage::GetPredefinedFieldNumber(clients, kPaymentTermsField) : 0;
  const QString table = field > 0 ? core::TrimControls(clients->DatiCampi[std::size_t(field)].NFTAB) : QString();
  return table.isEmpty() ? QStringLiteral("ScadFat1") : table;
}

// Builds the page, then fills the ledger list and only after that connects the signals, so the
// setup itself triggers none of the handlers. The page has no document until showDocument is
// called.
TPageAnticipo::TPageAnticipo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PageAnticipo"));
  auto* box = new QGroupBox(QStringLiteral(" Scadenze "));
  ComboBox1 = new QComboBox;
  ComboBox1->setMinimumWidth(200);
  Edit1 = new QLineEdit;
  Edit1->setMaximumWidth(100);
  SpeedButton3 =
      masters::MakeToolButton(QStringLiteral("..."), QStringLiteral("Visualizza tabella associata alle scadenze"));
  Label6 = new QLabel;
  Label6->setStyleSheet(QStringLiteral("color: blue"));
  Label7 = new QLabel;
  Label8 = new QLabel;
  RadioAuto = new QRadioButton(QStringLiteral("automatico "));
  RadioManual = new QRadioButton(QStringLiteral("manuale"));
  auto* kinds = new QButtonGroup(this);
  // The group makes the two buttons exclusive, so switching to automatic also fires RadioManual's
  // toggled signal and hides Button3.
  kinds->addButton(RadioAuto);
  kinds->addButton(RadioManual);
  RadioAuto->setChecked(true);
  Button3 = masters::MakePushButton(QStringLiteral("Calcola"));
  JvXPButton1 = masters::MakePushButton(QStringLiteral("Riporta Scadenze"),
                                        QStringLiteral("Riporta le scadenze elencate nello scadenzario selezionato"));
  JvXPButton2 = masters::MakePushButton(QStringLiteral("Visualizza"),
                                        QStringLiteral("Visualizza le scadenze relative allo scadenzario selezionato"));
  StringGrid2 = new QTableWidget(12, kAdvanceColumns);
  StringGrid2->setHorizontalHeaderLabels(
      {QStringLiteral("Rata"), QString(), QStringLiteral("Data"), QStringLiteral("Importo"), QStringLiteral("P")});
  StringGrid2->verticalHeader()->hide();
  // Enter or Tab normalises a date or an amount: Tab goes through the cells.
  core::SetGridTab(*StringGrid2, core::GridTab::NextCell);
  core::ApplyGridStyle(*StringGrid2);
  core::AlignAmountColumns(*StringGrid2, {kAmount});
  // The colours are set only if the grid's delegate is a GridCellPainter; with another delegate
  // the grid keeps its normal colours.
  if (auto* painter = dynamic_cast<core::GridCellPainter*>(StringGrid2->itemDelegate()))
    painter->colours = AdvanceCellColours;
  core::SetTypedDateColumns(*StringGrid2, {.columns = {kDate}});
  // The viewport is watched, not the grid, because its width is what the columns have to share.
  StringGrid2->viewport()->installEventFilter(this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Scadenzario da aggiornare")), 0, 0);
  grid->addWidget(ComboBox1, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Codice scadenze")), 1, 0);
  auto* code = new QHBoxLayout;
  code->addWidget(Edit1);
  code->addWidget(SpeedButton3);
  code->addStretch(1);
  grid->addLayout(code, 1, 1, 1, 2);
  grid->addWidget(Label6, 2, 0, 1, 3);
  grid->addWidget(Label7, 3, 0, 1, 2);
  grid->addWidget(Label8, 3, 2);
  auto* calc = new QHBoxLayout;
  calc->addWidget(new QLabel(QStringLiteral(" Calcolo rate ")));
  calc->addWidget(RadioAuto);
  calc->addWidget(RadioManual);
  calc->addWidget(Button3);
  calc->addStretch(1);
  grid->addLayout(calc, 4, 0, 1, 3);
  grid->addWidget(StringGrid2, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(JvXPButton1);
  buttons->addWidget(JvXPButton2);
  grid->addLayout(buttons, 6, 0, 1, 3);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(box);
  ComboBox1->addItems(accounts::DeadlineLedgerNames());
  // A remembered position beyond the list falls back to the last ledger: 4 with two ledgers gives
  // 1. An empty list gives -1, no selection. The signal is connected further down, so this
  // correction does not overwrite the remembered choice.
  ComboBox1->setCurrentIndex(std::min(LastLedger(), ComboBox1->count() - 1));
  Button3->setVisible(false);
  connect(RadioManual, &QRadioButton::toggled, this, [this](bool on) { Button3->setVisible(on); });
  // Qt reports -1 when nothing is selected; it is stored as 0 so that the memory stays a valid
  // position.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [](int index) { LastLedger() = std::max(0, index); });
  connect(Button3, &QPushButton::clicked, this, [this] { compute(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    QString value;
    core::PickTableValueFirstField({.title = QStringLiteral("Codice Scadenze"),
                                    .tableName = AdvanceDeadlineTableName(storage::ClientsArchive()),
                                    .initial = Edit1->text(),
                                    .deadlineMode = true},
                                   value);
    // An empty value means no code was picked: the old code and the instalments in the grid stay.
    if (value.isEmpty()) return;
    Edit1->setText(value);
    compute();
  });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { carry(); });
  connect(JvXPButton2, &QPushButton::clicked, this,
          [this] { accounts::ShowLedgerDeadlines(ComboBox1->currentText()); });
  // A typed date or amount is normalised (a box for one that is no date or number) once the
  // cell's editor is closed; then Enter goes on as the instalments are typed: from the amount or
  // the paid mark to the next row's date, elsewhere one column to the right.
  connect(StringGrid2, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // cellChanged also fires for cells written by the program; filling_ keeps those from being
    // treated as typed input.
    if (!filling_) core::RunAfterCellCommit(*StringGrid2, [this, row, column] { commitCell(row, column); });
  });
  core::InstallCellCommit(*StringGrid2, [this](const QKeyEvent&) {
    const int row = StringGrid2->currentRow(), column = StringGrid2->currentColumn();
    if (row < 0 || column < 0) return false;
    if (column == kAmount || column == kPaid) {
      // On the last row the cursor stays where it is.
      if (row + 1 < StringGrid2->rowCount()) StringGrid2->setCurrentCell(row + 1, kDate);
    } else {
      // The next column exists: kPaid, the last one, is handled above.
      StringGrid2->setCurrentCell(row, column + 1);
    }
    return true;
  });
}

// Shares out the columns at each resize of the viewport. The event is passed on and not consumed,
// so the grid still does its own resizing.
bool TPageAnticipo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid2->viewport() && event->type() == QEvent::Resize) {
    // Shares of the grid's width: 12 % the number, 12 % the weekday, 30 % the date, 7 % the paid
    // mark, the amount the rest.
    const int width = StringGrid2->viewport()->width();
    // Integer division rounds down and the amount column takes up the difference: a width of 410
    // gives 49, 49, 123 and 28, leaving 161.
    const int rate = width * 12 / 100, weekday = width * 12 / 100, date = width * 30 / 100, paid = width * 7 / 100;
    StringGrid2->setColumnWidth(kRate, rate);
    StringGrid2->setColumnWidth(kWeekday, weekday);
    StringGrid2->setColumnWidth(kDate, date);
    StringGrid2->setColumnWidth(kPaid, paid);
    StringGrid2->setColumnWidth(kAmount, std::max(0, width - rate - weekday - date - paid));
  }
  return QWidget::eventFilter(watched, event);
}

namespace invoice_advance_page {

// Replaces the grid's contents with the given instalments. Each cell written fires cellChanged, so
// callers set filling_ around the call.
void FillInstalments(QTableWidget& grid, const QList<accounts::AdvanceInstalment>& rows) {
  grid.clearContents();
  // At least 12 rows, and one free row after the last instalment for typing another: 3 instalments
  // give 12 rows, 12 give 13.
  grid.setRowCount(std::max(12, int(rows.size()) + 1));
  for (int r = 0; r < rows.size(); ++r) {
    masters::SetTableCellText(grid, r, kRate, QString::number(r + 1));
    masters::SetTableCellText(grid, r, kWeekday, core::WeekdayAbbreviationOfDateText(rows[r].date));
    masters::SetTableCellText(grid, r, kDate, rows[r].date);
    masters::SetTableCellText(grid, r, kAmount, rows[r].amount);
  }
}

}  // namespace invoice_advance_page

// Keeps the header and the reference in members, from which compute() and carry() work later; it
// must therefore run before either of them. The grid gets the instalments held in the document's
// own text, not newly computed ones.
void TPageAnticipo::showDocument(const documents::Document& document) {
  header_ = document.head();
  ref_ = document.ref;
  const documents::Rec_TestFatt2v& h = header_;
  // Code 0 is shown as an empty field, and compute() reads an empty field back as 0.
  Edit1->setText(h.COPASC9 == 0 ? QString() : QString::number(h.COPASC9));
  Label6->setText(documents::DocumentPartyNameOf(h));
  Label7->setText(
      QStringLiteral("Fattura N° ") +
      documents::DocumentNumberWithSeriesOf(h, ref_.number, ref_.series, PrintPostParameters().DocAlphanumericNumber) +
      QStringLiteral(" del ") + core::DateText(h.DGG, h.DMM, h.DAA));
  Label8->setText(QStringLiteral("Totale Fattura ") +
                  core::FormatNumber(core::SystemData().TotalsFormat, false, h.TOT_FATTURA));
  const QList<accounts::AdvanceInstalment> rows = accounts::AdvanceInstalmentsFromText(h.sScadDoc);
  filling_ = true;
  FillInstalments(*StringGrid2, rows);
  filling_ = false;
}

// Works out the instalments from the code in Edit1 and the date and total of the document shown.
// The result replaces the whole grid, including rows typed by hand.
void TPageAnticipo::compute() {
  const documents::Rec_TestFatt2v& h = header_;
  // toInt gives 0 for an empty code or one that is not a number.
  const QList<accounts::AdvanceInstalment> rows =
      accounts::ComputeAdvanceInstalments(Edit1->text().trimmed().toInt(), h.DGG, h.DMM, h.DAA, h.TOT_FATTURA);
  filling_ = true;
  FillInstalments(*StringGrid2, rows);
  filling_ = false;
}

// Rewrites the typed cell in its normal form. filling_ is set meanwhile, since these writes fire
// cellChanged again and would otherwise queue another commit for the same cell.
void TPageAnticipo::commitCell(int row, int column) {
  filling_ = true;
  const QString text = masters::TableCellText(*StringGrid2, row, column);
  if (column == kDate) {
    const QString date = core::NormalizeDateText(text);
    masters::SetTableCellText(*StringGrid2, row, kDate, date);
    // The weekday is derived from the date, so it is renewed with it; a weekday typed by hand
    // lasts until the date changes.
    masters::SetTableCellText(*StringGrid2, row, kWeekday, core::WeekdayAbbreviationOfDateText(date));
  } else if (column == kAmount) {
    masters::SetTableCellText(*StringGrid2, row, kAmount,
                              core::NormalizeNumberText(text, core::SystemData().DeadlineAmountFormat));
  }
  filling_ = false;
}

// Hands the grid and the document's data to CarryAdvanceInstalments and returns its result. Every
// row goes along, blank ones included. The number and weekday columns are left out, because they
// follow from the row and the date.
int TPageAnticipo::carry() {
  QList<accounts::AdvanceInstalment> rows;
  for (int r = 0; r < StringGrid2->rowCount(); ++r)
    rows.append({masters::TableCellText(*StringGrid2, r, kDate), masters::TableCellText(*StringGrid2, r, kAmount),
                 masters::TableCellText(*StringGrid2, r, kPaid)});
  const documents::Rec_TestFatt2v& h = header_;
  accounts::AdvanceDocument d;
  d.partyName = documents::DocumentPartyNameOf(h);
  d.numberText =
      documents::DocumentNumberWithSeriesOf(h, ref_.number, ref_.series, PrintPostParameters().DocAlphanumericNumber);
  d.day = h.DGG;
  d.month = h.DMM;
  d.year = h.DAA;
  d.creditNote = h.NotaCreditoOk;
  // The collection date is filled only when TrasfIncass is set; 0 stands for none.
  d.collectionDate = h.TrasfIncass ? core::PackDate(h.IncG, h.IncM, h.IncA) : 0;
  // Ledger numbers start at 1: the first entry, index 0, gives 1, and no selection, index -1,
  // gives 0.
  d.ledger = ComboBox1->currentIndex() + 1;
  return accounts::CarryAdvanceInstalments(rows, d);
}

QWidget* NewInvoiceAdvancePage() { return new TPageAnticipo; }

// Decides whether the advances tab is offered for this document and fills it if so. A single
// document of kind 1, the print purpose, the enabled customisation and a party name that is not
// blank are all needed.
void ShowDocumentAdvances(QTabWidget& pages, const documents::Document& document, PrintPurpose purpose,
                          bool singleDocument) {
  // The page is found by the object name set in its constructor, so the two texts must stay the
  // same. If it is not there, the cast gives null and the function changes nothing.
  auto* page = dynamic_cast<TPageAnticipo*>(pages.findChild<QWidget*>(QStringLiteral("PageAnticipo")));
  const bool shown = page != nullptr && core::Customisation().InvoiceAdvancesEnabled && singleDocument &&
                     document.ref.kind == 1 && purpose == PrintPurpose::Print &&
                     !documents::DocumentPartyNameOf(document.head()).trimmed().isEmpty();
  // indexOf gives -1 for a page that is not a tab of this widget, and the visibility is then left
  // alone.
  const int index = page != nullptr ? pages.indexOf(page) : -1;
  if (index >= 0) pages.setTabVisible(index, shown);
  // A hidden page is not refilled and keeps the data of the document it showed before.
  if (shown) page->showDocument(document);
}

}  // namespace posting
