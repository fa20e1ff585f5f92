// The FatturaPA reader: the lines of the invoice with their discounts, the payments and the
// attachments.
#include <algorithm>
#include <cmath>

#include "core/field_lists.h"
#include "core/library_routines.h"
#include "core/number_format_rounding.h"
#include "core/tables_document.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_totals.h"
#include "documents/einvoice_data_lists.h"
#include "documents/einvoice_data_record.h"
#include "documents/line_pricing.h"
#include "einvoice/einvoice_services.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/fatturapa_reader_steps.h"
#include "storage/field_access.h"

namespace exchange::fatturapa_reader {

namespace {

// Withholding values of a line outside it: VAT values 400 to 499 do not count for withholding.
constexpr double kOutsideWithholding = 400;

// One discount block j of the line: true when it held a discount.
bool ApplyLineDiscount(Reading& r, const QString& line, int j, documents::Rec_DettFatt2v& rec, int& slot) {
  // ReadLine calls this with j rising from 1 and slot starting at 2, the number of the next free
  // whole discount. The first discount goes to SC1, whole ones after it to SC2 and SC_3, and the
  // others are merged into SC1.
  const QString block = line + QStringLiteral("ScontoMaggiorazione") + OccurrenceSuffix(j) + QLatin1Char(',');
  double d = r.number(block + QStringLiteral("Percentuale"));
  // A surcharge is kept as a negative discount, so the same formulas serve both.
  if (r.text(block + QStringLiteral("Tipo")) == QLatin1String("MG")) d = -d;
  // A block with no percentage ends the series; a discount given only as an amount is handled by
  // ReadLine afterwards.
  if (d == 0) return false;
  // Judged on hundredths, so 5 is whole (500) and 5.5 is not (550). SC2 and SC_3 receive integers
  // and would lose the decimals.
  const bool whole = std::fmod(std::nearbyint(d * 100), 100.0) == 0;
  if (slot <= 3 && rec.SC1 != 0 && whole) {
    (slot == 2 ? rec.SC2 : rec.SC_3) = int(std::nearbyint(d));
    ++slot;
  } else if (rec.SC1 == 0) {
    rec.SC1 = d;
  } else {
    // Discounts in cascade, not added up: 10 in SC1 followed by 5.5 gives (1 - 0.9 x 0.945) x 100
    // = 14.95.
    rec.SC1 = (1 - (1 - rec.SC1 / 100) * (1 - d / 100)) * 100;
  }
  return true;
}

// The article of a line code: kept as read when several article fields hold it (listed for the
// report), otherwise replaced by the code of the article found.
QString DecodeArticleCode(Reading& r, const QString& code, const QString& description) {
  if (r.options.checkSupplierCodes) {
    QString fields;
    bool ambiguous = false;
    documents::CheckAmbiguousArticleCode(code, fields, ambiguous);
    if (ambiguous) {
      r.ambiguousList +=
          QStringLiteral(" >>> Cod.Importato=") + code + QStringLiteral("\r\n") + fields + QStringLiteral("\r\n");
      ++r.ambiguousCount;
      return code;
    }
  }
  // The description is searched only when the code found nothing and the option allows it. Without
  // an article the code read is returned, so it is never lost.
  storage::PuntElem article = documents::FindArticle(code, 6);
  if (!article && r.options.decodeByDescription) article = documents::FindArticle(description, 4);
  return article ? storage::GetElementPredefinedField(storage::ArticlesArchive(), article, documents::kArtCode) : code;
}

// Adds the rest of a long description in pieces of the width, as description-only lines.
void AppendDescriptionRest(Reading& r, QString rest, int width) {
  // rest is a copy, so the caller's text is untouched. The loop ends because TakeWrappedLine
  // removes from it the piece it hands back.
  while (core::IsFilled(rest)) {
    QString piece;
    core::TakeWrappedLine(rest, width, piece);
    documents::AppendDescriptionLineTo(r.document.lines.chain(), piece);
  }
}

// Reads line i; false when the list of lines is exhausted.
bool ReadLine(Reading& r, const QString& linesRoot, int i) {
  const QString p = linesRoot + OccurrenceSuffix(i) + QLatin1Char(',');
  if (r.options.ddtReferenceInLines && !r.simplified) {
    const QString ref = einvoice::GetDdtReferenceOfLine(r.data->StringGrid_218, i);
    // Consecutive lines of the same delivery note get a single reference line, placed before the
    // first of them; lastDdtReference carries the comparison from one call to the next.
    if (!ref.isEmpty() && ref != r.lastDdtReference) {
      documents::AppendDescriptionLineTo(r.document.lines.chain(), ref);
      r.lastDdtReference = ref;
    }
  }
  QString description = r.text(p + QStringLiteral("Descrizione"));
  QString codeText;
  double rate = 0;
  if (r.simplified) {
    // The amount serves here only to tell whether the line exists; CODART is cleared further down
    // for this format.
    codeText = r.text(p + QStringLiteral("Importo"));
    rate = r.number(p + QStringLiteral("DatiIVA,Aliquota"));
  } else {
    if (r.options.salePointFromOtherData && core::IsDeliveryNoteReference(description)) {
      const QString salePoint = r.text(p + QStringLiteral("AltriDatiGestionali,RiferimentoTesto"));
      // A text that already has "PV" gets just the value, the others the label too: with "12" the
      // tail is " 12" or " PV 12".
      description += description.contains(QLatin1String("PV")) ? QStringLiteral(" ") + salePoint
                                                               : QStringLiteral(" PV ") + salePoint;
    }
    codeText = r.text(p + QStringLiteral("CodiceArticolo,CodiceValore"));
    rate = r.number(p + QStringLiteral("AliquotaIVA"));
  }
  // This test ends the list, so it comes before the line is created and nothing has to be
  // released.
  if (description.isEmpty() && codeText.isEmpty() && rate == 0) return false;
  if (description.isEmpty()) description = QStringLiteral("-");

  documents::ARTC* node = documents::NewDocumentLine();
  documents::Rec_DettFatt2v& rec = node->REC;
  const int width = r.parameters.DocLongDescriptionWidth;
  QString rest;
  if (r.options.splitLongDescriptions && width > 0) {
    rest = description;
    core::TakeWrappedLine(rest, width, rec.DSCR);
  } else {
    rec.DSCR = description;
  }
  const QString kindOfSupply = r.text(p + QStringLiteral("TipoCessionePrestazione"));
  if (r.yes(p + QStringLiteral("Ritenuta"))) {
    // The mark is read again by MarkLinesOutsideWithholding, and the two flags tell
    // ReadEInvoiceLines whether the invoice mixes both kinds.
    node->ArtcRaggrOk = true;
    r.lineWithWithholding = true;
  } else {
    r.lineWithoutWithholding = true;
  }
  double net = 0;
  if (r.simplified) {
    rec.CODART.clear();
    rec.UM3.clear();
    const double amount = r.number(p + QStringLiteral("Importo"));
    // With no rate given, it is worked out from the tax: an amount of 122 with a tax of 22 gives
    // net 100 and rate 22. A net of zero keeps the rate at 0 instead of dividing by it.
    if (rate == 0) {
      const double tax = r.number(p + QStringLiteral("DatiIVA,Imposta"));
      net = amount - tax;
      rate = net == 0 ? 0 : tax / net * 100;
    } else {
      net = amount / core::GetVatFactorOfCode(rate);
    }
    rec.QTA1 = 1;
  } else {
    rec.CODART = codeText.isEmpty() ? codeText : DecodeArticleCode(r, codeText, description);
    rec.QTA1 = r.number(p + QStringLiteral("Quantita"));
    rec.UM3 = r.text(p + QStringLiteral("UnitaMisura"));
    net = r.number(p + QStringLiteral("PrezzoUnitario"));
  }
  // Set before the price, because the price of a document with VAT included is raised by the
  // factor of this rate.
  rec.IVA3 = rate;
  rec.PRZ = documents::ArePricesVatInclusiveOf(r.document.ref.kind) ? net * core::GetVatFactorOfCode(rec.IVA3) : net;
  if (!r.simplified) {
    // The word is added before IsGiftLine looks at the description further down.
    if (kindOfSupply == QLatin1String("SC") && rec.PRZ == 0) rec.DSCR += QStringLiteral(" OMAGGIO");
    // A line with a price and a total but no quantity counts as one piece; otherwise its amount
    // would come out as zero.
    if (rec.PRZ != 0 && rec.QTA1 == 0 && r.number(p + QStringLiteral("PrezzoTotale")) != 0) rec.QTA1 = 1;
  }
  // The minus sign moves to the quantity and the amount stays the same: 2 x -5 becomes -2 x 5.
  if (rec.QTA1 > 0 && rec.PRZ < 0) {
    rec.QTA1 = -rec.QTA1;
    rec.PRZ = -rec.PRZ;
  }
  // An amount no invoice can carry (the format's amounts have at most 11 whole digits) would
  // overflow every total after it: the file is refused.
  const double lineAmount = std::fabs(rec.QTA1 * rec.PRZ);
  r.linesAmount += lineAmount;
  if (lineAmount > kLargestAmount)
    r.refuse(QStringLiteral("la riga %1 ha un importo (quantità %2 x prezzo %3) oltre il massimo di una fattura")
                 .arg(i)
                 .arg(r.text(p + QStringLiteral("Quantita")), r.text(p + QStringLiteral("PrezzoUnitario"))));
  else if (r.linesAmount > kLargestAmount)
    r.refuse(QStringLiteral("le righe fino alla %1 sommano un importo oltre il massimo di una fattura").arg(i));
  // A line at rate zero takes its code from the nature: "N2" gives -(10 + 2) = -12, and so does
  // "N2.1", as only the first digit is looked at.
  if (rec.PRZ != 0 && rec.IVA3 == 0) {
    const QString nature = r.text(p + QStringLiteral("Natura"));
    if (nature.size() >= 2 && nature.at(0) == u'N' && nature.at(1) >= u'1' && nature.at(1) <= u'9')
      rec.IVA3 = -(10 + nature.at(1).digitValue());
  }
  // A free gift by the received invoice's own date, whatever document the editor holds.
  if (!documents::IsGiftLine(rec.DSCR, r.document.head().DAA)) {
    rec.SC1 = 0;
    int slot = 2;
    // j moves on only after a block that held a discount, so the first one without stops the loop,
    // at 30 blocks at most.
    for (int j = 1; j <= 30 && ApplyLineDiscount(r, p, j, rec, slot);) ++j;
    if (!r.simplified && rec.SC1 == 0 && rec.SC2 == 0 && rec.SC_3 == 0) {
      double amount = r.number(p + QStringLiteral("ScontoMaggiorazione,Importo"));
      if (r.text(p + QStringLiteral("ScontoMaggiorazione,Tipo")) == QLatin1String("MG")) amount = -amount;
      // A discount in money becomes a percentage of the net unit price: 5 on 50 gives 10. It is
      // used only when no percentage was found.
      if (amount != 0) rec.SC1 = net == 0 ? 0 : amount / net * 100;
    }
  }
  // The line joins the chain before the rest of its description, so that the added pieces follow
  // it.
  documents::AppendLineTo(r.document.lines.chain(), node);
  if (r.options.splitLongDescriptions && width > 3) AppendDescriptionRest(r, rest, width);
  return true;
}

// Lines outside withholding, when the invoice has lines of both kinds.
void MarkLinesOutsideWithholding(Reading& r) {
  for (documents::ARTC* l = r.document.lines.first(); l; l = l->Pasucc)
    if (!l->ArtcRaggrOk)
      l->REC.IVA3 = l->REC.IVA3 > 0 ? l->REC.IVA3 + kOutsideWithholding : l->REC.IVA3 - kOutsideWithholding;
}

// One payment detail into the grid's row; false when its method is empty.
bool ReadEInvoicePaymentDetails(Reading& r, const QString& p, int row) {
  // The method is required: a detail without it ends the block, and the grid is not touched.
  const QString method = r.text(p + QStringLiteral("ModalitaPagamento"));
  if (method.isEmpty()) return false;
  static const char* const kColumns[] = {"ModalitaPagamento",
                                         "DataRiferimentoTerminiPagamento",
                                         "GiorniTerminiPagamento",
                                         "DataScadenzaPagamento",
                                         "ImportoPagamento",
                                         "IstitutoFinanziario",
                                         "IBAN",
                                         "ABI",
                                         "CAB",
                                         "BIC",
                                         "Beneficiario",
                                         "CodUfficioPostale",
                                         "CognomeQuietanzante",
                                         "NomeQuietanzante",
                                         "CFQuietanzante",
                                         "TitoloQuietanzante",
                                         "ScontoPagamentoAnticipato",
                                         "DataLimitePagamentoAnticipato",
                                         "PenalitaPagamentiRitardati",
                                         "DataDecorrenzaPenale",
                                         "CodicePagamento"};
  // Column numbers counted from 1, matching c in the loop below and not the index in kColumns;
  // inserting an element there shifts these too.
  static const int kDateColumns[] = {2, 4, 18, 20};
  documents::EInvoiceTable& grid = r.data->StringGrid_242;
  while (grid.rows.size() < row) grid.rows.append(QStringList(grid.columns, QString()));
  QStringList& cells = grid.rows[row - 1];
  // Column 0 is left alone, so the grid must have at least 22 columns.
  for (int c = 1; c <= 21; ++c) {
    const QString path = p + QLatin1String(kColumns[c - 1]);
    const bool date = std::find(std::begin(kDateColumns), std::end(kDateColumns), c) != std::end(kDateColumns);
    cells[c] = date ? r.date(path) : r.text(path);
  }
  return true;
}

// The deadlines as listed in the payment grid: count, then due date and amount of each row
// that has a due date.
QString BuildDeadlineListFromPayments(const documents::EInvoiceTable& grid) {
  QString list;
  int count = 0;
  for (const QStringList& row : grid.rows)
    if (core::IsFilled(row.value(4))) {
      // Column 4 is the due date and column 5 the amount, as laid out by
      // ReadEInvoicePaymentDetails. Two dated rows give the count 2, then date, amount, date,
      // amount; with none the text is empty, without a zero count.
      list += core::MakeBarField(row.value(4)) + core::MakeBarField(row.value(5));
      ++count;
    }
  return count == 0 ? QString() : core::IntBarField(count) + list;
}

}  // namespace

void ReadEInvoiceLines(Reading& r) {
  const QString linesRoot = r.simplified ? QStringLiteral("FatturaElettronicaBody,DatiBeniServizi")
                                         : QStringLiteral("FatturaElettronicaBody,DatiBeniServizi,DettaglioLinee");
  if (!r.simplified) {
    r.data->Cbt_TipCod5 = r.text(linesRoot + QStringLiteral(",CodiceArticolo,CodiceTipo"));
    r.data->CheckBox_CodArt5 = !r.data->Cbt_TipCod5.isEmpty();
    r.data->Ed_Rif_22115 = r.text(linesRoot + QStringLiteral(",RiferimentoAmministrazione"));
  }
  for (int i = 1; i <= 10000 && ReadLine(r, linesRoot, i); ++i) ++r.linesRead;
  // Possible only after the last line, when both flags are final. If all lines are of one kind,
  // their VAT values stay as read.
  if (!r.simplified && r.withholdingPresent && r.lineWithWithholding && r.lineWithoutWithholding)
    MarkLinesOutsideWithholding(r);
}

void ReadEInvoicePayments(Reading& r) {
  documents::EInvoiceData& d = *r.data;
  d.Cb_TipoPag6 =
      SelectComboByValue(documents::EInvoiceListItems(documents::EInvoiceList::PaymentConditions),
                         r.text(QStringLiteral("FatturaElettronicaBody,DatiPagamento,CondizioniPagamento")));
  int row = 1;
  bool any = false;
  for (int n = 1; row < 100; ++n) {
    const QString block = QStringLiteral("FatturaElettronicaBody,DatiPagamento") + OccurrenceSuffix(n) +
                          QStringLiteral(",DettaglioPagamento");
    bool gaveRow = false;
    for (int k = 1; row < 100; ++k) {
      const bool read = ReadEInvoicePaymentDetails(r, block + OccurrenceSuffix(k) + QLatin1Char(','), row);
      // The row advances after a failed read too, so an empty row parts two payment blocks: two
      // details fill rows 1 and 2, and the next block starts at row 4.
      // BuildDeadlineListFromPayments skips such rows, as they have no due date.
      ++row;
      if (!read) break;
      gaveRow = any = true;
    }
    // The first block without a single detail ends the reading.
    if (!gaveRow) break;
  }
  d.CheckBox_24 = any;
  documents::Rec_TestFatt2v& h = r.head();
  h.COPASC9 = 400;
  // Built last, since it needs the whole payment grid.
  h.sScadDoc = BuildDeadlineListFromPayments(d.StringGrid_242);
}

void ReadEInvoiceAttachments(Reading& r) {
  documents::EInvoiceTable& grid = r.data->StringGrid_25;
  int n = 1;
  for (; n <= 100; ++n) {
    const QString p = QStringLiteral("FatturaElettronicaBody,Allegati") + OccurrenceSuffix(n) + QLatin1Char(',');
    const QString name = r.text(p + QStringLiteral("NomeAttachment"));
    // The name is required: the first attachment without one ends the list.
    if (name.isEmpty()) break;
    while (grid.rows.size() < n) grid.rows.append(QStringList(grid.columns, QString()));
    // The last cell stays empty: the attachment's content is not read in this step.
    grid.rows[n - 1] = {name, r.text(p + QStringLiteral("AlgoritmoCompressione")),
                        r.text(p + QStringLiteral("FormatoAttachment")),
                        r.text(p + QStringLiteral("DescrizioneAttachment")), QString()};
  }
  r.data->CheckBox_25 = n > 1;
}

}  // namespace exchange::fatturapa_reader
