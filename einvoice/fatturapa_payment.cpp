// DatiPagamento (block 2.4) and the payment rows of the e-invoice data page.
#include "einvoice/fatturapa_payment.h"

#include <QStringList>
#include <cmath>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/settings_file.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_page_grids.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_value_texts.h"

namespace einvoice {

// Fills, checks and writes the payment rows of an electronic invoice, all through one shared table
// on the e-invoice page. An import turns the document's deadlines, or failing those its payment
// code or total, into rows and completes them with default bank data. The checks read the same
// rows and only warn, while the writer turns them into the DatiPagamento block. CheckBox_24
// switches the block on: without it nothing is written. For the writer, the first row with neither
// mode nor amount ends the list.
PaymentDefaultsState& PaymentDefaults() { return core::StateOf<PaymentDefaultsState>(); }

namespace fatturapa_payment {

constexpr int kFirstPaymentCode = 301;  // COPASC9 301..322 stand for MP01..MP22
constexpr int kLastPaymentCode = 322;

EInvoiceTable& PaymentGrid() { return EInvoicePage().Data.StringGrid_242; }

// Trimmed, so a cell holding only spaces counts as empty in the tests that decide where the rows
// end and whether bank data is present.
QString Cell(int row, int column) { return PaymentGrid().cell(row, column).trimmed(); }

// A write outside the table is dropped without notice, so rows must be created with EnsureRows
// before they are filled.
void SetCell(int row, int column, const QString& value) {
  EInvoiceTable& g = PaymentGrid();
  if (row < 0 || row >= g.rows.size() || column < 0 || column >= g.columns) return;
  g.rows[row][column] = value;
}

// Only adds rows, each with the table's full number of columns as SetCell expects. Rows left over
// from a longer import stay and have to be blanked by the caller.
void EnsureRows(int count) {
  EInvoiceTable& g = PaymentGrid();
  while (g.rows.size() < count) g.rows.append(QStringList(g.columns, QString()));
}

QString SelectedModeCode() { return ListCode(EInvoiceList::PaymentMode, EInvoicePage().Data.Cb_CondPag6); }

// An empty or unknown mode counts as needing no bank, so ClearUnusedBankColumns blanks the bank
// cells of such a row.
bool BankNeeded(const QString& mode) {
  static const QStringList kBankModes = {QStringLiteral("MP05"), QStringLiteral("MP12"), QStringLiteral("MP19"),
                                         QStringLiteral("MP20"), QStringLiteral("MP21")};
  return kBankModes.contains(mode.trimmed().toUpper());
}

// The defaults go in as one set, so that ABI, CAB and BIC belong to the same account as the bank
// and IBAN. A row with either a bank or an IBAN of its own is left untouched; otherwise its other
// bank cells and its payment code are overwritten too.
void ApplyDefaultsWhenNoBank(int row) {
  if (!Cell(row, kPayBank).isEmpty() || !Cell(row, kPayIban).isEmpty()) return;
  const PaymentDefaultsState& p = PaymentDefaults();
  SetCell(row, kPayBank, p.bank);
  SetCell(row, kPayIban, p.iban);
  SetCell(row, kPayAbi, p.abi);
  SetCell(row, kPayCab, p.cab);
  SetCell(row, kPayBic, p.bic);
  SetCell(row, kPayCode, p.code);
}

QString AmountText(double amount) { return core::FormatNumber(12, true, amount); }

// A typed number written with a format, empty when blank.
QString TypedNumber(XmlWriterContext& ctx, int formatCode, const QString& typed) {
  // Only a blank cell gives no text: a typed 0 is a value and is formatted like any other number.
  return typed.isEmpty() ? QString() : XmlNumberText(formatCode, true, ParseXmlNumber(ctx, typed));
}

// The elements follow the order of the FatturaPA schema, which is a fixed sequence: moving one
// makes the file invalid.
void WritePaymentRow(XmlWriterContext& ctx, int row) {
  OpenXmlBlock(ctx, 6, QStringLiteral("<DettaglioPagamento>"), QStringLiteral("2.4.2"));
  // The lengths are passed maximum first, then minimum, so the IBAN's 34, 15 means 15 to 34
  // characters.
  const auto optional = [&](const char* name, const QString& value, int maximum, int minimum) {
    WriteOptionalElement(ctx, 8, QLatin1String(name), value, maximum, minimum);
  };
  optional("Beneficiario", Cell(row, kPayBeneficiary), 200, 1);
  WriteMandatoryElement(ctx, 8, QStringLiteral("ModalitaPagamento"), Cell(row, kPayMode), 4, 4);
  // The terms start on or after the document (its end of month, the delivery): a year left out is
  // the working year's, as for the due date.
  optional("DataRiferimentoTerminiPagamento", XmlNearDateText(ctx, Cell(row, kPayReferenceDate)), 10, 10);
  optional("GiorniTerminiPagamento", TypedNumber(ctx, 0, Cell(row, kPayDays)), 3, 1);
  optional("DataScadenzaPagamento", XmlDateText(ctx, Cell(row, kPayDueDate)), 10, 10);
  // The amount does not go through the blank test of TypedNumber, because the element is mandatory
  // even for a row that is kept by its mode alone.
  WriteMandatoryElement(ctx, 8, QStringLiteral("ImportoPagamento"),
                        XmlNumberText(12, false, ParseXmlNumber(ctx, Cell(row, kPayAmount))), 15, 4);
  optional("CodUfficioPostale", Cell(row, kPayPostOffice), 20, 1);
  optional("CognomeQuietanzante", Cell(row, kPaySurname), 60, 1);
  optional("NomeQuietanzante", Cell(row, kPayFirstName), 60, 1);
  optional("CFQuietanzante", Cell(row, kPayTaxCode), 16, 16);
  optional("TitoloQuietanzante", Cell(row, kPayTitle), 10, 2);
  optional("IstitutoFinanziario", Cell(row, kPayBank), 80, 1);
  optional("IBAN", XmlIbanText(ctx, Cell(row, kPayIban)), 34, 15);
  optional("ABI", Cell(row, kPayAbi), 5, 5);
  optional("CAB", Cell(row, kPayCab), 5, 5);
  optional("BIC", Cell(row, kPayBic), 11, 8);
  const QString discount = Cell(row, kPayEarlyDiscount);
  optional("ScontoPagamentoAnticipato",
           discount.isEmpty() ? QString() : XmlPercentText(ctx, true, ParseXmlNumber(ctx, discount)), 15, 4);
  optional("DataLimitePagamentoAnticipato", XmlDateText(ctx, Cell(row, kPayEarlyDate)), 10, 10);
  optional("PenalitaPagamentiRitardati", TypedNumber(ctx, 12, Cell(row, kPayPenalty)), 15, 4);
  optional("DataDecorrenzaPenale", XmlDateText(ctx, Cell(row, kPayPenaltyDate)), 10, 10);
  // The longest payment code depends on the rules in force for this file: 15 characters at level
  // 0, 60 at the others.
  optional("CodicePagamento", Cell(row, kPayCode), ctx.rulesLevel == 0 ? 15 : 60, 1);
  AddXmlLine(ctx, 6, QStringLiteral("</DettaglioPagamento>"));
}

// Both values stay text as found in the header; the amount is put in the grid's form only when it
// is imported.
struct Deadline {
  QString date, amount;
};

// The header's deadlines: "|"-ended fields, the count, then date and amount of each.
QList<Deadline> DocumentDeadlines(const documents::Rec_TestFatt2v& h) {
  // For example "2|D1|A1|D2|A2|" splits into six fields, the last one empty: field 0 is the count,
  // fields 1 and 2 are the first deadline, fields 3 and 4 the second.
  const QStringList fields = h.sScadDoc.split(QLatin1Char('|'));
  // A count that is not a number reads as 0 and gives no deadlines.
  const int count = fields.isEmpty() ? 0 : fields.first().trimmed().toInt();
  QList<Deadline> deadlines;
  // The second condition protects against a count larger than the data: "3|D1|A1|" gives one
  // deadline, because the second would need field 4 and only fields 0 to 3 exist.
  for (int i = 0; i < count && 2 + 2 * i < fields.size(); ++i)
    deadlines.append({fields[1 + 2 * i].trimmed(), fields[2 + 2 * i].trimmed()});
  return deadlines;
}

// With a total of 1000 and a VAT of 220 this gives 1220 under split payment and 1000 otherwise.
double TotalWithSplitPaymentVat(const documents::Rec_TestFatt2v& h) {
  return h.TOT_FATTURA + (h.SplitPaymentOk ? h.TOT_IMPOSTA : 0);
}

// A withheld contribution ("Enasarco") that no option writes: the file's due (its total less its
// withholding and its split-payment VAT) stands above the payments listed by that contribution,
// and nothing in the file says why.
void CheckUnwrittenWithheldContribution(const documents::Rec_TestFatt2v& h) {
  const FatturaPaOptionsState& o = FatturaPaOptions();
  // Any one of the four options puts the contribution in the file and so explains the difference,
  // which makes the warning needless.
  if (!EInvoicePage().Data.CheckBox_24 || !ContributionWithheld(h) || o.CheckBox_EnRitAc || o.CheckBox_EnRpIva ||
      o.CheckBox_EnCsPrv || o.CheckBox_EnAltr)
    return;
  double paid = 0;
  for (int row = 0; row < PaymentGrid().rows.size(); ++row) {
    if (Cell(row, kPayMode).isEmpty() && Cell(row, kPayAmount).isEmpty()) break;  // where the block ends
    bool error = false;
    paid += core::ParseFloatWithExponent(Cell(row, kPayAmount), error);
  }
  // The contribution is added back to the total, whatever sign it is kept with. A total of 1000
  // and a contribution of 80 make 1080 due, so payments of 1000 give the warning "1000 < 1080
  // (80)", in the grid's number format.
  const double due = h.TOT_FATTURA + std::fabs(h.TotaleContrb);
  // Half a cent of tolerance keeps rounding in the floating-point sum from raising the warning.
  // Payments above the due are not reported.
  if (paid >= due - 0.005) return;
  const auto amount = [](double v) { return AmountText(v).trimmed(); };
  core::ShowTranslatedWarningParts(
      QStringLiteral("Controllare i dati relativi ai Pagamenti"),
      QStringLiteral("\n") + amount(paid) + QStringLiteral(" < ") + amount(due) + QStringLiteral(" (") +
          amount(due - paid) + QStringLiteral(")\n"),
      QStringLiteral("I pagamenti sono inferiori al totale del documento meno la ritenuta e l'IVA in scissione: il "
                     "contributo \"Enasarco\" trattenuto non è riportato nel file. Nella scheda \"Parametri\", in "
                     "\" Riportare il contributo \"Enasarco\" ... \", spuntare \"nei \"Dati Ritenuta d’Acconto\"\""));
}

}  // namespace fatturapa_payment

using namespace fatturapa_payment;

void WritePaymentData(XmlWriterContext& ctx) {
  const EInvoiceData& d = EInvoicePage().Data;
  if (!d.CheckBox_24) return;
  OpenXmlBlock(ctx, 4, QStringLiteral("<DatiPagamento>"), QStringLiteral("2.4"));
  WriteMandatoryElement(ctx, 6, QStringLiteral("CondizioniPagamento"),
                        ListCode(EInvoiceList::PaymentConditions, d.Cb_TipoPag6), 4, 4);
  for (int row = 0; row < d.StringGrid_242.rows.size(); ++row) {
    // A row with just a mode or just an amount is still written, but a fully blank one stops the
    // loop: filled rows below a gap do not reach the file.
    if (Cell(row, kPayMode).isEmpty() && Cell(row, kPayAmount).isEmpty()) break;
    WritePaymentRow(ctx, row);
  }
  AddXmlLine(ctx, 4, QStringLiteral("</DatiPagamento>"));
}

void ClearUnusedBankColumns(int row) {
  if (BankNeeded(Cell(row, kPayMode))) return;
  // Relies on the order of the column constants: whatever lies between kPayBank and kPayBic is
  // cleared, so a column inserted there would be lost too.
  for (int column = kPayBank; column <= kPayBic; ++column) SetCell(row, column, QString());
}

// The order matters. The mode is set first because the clearing reads it, and the defaults come
// before the clearing, which takes the bank data off again for a mode such as MP01.
void SetPaymentModeOfRow(int row) {
  if (row < 0 || row >= PaymentGrid().rows.size()) return;
  SetCell(row, kPayMode, SelectedModeCode());
  ApplyDefaultsWhenNoBank(row);
  ClearUnusedBankColumns(row);
}

void ImportPaymentsFromDeadlines(bool showMessages, bool full) {
  ImportPaymentsFromDeadlines(FormFatturaPaSubject().head(), showMessages, full);
}

// Tries three sources in turn: the deadlines, then a payment code that stands for a mode, then the
// bare total. A full import empties the table first; otherwise dates and amounts are replaced,
// while modes and bank data already in the rows are kept where the mode needs them.
void ImportPaymentsFromDeadlines(const documents::Rec_TestFatt2v& h, bool showMessages, bool full) {
  EInvoiceData& d = EInvoicePage().Data;
  const QList<Deadline> deadlines = DocumentDeadlines(h);
  int n = int(deadlines.size());
  // At least two rows, because the fallbacks below write to row 0 even without deadlines and
  // SetCell ignores a missing row.
  EnsureRows(std::max(n, 2));
  EInvoiceTable& g = PaymentGrid();
  if (full)
    for (QStringList& row : g.rows) row.fill(QString());
  for (int i = 0; i < n; ++i) {
    SetCell(i, kPayDueDate, deadlines[i].date);
    SetCell(i, kPayAmount, GridAmountText(deadlines[i].amount));
    if (full) ApplyDefaultsWhenNoBank(i);
  }
  // The code gives both the list entry and the mode: 305 is entry 4 and, padded to two digits,
  // "MP05". Setting n to 1 keeps the next loop from blanking this row and makes the message report
  // one deadline.
  if (n == 0 && h.COPASC9 >= kFirstPaymentCode && h.COPASC9 <= kLastPaymentCode) {
    SetCell(0, kPayAmount, AmountText(TotalWithSplitPaymentVat(h)));
    d.Cb_CondPag6 = h.COPASC9 - kFirstPaymentCode;
    SetCell(0, kPayMode, QStringLiteral("MP%1").arg(h.COPASC9 - kFirstPaymentCode + 1, 2, 10, QLatin1Char('0')));
    d.CheckBox_24 = true;
    n = 1;
  }
  // Blanks what an earlier, longer import left behind, so that old deadlines do not remain below
  // the new ones.
  for (int row = n; row < g.rows.size(); ++row) {
    SetCell(row, kPayDueDate, QString());
    SetCell(row, kPayAmount, QString());
    if (full) {
      SetCell(row, kPayBank, QString());
      SetCell(row, kPayIban, QString());
    }
  }
  // Must follow the loop above, which starts at row 0 when n is 0 and would erase this amount. n
  // stays 0, so the message says that only the amount was imported.
  if (n == 0 && !IsZeroAmount(h.TOT_FATTURA)) SetCell(0, kPayAmount, AmountText(h.TOT_FATTURA));
  if (showMessages) {
    if (n == 1) core::ShowTranslatedMessage(QStringLiteral("E’ stata importata una sola scadenza"));
    if (n > 1)
      core::ShowTranslatedMessage(QStringLiteral("Sono state importare ") + QString::number(n) +
                                  QStringLiteral(" scadenze"));
    if (n == 0)
      core::ShowTranslatedMessage(IsZeroAmount(h.TOT_FATTURA)
                                      ? QStringLiteral("Non esistono scadenze nel documento attivo")
                                      : QStringLiteral("E' stato importato il solo importo"));
  } else if (n >= 1) {
    // Only a silent import that found something switches the block on here; with messages, the box
    // keeps its state unless the payment code branch has set it.
    d.CheckBox_24 = true;
  }
  // Completes the rows up to the first one without an amount. The mode is filled in first, since
  // it decides whether the bank data just defaulted is kept or cleared.
  for (int row = 0; row < g.rows.size() && !Cell(row, kPayAmount).isEmpty(); ++row) {
    if (Cell(row, kPayMode).isEmpty()) SetCell(row, kPayMode, SelectedModeCode());
    ApplyDefaultsWhenNoBank(row);
    ClearUnusedBankColumns(row);
  }
}

// The first rule whose texts all occur in the description wins, ignoring case, so narrow rules
// must stand before broad ones. "Assegno circolare" gives MP03 only because that rule precedes
// "assegno" (MP02), and "SEPA Direct Debit CORE" gives MP20 because MP19 comes later. Without a
// match the result is empty.
QString GuessPaymentMode(const QString& description) {
  struct Rule {
    const char* code;
    QStringList texts;
  };
  static const Rule kRules[] = {
      {"MP03", {"assegno circolare"}},
      {"MP04", {"contanti", "Tesoreria"}},
      {"MP10", {"RID utenze"}},
      {"MP11", {"RID veloce"}},
      {"MP01", {"contanti"}},
      {"MP02", {"assegno"}},
      {"MP05", {"bonifico"}},
      {"MP06", {"vaglia"}},
      {"MP07", {"bollettino", "bancario"}},
      {"MP08", {"carta di"}},
      {"MP09", {"RID"}},
      {"MP12", {"RIBA"}},
      {"MP12", {"RI.BA."}},
      {"MP13", {"MAV"}},
      {"MP14", {"quietanza"}},
      {"MP15", {"giroconto"}},
      {"MP16", {"domiciliazione", "bancaria"}},
      {"MP17", {"domiciliazione", "postale"}},
      {"MP18", {"bollettino", "postale"}},
      {"MP20", {"SEPA", "CORE"}},
      {"MP21", {"SEPA", "B2B"}},
      {"MP19", {"SEPA", "Direct"}},
      {"MP22", {"Trattenuta"}},
      {"MP23", {"PagoPA"}},
  };
  const QString text = description.trimmed().toUpper();
  for (const Rule& rule : kRules) {
    bool all = true;
    for (const QString& part : rule.texts) all = all && text.contains(part.toUpper());
    if (all) return QLatin1String(rule.code);
  }
  return {};
}

QString GetPaymentRowText(int row) {
  const EInvoiceData& d = EInvoicePage().Data;
  if (!d.CheckBox_24) return {};
  QString fields = FormFatturaPaSubject().params.DocEInvoicePaymentFields;
  // Each position switches one part on with "S": mode, due date, amount, bank data, payment code.
  // The default has four letters, so the payment code is left out; "SNS" would show mode and
  // amount.
  if (fields.trimmed().isEmpty()) fields = QStringLiteral("SSSS");
  const auto on = [&](int position) {
    return position < fields.size() && fields[position].toUpper() == QLatin1Char('S');
  };
  QStringList parts;
  if (on(0)) {
    const QString mode = Cell(row, kPayMode).toUpper();
    QString item;
    // Shows the list's full entry for the mode, the first one that contains the code. A code not
    // in the list gives an empty text, which is dropped below.
    if (!mode.isEmpty())
      for (const QString& entry : EInvoiceListItems(EInvoiceList::PaymentMode))
        if (entry.toUpper().contains(mode)) {
          item = entry;
          break;
        }
    parts << item;
  }
  if (on(1)) parts << Cell(row, kPayDueDate);
  if (on(2)) parts << Cell(row, kPayAmount);
  if (on(3)) parts << Cell(row, kPayBank) << Cell(row, kPayIban) << Cell(row, kPayBic);
  if (on(4)) parts << Cell(row, kPayCode);
  // Empty parts go before the join, or blank cells would leave runs of separators in the text.
  parts.removeAll(QString());
  return parts.join(QStringLiteral("  "));
}

// Each check only warns and returns nothing, so the caller is not stopped by it. Whether payments
// are missing, whether a withheld contribution is unexplained and whether a simplified invoice is
// too large are tested independently, and one call can show several messages.
void CheckPayments(const documents::Rec_TestFatt2v& h, const documents::DocumentParameters& params, bool simplified) {
  const EInvoiceData& d = EInvoicePage().Data;
  const FatturaPaOptionsState& o = FatturaPaOptions();
  const QString warning = QStringLiteral("Controllare i dati relativi ai Pagamenti");
  if (o.CheckBox_CkPag && !d.CheckBox_24) {
    core::ShowTranslatedWarning(warning);
  } else if (d.CheckBox_24 && (o.CheckBox_CkPag || o.CheckBox_PagBk)) {
    // One filled cell among bank, IBAN, ABI and CAB is enough to count as bank data; a BIC alone
    // is not.
    const bool noBank = Cell(0, kPayBank).isEmpty() && Cell(0, kPayIban).isEmpty() && Cell(0, kPayAbi).isEmpty() &&
                        Cell(0, kPayCab).isEmpty();
    const bool bankMissing = noBank && BankNeeded(Cell(0, kPayMode));
    if (Cell(0, kPayMode).isEmpty() || Cell(0, kPayAmount).isEmpty())
      core::ShowTranslatedWarning(warning);
    else if (bankMissing && Cell(0, kPayMode).toUpper() == QLatin1String("MP05"))
      // A bank transfer is paid to an account: the user is told which datum the row lacks.
      core::ShowTranslatedWarningParts(
          warning, QStringLiteral("\n"),
          QStringLiteral("Manca l'IBAN del bonifico (MP05) della prima riga dei Pagamenti"));
    else if (bankMissing)
      core::ShowTranslatedWarning(warning);
  }
  CheckUnwrittenWithheldContribution(h);
  // The absolute value holds a negative total to the same limit. Exactly 400 passes.
  if (simplified && std::fabs(documents::DocumentTotalAmountOf(h, params)) > 400)
    core::ShowTranslatedWarning(
        QStringLiteral("Per importi superiori a 400 Euro non è possibile emettere Fattura Semplificata"));
}

}  // namespace einvoice
