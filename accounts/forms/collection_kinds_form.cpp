// The table of collection and payment kinds.
#include "accounts/forms/collection_kinds_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/movement_code_table.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/tables_dates.h"
#include "core/text_utils.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/printing_services.h"

namespace accounts {

TFormTabInP::TFormTabInP(const CollectionKindsRequest& request, const KindRows& rows, QWidget* parent)
    : QDialog(parent), request_(request), read_(rows) {
  setObjectName(QStringLiteral("FormTabInP"));
  setWindowTitle(QStringLiteral("Tabella ") + request.title);
  StringGrid1 = new QTableWidget(0, kKindColumns);
  StringGrid1->setHorizontalHeaderLabels({request.clientSide ? QStringLiteral("Descrizione Incasso") : QStringLiteral("Descrizione Pagamento"),
                                          QStringLiteral("Conto 1"), QStringLiteral("Cod.Mov.1"), QStringLiteral("Conto 2"),
                                          QStringLiteral("Cod.Mov.2"), QStringLiteral("Commento")});
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  StringGrid1->setColumnWidth(kKindDescription, 200);
  for (const int c : {int(kKindAccount1), int(kKindAccount2)}) StringGrid1->setColumnWidth(c, 140);
  for (const int c : {int(kKindCode1), int(kKindCode2)}) StringGrid1->setColumnWidth(c, 80);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Edit_Cerca = new QLineEdit;
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Button_OK = masters::MakePushButton(QStringLiteral("OK"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_Modifica = masters::MakePushButton(QStringLiteral("Modifica"));
  Button_Riga = masters::MakePushButton(QStringLiteral("Riga"));
  Button_Azzera = masters::MakePushButton(QStringLiteral("Azzera"));
  Button_Conto1 = masters::MakePushButton(QStringLiteral("Conto 1"));
  Button_Conto2 = masters::MakePushButton(QStringLiteral("Eventuale Conto 2"));
  Button_Cod1 = masters::MakePushButton(QStringLiteral("Codice Movimento 1"));
  Button_Cod2 = masters::MakePushButton(QStringLiteral("Codice Movimento 2"));
  Button_Ordina = masters::MakePushButton(QStringLiteral("Ordina"));
  Button_Stampa = masters::MakePushButton(QStringLiteral("Stampa"));
  Button_Help = masters::MakePushButton(QStringLiteral("Help"));
  auto* top = new QHBoxLayout;
  top->addWidget(Edit_Cerca);
  for (QPushButton* b : {Button_Conto1, Button_Cod1, Button_Conto2, Button_Cod2}) top->addWidget(b);
  top->addStretch(1);
  auto* bottom = new QHBoxLayout;
  for (QPushButton* b : {Button_Modifica, Button_Riga, Button_Azzera, Button_Ordina, Button_Stampa, Button_Help}) bottom->addWidget(b);
  bottom->addStretch(1);
  bottom->addWidget(Button_OK);
  bottom->addWidget(Button_Ann);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(StringGrid1, 1);
  outer->addLayout(bottom);
  setRows(rows);
  StringGrid1->setCurrentCell(0, 0);
  Button_OK->setVisible(request.selectable);
  for (QPushButton* b : {Button_Riga, Button_Azzera, Button_Conto1, Button_Conto2, Button_Cod1, Button_Cod2}) b->setVisible(false);
  connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { applyFilter(); });
  connect(Button_OK, &QPushButton::clicked, this, [this] { choose(); });
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Modifica, &QPushButton::clicked, this, [this] { unlock(); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    if (!edited_) {
      if (request_.selectable) choose();
      return;
    }
    if (column == kKindAccount1 || column == kKindAccount2) pickAccount(column);
    if (column == kKindCode1 || column == kKindCode2) pickCode(column);
  });
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (filling_) return;
    filling_ = true;
    QString text = masters::TableCellText(*StringGrid1, row, column);
    if (text == QLatin1String("+") && row >= 1) text = masters::TableCellText(*StringGrid1, row - 1, column);
    else text = core::RemoveControlsThenTrim(text);
    masters::SetTableCellText(*StringGrid1, row, column, text);
    filling_ = false;
  });
  connect(Button_Riga, &QPushButton::clicked, this, [this] {
    KindRows all = this->rows();
    const int row = StringGrid1->currentRow();
    if (row >= 0 && row < all.size()) all[row] = {};
    setRows(all);
  });
  connect(Button_Azzera, &QPushButton::clicked, this, [this] {
    if (core::AskTranslatedYesNo(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella"))) setRows({});
  });
  connect(Button_Conto1, &QPushButton::clicked, this, [this] { pickAccount(kKindAccount1); });
  connect(Button_Conto2, &QPushButton::clicked, this, [this] { pickAccount(kKindAccount2); });
  connect(Button_Cod1, &QPushButton::clicked, this, [this] { pickCode(kKindCode1); });
  connect(Button_Cod2, &QPushButton::clicked, this, [this] { pickCode(kKindCode2); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    KindRows all = this->rows();
    const int column = std::max(0, StringGrid1->currentColumn());
    const auto last = std::stable_partition(all.begin(), all.end(), [](const KindRow& r) {
      return core::IsFilled(r[kKindDescription] + r[kKindAccount1]);
    });
    std::stable_sort(all.begin(), last, [column](const KindRow& a, const KindRow& b) { return a[column] < b[column]; });
    setRows(all);
  });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    printing::PrintGridReport(*StringGrid1->model(), 27, core::FormatPrintDateTag() + windowTitle(), 1,
                              std::max(1, int(this->rows().size())), 0, kKindColumns - 1);
  });
  connect(Button_Help, &QPushButton::clicked, this, [] { core::ShowHelpPage(QStringLiteral("anagrafica\\visualizza_tabella.html")); });
}

KindRows TFormTabInP::rows() const {
  KindRows all(StringGrid1->rowCount());
  for (int r = 0; r < StringGrid1->rowCount(); ++r)
    for (int c = 0; c < kKindColumns; ++c) all[r][std::size_t(c)] = masters::TableCellText(*StringGrid1, r, c);
  while (!all.isEmpty() && std::all_of(all.last().begin(), all.last().end(), [](const QString& t) { return t.trimmed().isEmpty(); }))
    all.removeLast();
  return all;
}

void TFormTabInP::setRows(const KindRows& all) {
  filling_ = true;
  StringGrid1->clearContents();
  // At least 30 empty rows stay below the last one.
  StringGrid1->setRowCount(std::max(300, int(all.size()) + 30));
  for (int r = 0; r < all.size(); ++r)
    for (int c = 0; c < kKindColumns; ++c) masters::SetTableCellText(*StringGrid1, r, c, all[r][std::size_t(c)]);
  filling_ = false;
}

void TFormTabInP::unlock() {
  edited_ = true;
  Button_Modifica->setVisible(false);
  Button_OK->setVisible(true);
  StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  for (QPushButton* b : {Button_Riga, Button_Azzera, Button_Conto1, Button_Conto2, Button_Cod1, Button_Cod2}) b->setVisible(true);
  Edit_Cerca->setVisible(false);
  setRows(read_);
}

void TFormTabInP::applyFilter() {
  if (edited_) return;
  const QString wanted = core::UpperText(Edit_Cerca->text());
  KindRows shown;
  for (const KindRow& r : read_)
    if (wanted.isEmpty() || std::any_of(r.begin(), r.end(), [&wanted](const QString& c) { return core::UpperText(c).contains(wanted); }))
      shown.append(r);
  setRows(shown);
}

void TFormTabInP::pickAccount(int column) {
  const int row = std::max(0, StringGrid1->currentRow());
  if (!ChooseActiveAccount(false)) return;
  masters::SetTableCellText(*StringGrid1, row, column, core::Customisation().ActiveAccountName);
}

void TFormTabInP::pickCode(int column) {
  const int row = std::max(0, StringGrid1->currentRow());
  SelectAccountByName(masters::TableCellText(*StringGrid1, row, column - 1));
  const QString code = PickMovementCode(true, true, false);
  if (!code.isEmpty()) masters::SetTableCellText(*StringGrid1, row, column, code);
}

void TFormTabInP::choose() {
  chosen_ = true;
  accept();
}

CollectionKindsAnswer TFormTabInP::answer() const {
  CollectionKindsAnswer a;
  a.chosen = chosen_;
  const KindRows all = rows();
  const int row = StringGrid1->currentRow();
  if (row >= 0 && row < all.size()) a.row = all[row];
  a.edited = edited_;
  a.rows = all;
  return a;
}

}  // namespace accounts
