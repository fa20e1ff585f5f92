// The document summary's list: columns, rows and the gathering of the documents.
#include "summaries/summary_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/document_access.h"
#include "documents/document_file_locks.h"
#include "documents/document_files.h"
#include "documents/document_index.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "documents/document_store_files.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/einvoice_data_marks.h"
#include "documents/header_packing.h"
#include "einvoice/einvoice_services.h"
#include "summaries/summary_list_xml_names.h"

namespace summaries {

namespace {

using C = SummaryColumn;

// Builds the text table of a document summary. LayoutSummaryColumns chooses the columns;
// FillDocumentSummary puts their titles in row 0, reads the headers through ForEachIndexedHeader,
// filters them and adds one row of SummaryRowCells per document or per VAT rate. Cell 0 of a row
// holds its number, so column i of the layout is cell i + 1. The rows and documents lists grow
// together, documents[k] belonging to rows[k + 1]. The running total and the changed XML names are
// handled after the walk, and SummaryListModel then shows the list through a pointer.
const char* KindTitle(int kind) {
  static const char* titles[] = {"Fatt", "Fatt", "Ddt", "Ord", "Prev", "Fatt", "Ddt", "Ord"};
  return kind >= 1 && kind <= 7 ? titles[kind] : titles[0];
}
// The title doubles as the mark in the cell: SummaryRowCells repeats it for a header with
// TrasfIncass set. A kind outside 1 to 7 takes entry 0.
const char* CollectedTitle(int kind) {
  static const char* titles[] = {"Inc", "Inc", "Tr", "Ev", "Cf", "Pag", "Tr", "Ev"};
  return kind >= 1 && kind <= 7 ? titles[kind] : titles[0];
}
const char* StateTitle(int kind) {
  static const char* titles[] = {"Cnt", "Cnt", "Sc", "Tr", "Tr", "Cnt", "Sc", "Tr"};
  return kind >= 1 && kind <= 7 ? titles[kind] : titles[0];
}

// FillDocumentSummary reads these texts back with the same TotalsFormat code to add them up, so
// both places must keep using one format.
QString Amount(double value) { return core::FormatNumber(core::SystemData().TotalsFormat, true, value); }

struct ColumnList {
  QList<LaidOutColumn> columns;
  void add(C id, const QString& title) { columns.append({id, title}); }
  // Literals go through UTF-8 decoding because some, such as Città, contain accented letters;
  // labels entered by the user arrive as QString and take the other overload.
  void add(C id, const char* title) { columns.append({id, QString::fromUtf8(title)}); }
};

}  // namespace

// The saved text lists default column numbers in the order wanted; the result gives, for each
// default column, its new place. With three columns and 3|1|2 the result is 2, 3, 1, so the third
// column comes first. Since the numbers are default places and not ids, a column added in the
// middle of the default layout changes what a saved number refers to.
QList<int> CustomColumnPositions(int count, const QString& savedOrder) {
  const QStringList saved = savedOrder.split(u'|');
  QList<int> positions;
  for (int d = 1; d <= count; ++d) {
    int at = -1;
    for (int i = 0; i < count && i < saved.size(); ++i)
      if (saved[i].trimmed().toInt() == d) {
        // The first match wins, so a number saved twice counts at its earlier place. Text that is
        // not a number converts to 0 and matches no column.
        at = i + 1;
        break;
      }
    positions.append(at > 0 ? at : d);
  }
  return positions;
}

// The lambdas are column groups shared by the SdI view and the ordinary layout, which place them
// differently. The order of the add calls is the default order on screen. Cells are later filled
// by id, so moving a column here needs no change in SummaryRowCells.
QList<LaidOutColumn> LayoutSummaryColumns(const SummaryLayout& l) {
  ColumnList c;
  const bool supplier = IsSupplierKind(l.kind);
  const bool eInvoiceColumns =
      l.invoiceLike() && l.mode != SummaryMode::EInvoiceActions && l.mode != SummaryMode::EInvoicePosting;
  const bool lifeCycle = l.mode == SummaryMode::EInvoiceActions || l.mode == SummaryMode::EInvoicePosting;
  const bool destination = l.kind != 5 && l.kind != 6 && !lifeCycle;
  const bool conai = !l.withholding && l.conaiOnWeight;
  const bool exemption = conai && l.conaiExemption;
  const auto destinationTitle = [&](int i, const char* fallback) {
    // value(i) gives an empty text past the end of the list, so a short label list falls back to
    // the built-in title.
    const QString own = l.destinationLabels.value(i).trimmed();
    return own.isEmpty() ? QString::fromUtf8(fallback) : own;
  };
  const auto base = [&] {
    c.add(C::Date, "Data");
    c.add(C::PrintedNumber, KindTitle(l.kind));
    c.add(C::Sent, l.productionOrders ? "In" : "Stato");
    c.add(C::Collected, CollectedTitle(l.kind));
    c.add(C::StateLetters, StateTitle(l.kind));
  };
  const auto amounts = [&] {
    c.add(C::Taxable, "Imponibile");
    c.add(C::Tax, "Imposta");
    c.add(C::Total, "Totale");
  };
  const auto phasesAndDestination = [&] {
    // In the e-invoice actions mode the life-cycle column carries the title Fasi, and this one is
    // called Liqu.
    if (l.phaseMode != 0) c.add(C::Phases, l.mode == SummaryMode::EInvoiceActions ? "Liqu" : "Fasi");
    if (destination) {
      c.add(C::DestinationName, destinationTitle(0, "Nome Dest. Merce"));
      c.add(C::DestinationAddress, destinationTitle(1, "Ind. Dest. Merce"));
      c.add(C::DestinationCity, destinationTitle(2, "Città Dest. Merce"));
    }
    c.add(C::VatNumber, "Partita IVA");
    c.add(C::FiscalCode, "Codice Fiscale");
  };
  const auto tail = [&] {
    c.add(C::DocumentType, "Tipo Doc.");
    if (l.invoiceLike()) {
      c.add(C::CollectionType, supplier ? "Pagamento" : "Incasso");
      c.add(C::CollectionDate, "data");
      c.add(C::CollectedAmount, "Incassato");
      c.add(C::ToCollect, supplier ? "da Pagare" : "da Incassare");
      c.add(C::Progressive, "Progressivo");
    }
    // Orders and quotes share one column id and the same date fields of the header; the title
    // alone tells delivery from validity.
    if (l.kind == 3) c.add(C::DeliveryOrValidity, "Consegna");
    if (l.kind == 4) c.add(C::DeliveryOrValidity, "Validità");
    if (l.withholding) {
      c.add(C::Withholding, "Rit.Acc.");
      c.add(C::Contributions, "Contrib.");
    }
    c.add(C::Weight, "Peso");
    if (exemption) {
      c.add(C::ConaiPercent, "% Es.CONAI");
      c.add(C::ConaiExemptWeight, "Peso Es.CONAI");
      c.add(C::ConaiAssessedWeight, "Peso Ass.CONAI");
      c.add(C::ConaiGross, "Tot. CONAI");
      c.add(C::ConaiExempt, "CONAI Esente");
    }
    // With the exemption columns shown, this one is the contribution left after the exempt part,
    // hence the longer title.
    if (conai) c.add(C::Conai, exemption ? "CONAI Contr." : "CONAI");
    c.add(C::Gifts, "Omaggi");
    c.add(C::Deadlines, "Scadenze");
    c.add(C::EnteredBy, "Ins.Utente");
    c.add(C::ChangedBy, "Mod.Utente");
    c.add(C::Series, "/B");
    c.add(C::NumberYear, "N/anno");
    if (l.vatBreakdown) c.add(C::VatRate, "IVA");
  };
  c.add(C::Number, "Doc.");
  if (l.sdiView()) {
    if (l.kind == 1) c.add(C::EInvoiceState, "Stato FE");
    c.add(C::SdiIssueDate, "Data emissione (SdI)");
    c.add(C::SdiNumber, "Numero (SdI)");
    c.add(C::SdiDelivery, "Consegna (SdI)");
    c.add(C::SdiDeliveryDate, "Data Cons (SdI)");
    c.add(C::Name, "Nome");
    c.add(C::SdiDocumentType, "Tipo doc (SdI)");
    c.add(C::ElectronicDocument, supplier ? "" : "Documento Elettronico");
    c.add(C::DocumentToPreserve, "Documento da Conservare");
    c.add(C::SdiFile, "Sdi/file (SdI)");
    c.add(C::SdiInvoiceType, "Tipo fat (SdI)");
    c.add(C::SdiIdentifier, "Identificativo (SdI)");
    c.add(C::SdiTaxable, "Imponibile (SdI)");
    c.add(C::SdiTax, "Imposta (SdI)");
    c.add(C::City, "Città");
    c.add(C::Address, "Indirizzo");
    c.add(C::PostCode, "CAP");
    c.add(C::Province, "Pr");
    c.add(C::Zone, "Zona");
    base();
    amounts();
    c.add(C::XmlFile, "File XML");
    c.add(C::EInvoiceMark, "FE");
    phasesAndDestination();
    c.add(C::LifeCyclePhases, "Fasi");
    tail();
    // The SdI view ends here: it has no question columns and does not apply the user's saved
    // order.
    return c.columns;
  }
  base();
  if (l.kind == 1) c.add(C::EInvoiceState, "Stato FE");
  c.add(C::Name, "Nome");
  amounts();
  if (eInvoiceColumns) {
    c.add(C::XmlFile, "File XML");
    c.add(C::SdiDeliveryDate, "Data Cons (SdI)");
    c.add(C::SdiDelivery, "Consegna (SdI)");
    c.add(C::SdiFile, "Sdi/file (SdI)");
  }
  if (l.invoiceLike()) c.add(C::EInvoiceMark, "FE");
  phasesAndDestination();
  c.add(C::City, "Città");
  if (!lifeCycle) {
    // Questions with a blank label get no column. The id is computed from the question number, so
    // question 5 is Question1 + 4; the 33 question ids must stay consecutive in the enum, as
    // SummaryRowCells reverses the same sum.
    for (int n = 1; n <= 33; ++n)
      if (!l.questions.value(n - 1).trimmed().isEmpty())
        c.add(SummaryColumn(int(C::Question1) + n - 1), l.questions[n - 1]);
  } else {
    c.add(C::LifeCyclePhases, "Fasi");
    c.add(C::ElectronicDocument, supplier ? "" : "Documento Elettronico");
    c.add(C::DocumentToPreserve, "Documento da Conservare");
  }
  tail();
  c.add(C::Address, "Indirizzo");
  c.add(C::PostCode, "CAP");
  c.add(C::Province, "Pr");
  c.add(C::Zone, "Zona");
  if (l.mode != SummaryMode::VatRegister && l.mode != SummaryMode::EInvoiceActions) {
    c.add(C::GoodsTotal, "Tot.Merce");
    c.add(C::CommissionPercent, "Pr.%");
    c.add(C::Commission, "Provvigione");
    c.add(C::Parcels, "Colli");
  }
  if (!l.invoiceLike()) c.add(C::Transferred, "Trasferito ...");
  if (l.customOrder.trimmed().isEmpty()) return c.columns;
  // The user's own order: a column the saved list does not name keeps its default place.
  const QList<int> positions = CustomColumnPositions(int(c.columns.size()), l.customOrder);
  QList<int> order(c.columns.size());
  for (int i = 0; i < order.size(); ++i) order[i] = i;
  // Places can tie: with three columns and the saved text 2, columns 1 and 2 both get place 1. The
  // stable sort then keeps their default order, so column 1 stays ahead of column 2.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return positions[a] < positions[b]; });
  QList<LaidOutColumn> arranged;
  for (int i : order) arranged.append(c.columns[i]);
  return arranged;
}

// The result is a cell index for a row, counted from 1 because cell 0 is the row number. Callers
// test for a value above 0, as an absent column gives -1.
int SummaryList::columnOf(SummaryColumn id) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].id == id) return i + 1;
  return -1;
}

QList<SummaryDocumentRef> SummaryList::documentsInRowOrder() const {
  QList<SummaryDocumentRef> refs;
  for (const SummaryDocumentRef& r : documents) {
    if (r.number <= 0) continue;
    // The VAT breakdown gives a document several rows in a row. Comparing with the last reference
    // is enough because those rows are added one after another; sorting documents differently
    // would let repeats through.
    if (!refs.isEmpty() && refs.last().number == r.number && refs.last().series == r.series &&
        refs.last().year == r.year)
      continue;
    refs.append(r);
  }
  return refs;
}

// Splits a header's amounts into one row per VAT slot, plus one for the amount not subject to VAT.
// A slot with 200 at 22 percent gives tax 44 and total 244. Setting whole to false makes
// SummaryRowCells take these figures instead of the header totals. A header without rates and
// amounts gives an empty list, which the caller has to handle.
QList<RowAmounts> VatRowsOf(const documents::Rec_TestFatt2v& h) {
  QList<RowAmounts> rows;
  for (int slot = 1; slot <= 4; ++slot) {
    const double rate = core::GetVatRateOfCode(h.ALQ_IVA[slot]);
    // A slot is skipped when both rate and amount are zero; an amount at a zero rate still gets
    // its row.
    if (rate == 0 && h.TOTALI_IMP[slot] == 0) continue;
    RowAmounts r;
    r.whole = false;
    r.taxable = h.TOTALI_IMP[slot];
    r.tax = r.taxable * rate / 100;
    r.total = r.taxable * (1 + rate / 100);
    r.vatRate = rate;
    rows.append(r);
  }
  if (h.TOT_NON_SOGG != 0) {
    RowAmounts r;
    r.whole = false;
    r.total = h.TOT_NON_SOGG;
    r.taxable = core::SystemData().ExemptInTaxableTotal ? h.TOT_NON_SOGG : 0;
    rows.append(r);
  }
  return rows;
}

// The text has three parts divided by bars: phases, electronic document, document to preserve.
// Parts that are absent read as empty.
LifeCycleCells LifeCycleCellsOf(const QString& summaryText, const QString& yearFolder) {
  const QStringList parts = summaryText.split(u'|');
  LifeCycleCells cells;
  cells.phases = parts.value(0);
  const auto look = [&](const QString& name, bool& found) {
    // A blank name means there is no such file to expect, so it is not counted as missing.
    if (name.trimmed().isEmpty()) return QString();
    // Any folder in the stored name is dropped and the bare file name is looked for in the year
    // folder. The cell still shows the name as given.
    if (QFileInfo::exists(QDir(yearFolder).filePath(QFileInfo(name).fileName()))) {
      found = true;
      return name;
    }
    // One flag covers both files, so a document lacking both counts once in missingFiles.
    cells.missing = true;
    return QString::fromLatin1(kFileNotFound);
  };
  cells.electronic = look(parts.value(1), cells.electronicFound);
  cells.preserve = look(parts.value(2), cells.preserveFound);
  return cells;
}

namespace {

// A finished document shows Lq or Fx, whatever its phase. Otherwise work type 4 in phase 2 shows
// as 4-2 in modes 1 and 2; without a work type, mode 1 shows the phase alone and mode 2 nothing.
QString PhaseCell(const SummaryLayout& l, const documents::Rec_TestFatt2v& h) {
  if (h.FaseDocFineOk) return l.phaseMode == 3 ? QStringLiteral("Lq") : QStringLiteral("Fx");
  if ((l.phaseMode == 1 || l.phaseMode == 2) && h.TipoLavDoc != 0)
    return QString::number(h.TipoLavDoc) + u'-' + QString::number(h.NumFaseDoc);
  if (l.phaseMode == 1 && h.NumFaseDoc != 0) return QString::number(h.NumFaseDoc);
  return {};
}

// Prefixes add up in front of the name: a header with TpIvaPerCassa set and TipoDocForn2 equal to
// 10 starts with *D-.
QString DocumentTypeCell(const SummaryLayout& l, const documents::Rec_TestFatt2v& h) {
  QString text = h.TpIvaPerCassa != 0 ? QStringLiteral("*") : QString();
  if (l.invoiceLike()) {
    if (h.TipoDocForn2 == 10)
      text += QStringLiteral("D-");
    else if (h.TipoDocForn2 == 11)
      text += QStringLiteral("I-");
  }
  return text + h.NomeDoc;
}

}  // namespace

// Fills the cells of one row by column id, so it works for any layout. The result has one cell
// more than there are columns; cell 0 stays empty for the caller to number. The header gives the
// document's data, while a gives the amounts of one VAT row when its whole flag is false.
QStringList SummaryRowCells(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                            const SummaryLayout& l, const QList<LaidOutColumn>& columns, const RowAmounts& a,
                            const LifeCycleCells& lc) {
  // Credit notes are stored with positive amounts here and turned negative for display, so that
  // they reduce the running total.
  const double sign = h.NotaCreditoOk ? -1 : 1;
  const int quantityFormat = core::SystemData().QuantityFormat;
  // The pieces are addressed by position from 0. value() returns an empty text for a piece that is
  // not there, so a header without SdI data leaves these cells blank.
  const QStringList sdi = h.sDati_SdI.split(u'|');
  const double taxable =
      a.whole ? h.TOT_IMPONIBILE + (core::SystemData().ExemptInTaxableTotal ? h.TOT_NON_SOGG : 0) : a.taxable;
  const double conai = sign * h.SPEVARIE;
  const double percent = h.PercEsenzCONAI;
  // SPEVARIE is what remains after the exemption, so the gross is found by dividing: 75 at 25
  // percent gives 100, of which 25 is exempt. Around 100 percent the divisor would be zero, and
  // the stored gross is taken instead.
  const double gross = (percent <= 99.999 || percent >= 100.001) ? conai / (1 - percent / 100) : h.TotLordoCONAI;
  const double exemptWeight = percent / 100 * h.TotalePeso;
  QStringList cells(columns.size() + 1);
  for (int i = 0; i < columns.size(); ++i) {
    QString& cell = cells[i + 1];
    const SummaryColumn id = columns[i].id;
    // Reverses the id sum of LayoutSummaryColumns. Ids outside the 33 questions give a number out
    // of range and go on to the switch.
    const int question = int(id) - int(C::Question1) + 1;
    if (question >= 1 && question <= 33) {
      cell = h.RISPOSTE3[question];
      continue;
    }
    switch (id) {
      case C::Number: cell = h.NumDoc == 0 ? QString() : QString::number(ref.number); break;
      case C::Date: cell = core::DateText(h.DGG, h.DMM, h.DAA); break;
      case C::PrintedNumber: cell = documents::DocumentNumberTextOf(h, l.alphanumericNumbers); break;
      case C::Sent: cell = documents::FormatDocumentSentFlags(h.StampatoDoc3); break;
      case C::Collected: cell = h.TrasfIncass ? columns[i].title : QString(); break;
      case C::StateLetters:
        cell = documents::DocumentStatusLettersOf(ref.kind, h.ScaricatoMag, columns[i].title);
        break;
      case C::EInvoiceState: cell = documents::GetEInvoiceStatusName(h.StatoFE); break;
      case C::Name: cell = documents::DocumentPartyNameOf(h); break;
      case C::Taxable: cell = Amount(sign * taxable); break;
      case C::Tax: cell = Amount(sign * (a.whole ? h.TOT_IMPOSTA : a.tax)); break;
      case C::Total: cell = Amount(sign * (a.whole ? h.TOT_FATTURA : a.total)); break;
      case C::XmlFile: cell = h.nf_Xml; break;
      case C::SdiDeliveryDate: cell = sdi.value(10); break;
      case C::SdiDelivery: cell = sdi.value(9); break;
      case C::SdiFile: cell = sdi.value(8); break;
      case C::SdiIssueDate: cell = sdi.value(4); break;
      case C::SdiNumber: cell = sdi.value(3); break;
      case C::SdiDocumentType: cell = sdi.value(2); break;
      case C::SdiInvoiceType: cell = sdi.value(1); break;
      case C::SdiIdentifier: cell = sdi.value(5); break;
      case C::SdiTaxable: cell = sdi.value(6); break;
      case C::SdiTax: cell = sdi.value(7); break;
      case C::EInvoiceMark:
        if (h.FE_SemplificataOk)
          cell = QStringLiteral("S-Xml");
        else if (h.FatturaPaOk && l.invoiceLike() && l.mode != SummaryMode::EInvoiceActions &&
                 l.mode != SummaryMode::EInvoicePosting)
          cell = QStringLiteral("Xml");
        break;
      case C::Phases: cell = PhaseCell(l, h); break;
      case C::DestinationName: cell = h.DestMercNom; break;
      case C::DestinationAddress: cell = h.DestMercInd; break;
      case C::DestinationCity: cell = h.DestMercCit; break;
      case C::VatNumber: cell = h.PartitaIva; break;
      case C::FiscalCode: cell = h.CodiceFisc; break;
      case C::City: cell = h.DestFattCit; break;
      case C::LifeCyclePhases: cell = lc.phases; break;
      case C::ElectronicDocument: cell = lc.electronic; break;
      case C::DocumentToPreserve: cell = lc.preserve; break;
      case C::DocumentType: cell = DocumentTypeCell(l, h); break;
      case C::CollectionType: cell = h.TipoIncasso; break;
      case C::CollectionDate:
        // The date is shown when a collection type or amount is present; otherwise the cell stays
        // blank whatever the date fields hold.
        if (!h.TipoIncasso.trimmed().isEmpty() || h.ImpIncasso != 0) cell = core::DateText(h.IncG, h.IncM, h.IncA);
        break;
      case C::CollectedAmount: cell = Amount(h.ImpIncasso); break;
      // Works on absolute values and applies the sign last: a credit note of 100 with 40 collected
      // shows -60.
      case C::ToCollect: cell = Amount(sign * (std::abs(h.TOT_FATTURA) - std::abs(h.ImpIncasso))); break;
      case C::DeliveryOrValidity: cell = core::DateText(h.RgG, h.RgM, h.RgA); break;
      case C::Withholding: cell = Amount(sign * h.TotaleRitAcc); break;
      case C::Contributions: cell = Amount(sign * h.TotaleContrb); break;
      case C::Weight: cell = core::FormatNumber(quantityFormat, true, sign * h.TotalePeso); break;
      case C::ConaiPercent: cell = core::FormatPercentOf(false, percent, 100); break;
      case C::ConaiExemptWeight: cell = core::FormatNumber(quantityFormat, true, sign * exemptWeight); break;
      case C::ConaiAssessedWeight:
        cell = core::FormatNumber(quantityFormat, true, sign * (h.TotalePeso - exemptWeight));
        break;
      case C::ConaiGross: cell = Amount(gross); break;
      case C::ConaiExempt: cell = Amount(gross - conai); break;
      case C::Conai: cell = Amount(conai); break;
      case C::Gifts: cell = Amount(h.TotaleOmaggio); break;
      case C::Deadlines: cell = documents::FormatDeadlinesText(h.sScadDoc, 100); break;
      case C::EnteredBy: cell = core::GetUserNameByNumber(h.NumUtenteIns5); break;
      case C::ChangedBy: cell = core::GetUserNameByNumber(h.NumUtenteMod5); break;
      case C::Series: cell = QString(documents::SeriesLetterFromIndex(ref.series)); break;
      case C::NumberYear: cell = QString::number(ref.number) + u'/' + core::FormatYear(ref.year); break;
      case C::VatRate: cell = core::FormatNumber(core::Tables().VatRateFormat, true, a.vatRate); break;
      case C::Address: cell = h.DestFattInd; break;
      case C::PostCode: cell = h.Cap; break;
      case C::Province: cell = h.Prov; break;
      case C::Zone: cell = h.Zona; break;
      case C::GoodsTotal: cell = Amount(h.TotaleMerce); break;
      case C::Transferred: cell = documents::TransferReferenceOf(ref.kind, h, true, -1); break;
      // Columns not handled above stay blank. Progressive is one of them, since it depends on the
      // rows before it and is filled at the end of FillDocumentSummary.
      default: break;
    }
  }
  return cells;
}

namespace {

// The life-cycle text of a document and its year's e-invoice folder (prepared by the text).
LifeCycleCells LifeCycleOfDocument(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  // This call must come before the folder is read, because producing the text prepares that
  // folder. Writing both directly as arguments of LifeCycleCellsOf would leave their order
  // unspecified.
  const QString text = IsSupplierKind(ref.kind) ? einvoice::PurchaseEInvoiceLifeCycleOf(ref, h)
                                                : einvoice::SalesEInvoiceLifeCycleOf(ref, h);
  return LifeCycleCellsOf(text, core::WorkingFolders().EInvoiceYearFolder.path());
}

// Conditions that HeaderPassesFilterOf does not get: the collections mode accepts client documents
// and kind 5, and onlyWithTax drops headers whose tax is zero.
bool PassesModeAndTax(const SummaryLayout& l, const GatherContext& c, const documents::Rec_TestFatt2v& h) {
  if (l.mode == SummaryMode::Collections && !(documents::IsClientDocumentKind(l.kind) || l.kind == 5)) return false;
  if (c.onlyWithTax && h.TOT_IMPOSTA == 0) return false;
  return true;
}

}  // namespace

// Visits headers by series letter, then year, then index order, which becomes the row order of the
// summary. There is one header file per series and year, and the whole index is scanned again for
// each. A file that cannot be locked or opened and a record that cannot be read are passed over
// without a message.
void ForEachIndexedHeader(int kind, documents::DocumentIndexNode* index, const SummaryFilter& f,
                          const IndexedHeaderVisit& fn) {
  // The header files are opened by their names, the editing session's document left alone.
  for (const QChar letter : f.SeriesLetters) {
    // A gives 0 and L gives 11; a letter beyond L is treated as L.
    const int series = std::clamp(letter.unicode() - 'A', 0, 11);
    for (int year = f.YearFrom; year <= f.YearTo; ++year) {
      // The guard lives until the end of this pass of the loop, so the read lock is held while fn
      // runs and is released before the next year.
      const core::LockSlotGuard lock =
          documents::HoldDocumentSlot(documents::DocumentLockSlotFor(kind, series, year), core::SlotUse::Read);
      if (!lock) continue;
      QFile file;
      if (!documents::OpenDocumentFileAt(
              file, documents::DocumentFileNameFor(kind, year, series, QStringLiteral("TST"), false),
              QIODevice::ReadOnly))
        continue;
      const qint64 records = documents::RecordCountOf(file, documents::kHeaderRecordSize);
      for (documents::DocumentIndexNode* n = index; n; n = n->next) {
        // Record numbers start at 0, so one equal to the count already lies past the end of the
        // file. The check skips index entries that point outside it.
        if (n->year != year || n->series != series || n->headerRecord < 0 || n->headerRecord >= records) continue;
        documents::FileRec_TestFatt2v record;
        if (!documents::ReadDocumentHeaderRecord(file, n->headerRecord, record)) continue;
        fn(*n, record);
      }
    }
  }
}

void FillDocumentSummary(SummaryList& list, const SummaryLayout& l, documents::DocumentIndexNode* index,
                         const GatherContext& c) {
  list.kind = l.kind;
  list.columns = LayoutSummaryColumns(l);
  list.rows.clear();
  list.documents.clear();
  list.shown = false;
  list.missingFiles = list.electronicFiles = list.filesToPreserve = 0;
  list.registerRowEstimate = 0;
  // The titles take row 0, with N. standing over the row numbers in cell 0.
  QStringList titles{QStringLiteral("N.")};
  for (const LaidOutColumn& col : list.columns) titles << col.title;
  list.rows.append(titles);
  const bool lifeCycle = l.mode == SummaryMode::EInvoiceActions || l.mode == SummaryMode::EInvoicePosting;
  HeaderFilterContext hc;
  hc.kind = l.kind;
  hc.phaseMode = l.phaseMode;
  hc.usedQuestions = 0;
  // This finds the highest labelled question, not how many there are: labels at 1 and 5 give 5.
  for (int n = 33; n >= 1; --n)
    if (!l.questions.value(n - 1).trimmed().isEmpty()) {
      hc.usedQuestions = n;
      break;
    }
  const bool migrateConai = !l.withholding && l.conaiOnWeight;
  // Gathered during the walk and written after it, when the read locks taken by
  // ForEachIndexedHeader have been released.
  QList<XmlNameChange> changes;
  ForEachIndexedHeader(
      l.kind, index, c.filter, [&](documents::DocumentIndexNode& n, const documents::FileRec_TestFatt2v& record) {
        const documents::DocumentRef ref{l.kind, n.year, n.series, n.number};
        const documents::Rec_TestFatt2v& h = record.REC;
        if (!HeaderPassesFilterOf(h, c.filter, c.options, hc) || !PassesModeAndTax(l, c, h)) return;
        // Checked before anything is counted, so documents the user may not access affect neither
        // the rows nor the totals and flags of the list.
        if (record.Stato2 == 'A' || !documents::MayAccessDocument(h)) return;
        list.shown = true;
        if (h.TOT_IMPOSTA == 0) list.zeroTaxSeen = true;
        const QList<RowAmounts> vatRows = VatRowsOf(h);
        // Counts a row per VAT rate even when the breakdown is not displayed, and at least one per
        // document.
        list.registerRowEstimate += std::max<int>(1, int(vatRows.size()));
        LifeCycleCells lc;
        if (lifeCycle) {
          lc = LifeCycleOfDocument(ref, h);
          if (lc.missing) ++list.missingFiles;
          if (lc.electronicFound) ++list.electronicFiles;
          if (lc.preserveFound) ++list.filesToPreserve;
          // A file not found (a folder not reachable for a moment) never erases the link.
          const QString& cell = IsSupplierKind(l.kind) ? lc.preserve : lc.electronic;
          const bool found = IsSupplierKind(l.kind) ? lc.preserveFound : lc.electronicFound;
          const QString stem = found ? core::SafeFileStem(cell) : QString();
          // The link is the file name's stem, from the preserved document for suppliers and the
          // electronic one for sales. The record is passed as read, before the CONAI conversion
          // below, so converted figures do not reach the file.
          if (found && stem != h.nf_Xml) changes.append({ref, n.headerRecord, record, stem});
        }
        // Older headers show their CONAI fields as the newer ones; the header read stays as stored.
        documents::Rec_TestFatt2v migrated;
        if (migrateConai) {
          migrated = h;
          documents::MigrateOldConaiFieldsOf(migrated, l.conaiExemption);
        }
        const documents::Rec_TestFatt2v& shown = migrateConai ? migrated : h;
        // A breakdown with no VAT rows falls back to a single default RowAmounts, so the document
        // still appears.
        const QList<RowAmounts> rows = l.vatBreakdown && !vatRows.isEmpty() ? vatRows : QList<RowAmounts>{RowAmounts{}};
        for (const RowAmounts& a : rows) {
          QStringList cells = SummaryRowCells(ref, shown, l, list.columns, a, lc);
          // The title row is already counted in the size, so the first document row gets number 1.
          cells[0] = QString::number(list.rows.size());
          list.rows.append(cells);
          list.documents.append({n.number, n.series, n.year});
        }
      });
  // The running total of what is still to collect.
  const int toCollect = list.columnOf(C::ToCollect), progressive = list.columnOf(C::Progressive);
  // The layout adds both columns just for invoice-like kinds; for others the indexes are -1 and
  // the step is skipped.
  if (toCollect > 0 && progressive > 0) {
    double running = 0;
    const int code = core::SystemData().TotalsFormat;
    for (int r = 1; r < list.rows.size(); ++r) {
      // Adds the displayed texts, so the total agrees with the rounded figures on screen: rows of
      // 100 and -60 give 100 and then 40.
      running += core::TextToFloatDef0(list.rows[r][toCollect], code);
      list.rows[r][progressive] = Amount(running);
    }
  }
  WriteBackXmlNames(changes);
}

SummaryListModel::SummaryListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The model keeps the pointer and does not own the list, which must stay alive while it is set.
// After refilling the same list, call this again so that views drop their old rows.
void SummaryListModel::setList(const SummaryList* list) {
  beginResetModel();
  list_ = list;
  endResetModel();
}

int SummaryListModel::rowCount(const QModelIndex& parent) const {
  // The title row is not counted, and the lower bound of 0 covers a list that has not been filled
  // yet. A valid parent has no children, as the table is flat.
  return parent.isValid() || list_ == nullptr ? 0 : std::max<int>(0, int(list_->rows.size()) - 1);
}

int SummaryListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || list_ == nullptr ? 0 : int(list_->columns.size()) + 1;
}

QVariant SummaryListModel::data(const QModelIndex& index, int role) const {
  if (list_ == nullptr || !index.isValid()) return {};
  // Model row 0 is list row 1, after the titles. Both value() calls return something empty for an
  // index out of range.
  if (role == Qt::DisplayRole) return list_->rows.value(index.row() + 1).value(index.column());
  if (role == Qt::TextAlignmentRole) {
    const QString text = list_->rows.value(index.row() + 1).value(index.column());
    // An amount reads with its thousands separators, dots or spaces (plain, no-break or thin).
    bool number = false;
    QString(text)
        .trimmed()
        .remove(u'.')
        .remove(u' ')
        .remove(QChar(0x00A0))
        .remove(QChar(0x202F))
        .replace(u',', u'.')
        .toDouble(&number);
    return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant SummaryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (list_ == nullptr || role != Qt::DisplayRole) return {};
  // Titles come from row 0, which already includes the one for the number column. Vertical headers
  // stay empty, since column 0 shows the row numbers.
  if (orientation == Qt::Horizontal) return list_->rows.value(0).value(section);
  return {};
}

}  // namespace summaries
