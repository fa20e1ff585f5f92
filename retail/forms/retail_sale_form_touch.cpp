// The sale screen's touch pages: "Touch-screen" (search, row and sale keys, the total with the
// voucher, the quantity and the client) and "Tastiera" (letters into the current cell); the grid
// is enlarged while a touch page is shown.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/grid_controls.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/document_labels.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/loyalty_points.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_outputs.h"
#include "retail/retail_sale_posting.h"
#include "retail/retail_sale_tools.h"

namespace retail {

namespace retail_sale_form_touch {

// A label that opens the client search when clicked.
class ClientLabel : public QLabel {
 public:
  explicit ClientLabel(const std::function<void()>& click) : click_(click) { setCursor(Qt::PointingHandCursor); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    click_();
  }

 private:
  std::function<void()> click_;
};

QPushButton* TouchButton(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setMinimumSize(96, 48);
  QFont f = b->font();
  f.setPointSize(f.pointSize() + 2);
  f.setBold(true);
  b->setFont(f);
  return b;
}

}  // namespace retail_sale_form_touch

using namespace retail_sale_form_touch;

bool TFormVenDet::touchMode() const { return IsTouchPage(Pages->tabText(Pages->currentIndex())); }

QWidget* TFormVenDet::buildTouchPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  auto* keys = new QGridLayout;
  row->addLayout(keys, 7);  // the button panel takes 70% of the page
  struct Command {
    QString caption;
    std::function<void()> action;
    Runs runs = Runs::Shown;
  };
  const Command commands[] = {
      {QStringLiteral("Ricerca"),
       [this] {
         const int r = qMax(1, Grid->currentRow() + 1);
         if (InsertQuickSearchArticle(r)) Grid->setCurrentCell(r, columnOf(kSaleCode));
       }},
      {QStringLiteral("Cancella Riga"),
       [this] {
         const int r = Grid->currentRow();
         if (r >= 0 && r < RetailSale().grid.count()) RetailSale().grid.rows.removeAt(r);
         lastNoteCode_.clear();
       }},
      {QStringLiteral("Azzera"), [] { ResetRetailSale(); }, Runs::Posting},  // no question on the touch page
      {QStringLiteral("Scarica"), [] { UpdateRetailSale(); }, Runs::Posting},
      {QStringLiteral("Scontrino"), [this] { runReceipt(true); }, Runs::Itself},
  };
  int i = 0;
  for (const Command& command : commands) {
    QPushButton* b = TouchButton(command.caption, page);
    keys->addWidget(b, i / 3, i % 3);
    ++i;
    if (command.caption == QLatin1String("Scontrino")) {
      b->setHidden(!FiscalReceiptsManaged());
      ReceiptCommands << b;
    }
    connect(b, &QPushButton::clicked, this, [this, command] { runCommand(command.runs, command.action); });
  }
  // The documents issued from the sale (hidden when the screen serves the line editor).
  IssueGroup = new QGroupBox(QStringLiteral(" Emetti il documento ... "), page);
  auto* issue = new QHBoxLayout(IssueGroup);
  const std::pair<QString, int> documentsIssued[] = {
      {documents::GetQuoteLabel(), 4},
      {documents::GetDocumentKindNameOf(3, documents::kKindNameOnly), 3},
      {documents::GetDocumentKindNameOf(2, documents::kKindNameOnly), 2},
      {documents::GetDocumentKindNameOf(1, documents::kKindNameOnly), 1}};
  for (const auto& [caption, kind] : documentsIssued) {
    auto* b = new QPushButton(caption, IssueGroup);
    b->setMinimumHeight(36);
    issue->addWidget(b);
    const int issued = kind;
    connect(b, &QPushButton::clicked, this, [this, issued] { run([issued] { IssueDocumentFromSale(issued); }); });
  }
  keys->addWidget(IssueGroup, (i + 2) / 3, 0, 1, 3);
  keys->setRowStretch((i + 2) / 3 + 1, 1);  // the keys keep their height, the space goes below
  auto* figures = new QVBoxLayout;
  row->addLayout(figures, 3);
  const auto pickClient = [this] { run([] { PickSaleClient(); }); };
  TouchTotal = new ClientLabel(pickClient);
  QFont big = TouchTotal->font();
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  TouchTotal->setFont(big);
  TouchTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TouchQuantity = new ClientLabel(pickClient);
  TouchClient = new ClientLabel(pickClient);
  TouchClient->setWordWrap(true);
  for (QLabel* l : {TouchTotal, TouchQuantity, TouchClient}) figures->addWidget(l);
  figures->addStretch(1);
  return page;
}

QWidget* TFormVenDet::buildKeyboardPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const QString rows[] = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL-"),
                          QStringLiteral("ZXCVBNM,./")};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      const QString key = rows[r].mid(c, 1);
      auto* b = new QPushButton(key, page);
      b->setMinimumSize(40, 34);
      grid->addWidget(b, r, c);
      connect(b, &QPushButton::clicked, this, [this, key] { keypad(key); });
    }
  auto* space = new QPushButton(QStringLiteral("Spazio"), page);
  auto* back = new QPushButton(QStringLiteral("Cancella l’ultimo carattere"), page);
  auto* clear = new QPushButton(QStringLiteral("Cancella il dato nella cella attiva"), page);
  auto* enter = new QPushButton(QStringLiteral("Invio"), page);
  grid->addWidget(space, 4, 0, 1, 6);
  grid->addWidget(back, 0, 10);
  grid->addWidget(clear, 1, 10);
  grid->addWidget(enter, 2, 10, 2, 1);
  connect(space, &QPushButton::clicked, this, [this] { keypadEdit([](QString& text) { text += QLatin1Char(' '); }); });
  connect(back, &QPushButton::clicked, this, [this] { keypadEdit([](QString& text) { text.chop(1); }); });
  connect(clear, &QPushButton::clicked, this, [this] { keypadEdit([](QString& text) { text.clear(); }); });
  connect(enter, &QPushButton::clicked, this, [this] { touchEnter(); });
  grid->setColumnStretch(11, 1);
  return page;
}

void TFormVenDet::pageShown() {
  // A touch page enlarges the grid's rows and font; the other pages give back the normal ones.
  if (normalRowHeight_ == 0) {
    normalRowHeight_ = Grid->verticalHeader()->defaultSectionSize();
    normalFontSize_ = Grid->font().pointSize();
    normalFontFamily_ = Grid->font().family();
  }
  if (touchMode()) {
    core::ApplyGridStyle(*Grid, true);
  } else {
    core::ApplyGridStyle(*Grid, false);
    Grid->verticalHeader()->setDefaultSectionSize(normalRowHeight_);
    QFont font = Grid->font();
    if (normalFontSize_ > 0) font.setPointSize(normalFontSize_);
    font.setFamily(normalFontFamily_);
    Grid->setFont(font);
  }
  if (sharesInUse_) applyColumnShares();  // the texts' widths in the font now shown
}

void TFormVenDet::refreshTouch() {
  const RetailSaleState& s = RetailSale();
  const SaleTotals t = ComputeSaleTotals(s.grid, s.isReturn);
  TouchTotal->setText(TouchTotalText(t.total));
  TouchQuantity->setText(QStringLiteral("Qtà = ") +
                         core::FormatNumber(core::SystemData().QuantityFormat, false, t.quantity));
  // The client label belongs to the loyalty cards: the card holder's name, "Cliente:" while none.
  TouchClient->setVisible(core::SystemData().LoyaltyCardsEnabled);
  TouchClient->setText(s.reference.trimmed().isEmpty() ? QStringLiteral("Cliente:") : s.reference.trimmed());
  IssueGroup->setVisible(!s.fromLineEditor);
}

void TFormVenDet::touchCellClicked(int column) {
  // In touch mode a figure column brings the keypad, the description the touch page.
  if (!touchMode()) return;
  const int field = fieldOf(column);
  auto show = [this](const QString& title) {
    for (int i = 0; i < Pages->count(); ++i)
      if (Pages->tabText(i) == title) Pages->setCurrentIndex(i);
  };
  if (field == kSaleDescription)
    show(QStringLiteral("Touch-screen"));
  else if (field >= kSaleQuantity && field <= kSaleVat && field != kSaleUnit)
    show(QStringLiteral("Tastierino"));
}

void TFormVenDet::touchEnter() {
  enterPressed();
  if (!touchMode()) return;
  // In touch mode "Invio" goes to the code of the row after the last used one, on the touch page.
  Grid->setCurrentCell(UsedSaleRows(RetailSale().grid), columnOf(kSaleCode));
  for (int i = 0; i < Pages->count(); ++i)
    if (Pages->tabText(i) == QLatin1String("Touch-screen")) Pages->setCurrentIndex(i);
}

}  // namespace retail
