#pragma once
// The payment rows of the e-invoice data page: block 2.4 of the file, the import of the
// document's deadlines, the payment mode of a row and its bank columns, the mode a payment
// description names, the text of a row, and the checks made before a file is created.
#include <QString>

#include "core/state.h"
#include "einvoice/xml_writer_context.h"

namespace documents {
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace einvoice {

// Columns of the payment grid (column 0 holds the row number).
enum PaymentColumn {
  kPayMode = 1,
  kPayReferenceDate,
  kPayDays,
  kPayDueDate,
  kPayAmount,
  kPayBank,
  kPayIban,
  kPayAbi,
  kPayCab,
  kPayBic,
  kPayBeneficiary,
  kPayPostOffice,
  kPaySurname,
  kPayFirstName,
  kPayTaxCode,
  kPayTitle,
  kPayEarlyDiscount,
  kPayEarlyDate,
  kPayPenalty,
  kPayPenaltyDate,
  kPayCode
};

// Bank, IBAN, ABI, CAB, BIC and payment code of the kind's parameters, for rows without bank.
struct PaymentDefaultsState {
  QString bank, iban, abi, cab, bic, code;
};
PaymentDefaultsState& PaymentDefaults();

// "Importa le scadenze ...": the grid from the header's deadlines; full blanks the other columns too.
void ImportPaymentsFromDeadlines(bool showMessages, bool full);
// The same from the header given.
void ImportPaymentsFromDeadlines(const documents::Rec_TestFatt2v& h, bool showMessages, bool full);
// "riporta": the row's mode (row from 0, as the grid counts it) from the payment-mode list, the
// defaults, the bank rule.
void SetPaymentModeOfRow(int row);
// Modes other than MP05, MP12, MP19, MP20, MP21 lose the bank columns.
void ClearUnusedBankColumns(int row);
// The MP code a payment description names; empty when none does.
QString GuessPaymentMode(const QString& description);
// The row as the document's additional data show it; empty when "Dati Pagamenti" is off.
QString GetPaymentRowText(int row);
// "Controllare i dati relativi ai Pagamenti" and the simplified-invoice limit, as warnings, for the
// header given with its kind's parameters.
void CheckPayments(const documents::Rec_TestFatt2v& h, const documents::DocumentParameters& params, bool simplified);

// Block 2.4 of the file, which the writer's frame calls with the creation's context.
void WritePaymentData(XmlWriterContext& ctx);

}  // namespace einvoice
