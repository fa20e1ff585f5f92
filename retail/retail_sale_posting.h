#pragma once
// Closing a retail sale: the checks, the stock movement, the cash-book postings of amounts and
// payments, the loyalty points, the log and the sale number; the fiscal receipt that precedes it;
// and the loyalty card holder of the sale.
#include <QString>
#include <functional>

#include "accounts/cash_book_posting.h"
#include "documents/document_value.h"
#include "documents/posting_hooks.h"
#include "storage/archive_types.h"

namespace retail {

// What a posting reaches outside the retail folder; the tests may watch the calls. The stock
// moves by the sale's lines as a value.
struct SalePostingHooks {
  std::function<bool(const documents::Document&, const documents::StockUpdateRequest&)> updateStock;
  std::function<QString(const accounts::CashBookEntry&, QString&)> postCashBook;
};
SalePostingHooks& SalePosting();  // the real services unless replaced

// "Conti Prima Nota non definiti. Continuo", "Totale vendita = 0. Continuo": false when stopped.
bool CheckBeforeSalePosting();
// The posting; false when stopped (empty sale, a question answered No) with the sale as it was.
bool PostRetailSale();
// "Aggiorna" / "Agg.Esci": checks, the history and off-line copies, the line clipboard, the posting.
bool UpdateRetailSale();
// "Scontrino": the receipt, then (with "Scarica magazzino") the posting; true when the receipt
// was printed.
bool PrintRetailReceipt(bool fromTouch);

// The client whose "Codice Fiscale" is the card code becomes the card holder (the clients
// archive's current element) and fills the customer data; with autoAdd "Agg.Punti" is checked.
bool FindLoyaltyCardClient(const QString& code, bool autoAdd);
// "Ricerca Cliente": a client picked from the clients archive becomes the card holder.
bool PickSaleClient();
// "Ricerca nell'archivio personalizzato": the same on the contacts archive (only with custom archives).
bool PickSaleContact();
bool PickSaleParty(storage::PArchivio archive);
// The voucher choice of the card holder (dropped again for a return).
bool ChooseSaleVoucher();
// A text typed in the code cell of a row: with loyalty cards a valid fiscal code is a card; its
// holder found, the cell is emptied (true). False for any other text (an article code).
bool EnteredLoyaltyCard(int row, const QString& text);

}  // namespace retail
