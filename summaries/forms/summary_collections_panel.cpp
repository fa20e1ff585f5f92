// The multiple-collection and RiBa pages of the document summary.
#include "summaries/forms/summary_collections_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/accounts_services.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "summaries/summary_list.h"

namespace summaries {

namespace {

// The format code is read at each call, and it is the same one used to read typed amounts, so a
// text shown here can be read back.
QString AmountText(double v) { return core::FormatNumber(core::SystemData().TotalsFormat, false, v); }

}  // namespace

// The buttons change only the list, through the functions of the summary list, and UpdateControls
// then shows it again. The host supplies the document list, the current row and the refill, so the
// page knows nothing of the window around it. "sales" chooses between the wording for customers
// and for suppliers and is passed on to the list functions.
SummaryMultiCollectionPage::SummaryMultiCollectionPage(bool sales, CollectionPanelHost host)
    : sales_(sales), host_(std::move(host)) {
  auto* outer = new QVBoxLayout(this);
  PiuDocumenti = new QCheckBox(sales ? QStringLiteral("Incasso di più documenti per lo stesso cliente")
                                     : QStringLiteral("Pagamento di più documenti per lo stesso fornitore"));
  outer->addWidget(PiuDocumenti);
  Box = new QGroupBox;
  auto* g = new QGridLayout(Box);
  g->addWidget(new QLabel(sales ? QStringLiteral("Documenti da incassare") : QStringLiteral("Documenti da pagare")), 0,
               0);
  Documenti = new QLineEdit;
  Documenti->setReadOnly(true);
  g->addWidget(Documenti, 1, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Totale documenti")), 2, 0);
  TotaleDocumenti = new QLabel;
  g->addWidget(TotaleDocumenti, 2, 1);
  const QString amountLabel = sales ? QStringLiteral("Importo incassato") : QStringLiteral("Importo pagato");
  g->addWidget(new QLabel(amountLabel), 2, 2);
  Importo = new QLineEdit;
  g->addWidget(Importo, 2, 3);
  ClientiDiversi = new QCheckBox(sales ? QStringLiteral("Incasso relativo a clienti diversi")
                                       : QStringLiteral("Pagamento relativo a fornitori diversi"));
  g->addWidget(ClientiDiversi, 3, 0, 1, 2);
  Aggiungi = new QPushButton(QStringLiteral("Aggiungi"));
  Togli = new QPushButton(QStringLiteral("Togli"));
  Azzera = new QPushButton(QStringLiteral("Azzera"));
  CercaDoc = new QPushButton(QStringLiteral("Cerca doc."));
  Incassa = new QPushButton(sales ? QStringLiteral("Incassa documenti") : QStringLiteral("Paga i documenti"));
  Incassa->setToolTip(sales ? QStringLiteral("Incassa la lista dei documenti selezionati")
                            : QStringLiteral("Effettua il pagamento di tutta la lista dei documenti selezionati"));
  CercaDoc->setToolTip(QStringLiteral("Cerca i documenti che possono essere coperti dall'") + amountLabel);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Aggiungi, Togli, Azzera, CercaDoc, Incassa}) buttons->addWidget(b);
  g->addLayout(buttons, 4, 0, 1, 4);
  outer->addWidget(Box);
  outer->addStretch();
  connect(PiuDocumenti, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  // Fires at each key, so the search button appears as soon as an amount is typed.
  connect(Importo, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
  // The amount is put in the totals format only when the field is left, not while typing. Setting
  // the text fires textChanged once more, which is harmless because UpdateControls does not write
  // to this field. A blank field stays blank, as blank means that no amount was given.
  connect(Importo, &QLineEdit::editingFinished, this, [this] {
    if (!Importo->text().trimmed().isEmpty())
      Importo->setText(AmountText(core::TextToFloatDef0(Importo->text(), core::SystemData().TotalsFormat)));
  });
  connect(Aggiungi, &QPushButton::clicked, this, [this] { AddCurrentRow(); });
  connect(Togli, &QPushButton::clicked, this, [this] { RemoveCurrentRow(); });
  connect(Azzera, &QPushButton::clicked, this, [this] { Clear(); });
  connect(CercaDoc, &QPushButton::clicked, this, [this] { SearchForAmount(); });
  connect(Incassa, &QPushButton::clicked, this, [this] { CollectList(); });
  // Gives the widgets their first state: the box is hidden, since its check box starts unticked.
  UpdateControls();
}

// Brings the widgets in line with the list and the check box; every change of the list made on
// this page must end here. Unticking the box hides the list but does not empty it, so ticking it
// again shows the same documents.
void SummaryMultiCollectionPage::UpdateControls() {
  const bool on = PiuDocumenti->isChecked();
  Box->setVisible(on);
  Box->setTitle(MultiCollectionCaption(list, sales_));
  Documenti->setText(list.entries);
  TotaleDocumenti->setText(AmountText(list.amount));
  CercaDoc->setVisible(on && !Importo->text().trimmed().isEmpty());
  // With an empty list only "Aggiungi" remains, besides the search when an amount is typed: there
  // is nothing to collect, clear or take away.
  for (QPushButton* b : {Incassa, Azzera, Togli}) b->setVisible(on && !list.empty());
}

void SummaryMultiCollectionPage::AddCurrentRow() {
  // A row that gives no entry ends here, before any posting is offered for it.
  if (RowListEntry(host_.list(), host_.currentRow()).isEmpty()) return;
  // Optional callback, so it is tested first. It runs before the row is added, and the list and
  // current row are then asked of the host again rather than kept from before, as the offer may
  // have changed them.
  if (host_.offerPosting) host_.offerPosting();
  bool added = false;
  // Unless several parties are allowed by the check box, the addition is asked to keep to one
  // party; a warning that comes back is shown to the user.
  const QString warning = AddToMultiCollection(
      list, host_.list(), host_.currentRow(),
      ClientiDiversi->isChecked() ? PartyScope::SeveralParties : PartyScope::SameParty, sales_, added);
  if (!warning.isEmpty()) core::ShowWarning(warning);
  UpdateControls();
}

// The row to take away is the current one of the summary's list, not something selected in the
// text field, which is read-only.
void SummaryMultiCollectionPage::RemoveCurrentRow() {
  RemoveFromDocumentList(list, host_.list(), host_.currentRow());
  UpdateControls();
}

void SummaryMultiCollectionPage::Clear() {
  list.clear();
  UpdateControls();
}

void SummaryMultiCollectionPage::SearchForAmount() {
  bool error = false;
  // Read with an error flag, unlike the amount in CollectList, so that a mistyped text gives a
  // warning and leaves the list as it was.
  const double wanted = core::TextToFloatFlag(Importo->text().trimmed(), core::SystemData().TotalsFormat, error);
  if (error) {
    core::ShowWarning(QStringLiteral("Importo non valido: ") + Importo->text());
    return;
  }
  // The documents found go into the same list that "Aggiungi" fills, so they can be corrected by
  // hand and collected in the same way.
  SearchDocumentsForAmount(list, host_.list(), host_.currentRow(), wanted);
  UpdateControls();
}

void SummaryMultiCollectionPage::CollectList() {
  if (list.empty()) return;
  const int code = core::SystemData().TotalsFormat;
  // A typed amount takes the place of the documents' total: with 300 listed and 250 typed, 250 is
  // passed to the collection. A blank field leaves the total.
  if (!Importo->text().trimmed().isEmpty()) list.amount = core::TextToFloatDef0(Importo->text(), code);
  // Worked out before the window opens, from the same handed form of the entries that the window
  // receives.
  const bool posted =
      ListedDocumentsPosted(host_.list(), HandedList(list.entries), core::DateTextGlobals().TwoDigitYear);
  // One collection for all the listed documents: the collection window warns when some of them
  // are not yet posted.
  if (accounts::ShowDocumentCollection({list.kind, 0, 0, 0}, {.documentNumbers = HandedList(list.entries),
                                                              .invoiceNumbers = list.numbers,
                                                              .partyName = list.parties,
                                                              .documentAmount = AmountText(list.amount),
                                                              .multiple = true,
                                                              .differentParties = ClientiDiversi->isChecked(),
                                                              .allPosted = posted}))
    host_.refill();
}

// Called by the RiBa page after its window closes. The receipts take the place of the documents
// listed here before, they are not added to them. If the multiple collection is unticked, the box
// stays hidden and the list shows once it is ticked.
void SummaryMultiCollectionPage::TakeRibaList(const DocumentListText& riba) {
  list.kind = riba.kind;
  list.entries = riba.entries;
  list.numbers = riba.numbers;
  // The receipts' total goes with them: the collection of the list is of what they ask.
  list.amount = riba.amount;
  // Receipts can be of several customers, so the list must not be held to one party. This check
  // box has no handler here, hence the explicit update after it.
  ClientiDiversi->setChecked(true);
  UpdateControls();
}

// Keeps a list of its own, apart from the one of the collection page, and a reference to that
// page, which must therefore live at least as long as this one is used.
SummaryRibaPage::SummaryRibaPage(CollectionPanelHost host, SummaryMultiCollectionPage& multi)
    : host_(std::move(host)), multi_(multi) {
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Documenti:")), 0, 0);
  Documenti = new QLineEdit;
  Documenti->setReadOnly(true);
  g->addWidget(Documenti, 1, 0, 1, 5);
  Importo = new QLabel;
  g->addWidget(Importo, 2, 0);
  Aggiungi = new QPushButton(QStringLiteral("Aggiungi"));
  Togli = new QPushButton(QStringLiteral("Togli"));
  Azzera = new QPushButton(QStringLiteral("Azzera"));
  Crea = new QPushButton(QStringLiteral("Crea Ricevute Bancarie"));
  g->addWidget(Aggiungi, 2, 1);
  g->addWidget(Togli, 2, 2);
  g->addWidget(Azzera, 2, 3);
  g->addWidget(Crea, 2, 4);
  g->setRowStretch(3, 1);
  // As on the collection page, each button changes the list and then shows it again; here the
  // addition gives no warning, and a row that is not taken simply leaves the fields unchanged.
  connect(Aggiungi, &QPushButton::clicked, this, [this] {
    AddToRibaList(list, host_.list(), host_.currentRow());
    UpdateControls();
  });
  connect(Togli, &QPushButton::clicked, this, [this] {
    RemoveFromDocumentList(list, host_.list(), host_.currentRow());
    UpdateControls();
  });
  connect(Azzera, &QPushButton::clicked, this, [this] {
    list.clear();
    UpdateControls();
  });
  connect(Crea, &QPushButton::clicked, this, [this] { CreateReceipts(); });
  UpdateControls();
}

// The total and the entries are always rewritten from the list, so an emptied one also clears what
// was shown.
void SummaryRibaPage::UpdateControls() {
  Documenti->setText(list.entries);
  Importo->setText(AmountText(list.amount));
  for (QPushButton* b : {Crea, Azzera, Togli}) b->setVisible(!list.empty());
}

void SummaryRibaPage::CreateReceipts() {
  // With nothing listed, the current row alone is tried; if it adds nothing either, no window
  // opens.
  if (list.empty()) AddToRibaList(list, host_.list(), host_.currentRow());
  if (list.empty()) return;
  accounts::ShowRibaWindow(list.kind, HandedList(list.entries));
  // The list is copied to the collection page only after the receipts window returns, and it also
  // stays here, so the same documents can then be collected together from there.
  multi_.TakeRibaList(list);
  UpdateControls();
}

}  // namespace summaries
