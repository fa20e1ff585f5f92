// The frame of a FatturaPA file, its saving, its validation and the checks after saving.
#include "einvoice/fatturapa_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/symbolic_links.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/tables_vat.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/vat_bucket_check.h"
#include "documents/vat_routines.h"
#include "einvoice/data_page_refresh.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/fatturapa_attachments.h"
#include "einvoice/fatturapa_block_helpers.h"
#include "einvoice/fatturapa_general_data.h"
#include "einvoice/fatturapa_header_blocks.h"
#include "einvoice/fatturapa_lines.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/fatturapa_summary_check.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_schema_validation.h"
#include "einvoice/xml_value_texts.h"
#include "utilities/utilities_services.h"

namespace einvoice {

namespace fatturapa_writer {

constexpr double kZero = 0.0000009;
constexpr int kCreditNoteItem = 3;  // TD04 in the ordinary document-type list
constexpr int kVatSummaryFormat = 32;

const QString kSignatureNs = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
const QString kAgencyNs = QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/");
const QString kOldNs = QStringLiteral("http://www.fatturapa.gov.it/sdi/fatturapa/v1.");
const QString kSchemaInstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

bool IsZero(double v) { return std::fabs(v) <= kZero; }

// The lines of the root element by format and rules level, each at indentation 0.
QStringList RootLines(bool simplified, int rulesLevel, bool publicAdministration) {
  const auto attr = [](const QString& name, const QString& value) {
    return name + QStringLiteral("=\"") + value + QLatin1Char('"');
  };
  if (simplified)
    return {QStringLiteral("<p:FatturaElettronicaSemplificata ") +
            attr(QStringLiteral("xmlns:p"), kAgencyNs + QStringLiteral("v1.0")) + QLatin1Char(' ') +
            attr(QStringLiteral("xmlns:ds"), kSignatureNs) + QLatin1Char(' ') +
            attr(QStringLiteral("versione"), QStringLiteral("FSM10")) + QLatin1Char('>')};
  if (rulesLevel >= 2)
    return {QStringLiteral("<p:FatturaElettronica versione=\"") +
                utilities::GetTransmissionFormatCode(publicAdministration) + QLatin1Char('"'),
            attr(QStringLiteral("xmlns:ds"), kSignatureNs),
            attr(QStringLiteral("xmlns:p"), kAgencyNs + QStringLiteral("v1.2")),
            attr(QStringLiteral("xmlns:xsi"), kSchemaInstanceNs),
            attr(QStringLiteral("xsi:schemaLocation"), kAgencyNs + QStringLiteral("v1.2 fatturaordinaria_v1.2.xsd ")) +
                QLatin1Char('>')};
  const QString version = rulesLevel == 1 ? QStringLiteral("1") : QStringLiteral("0");
  return {QStringLiteral("<p:FatturaElettronica versione=\"1.") + version + QLatin1Char('"'),
          attr(QStringLiteral("xmlns:ds"), kSignatureNs), attr(QStringLiteral("xmlns:p"), kOldNs + version),
          attr(QStringLiteral("xmlns:xsi"), kSchemaInstanceNs) + QLatin1Char('>')};
}

constexpr qsizetype kTextPerLine = 768;    // a detail line's elements with codes and discounts (about 600), and room
constexpr qsizetype kTextOfFrame = 16384;  // header, general data, summaries, payment

// Room for the whole file, so its text is never moved while it grows (a move copies all of it):
// each line's elements and its own texts, and the frame.
qsizetype TextToReserve(const documents::DocumentLines& lines) {
  qsizetype size = kTextOfFrame;
  for (const documents::ARTC* n = lines.first(); n != nullptr; n = n->Pasucc)
    size += kTextPerLine + 2 * (n->REC.DSCR.size() + n->Note_FE.size());
  return size;
}

double FirstLineVatCode(const XmlWriterContext& ctx, const documents::DocumentLines& lines) {
  const QString subtotalPrefix = documents::SubtotalCodePrefixOf(WrittenParameters(ctx));
  for (const documents::ARTC* n = lines.first(); n != nullptr; n = n->Pasucc)
    if (!IsFatturaPaNoteLine(*n, subtotalPrefix) && n->REC.IVA3 > 0) return n->REC.IVA3;
  return 0;
}

// An expense amount as the line writer takes it: gross when prices include VAT.
double ExpenseAmount(const XmlWriterContext& ctx, double amount, double vatCode) {
  return documents::ArePricesVatInclusiveOf(WrittenKind(ctx)) ? amount * (1 + core::GetVatRateOfCode(vatCode) / 100)
                                                              : amount;
}

void CheckFileProgressive(XmlWriterContext& ctx, EInvoiceData& data) {
  QString progressive = data.Ed_ProgrFile1;
  progressive.remove(QLatin1Char(' '));
  data.Ed_ProgrFile1 = progressive;
  if (progressive.isEmpty()) {
    AddXmlError(ctx, QStringLiteral("Manca il \"Progressivo File\""));
    return;
  }
  for (const QChar c : progressive) {
    const char16_t u = c.unicode();
    if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))) {
      AddXmlError(ctx, QStringLiteral("Il \"Progressivo File\" può contenere solo lettere e numeri (") + progressive +
                           QLatin1Char(')'));
      return;
    }
  }
}

// An amount as ImponibileImporto and ImportoContributoCassa show it: two decimals.
double WrittenAmount(double amount) { return XmlNumberText(12, false, amount).toDouble(); }

// The PrezzoTotale of the detail lines the totals put under these VAT values.
double LinesTotal(const XmlWriterContext& ctx, std::initializer_list<double> vatCodes) {
  double sum = 0;
  for (const WrittenLineTotal& line : ctx.lineTotals)
    if (std::find(vatCodes.begin(), vatCodes.end(), line.vatCode) != vatCodes.end()) sum += line.totalPrice;
  return sum;
}

// A bucket's Arrotondamento: what its taxable amount differs from its lines (and from the fund
// contribution it holds), so the summary adds up to the cent whatever the lines' decimals.
// The header's own rounding of the bucket is part of its taxable amount, and so of this.
double SlotRounding(const XmlWriterContext& ctx, int slot) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  const double vatCode = h.ALQ_IVA[slot];
  const bool holdsFund = h.PercContrb3 > 0 && !IsZero(h.TotaleContrb) && double(h.IvaContrb3) == vatCode;
  return WrittenAmount(h.TOTALI_IMP[slot]) - (holdsFund ? WrittenAmount(h.TotaleContrb) : 0) -
         LinesTotal(ctx, {vatCode});
}

// The VAT of an amount as the error list names it: its nature, else its rate.
QString VatValueText(double vatCode) {
  const QString nature = GetVatNature(vatCode).natura;
  return nature.isEmpty() ? XmlNumberText(12, false, core::GetVatRateOfCode(vatCode)) + QLatin1Char('%') : nature;
}

// A line or a fund contribution whose VAT value has no summary (a fifth VAT value, left out of
// the document's totals) makes a file the exchange system refuses: an error, never "Nessun errore".
void CheckLinesHaveSummary(XmlWriterContext& ctx) {
  const QString block = ctx.blockNumber;
  const QString outside = QStringLiteral(
      " non ha il suo riepilogo IVA e manca nei totali del documento: "
      "un documento ha al massimo 4 aliquote IVA o nature, va diviso in più documenti");
  ctx.blockNumber = QStringLiteral("2.2.2");
  for (const WrittenLineTotal& line : ctx.lineTotals) {
    if (documents::HasVatBucketOf(WrittenHeader(ctx), line.vatCode)) continue;
    AddXmlError(ctx,
                QStringLiteral("La linea %1 (IVA %2)").arg(line.lineNumber).arg(VatValueText(line.vatCode)) + outside);
  }
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  if (h.PercContrb3 > 0 && !IsZero(h.TotaleContrb) && !documents::HasVatBucketOf(h, h.IvaContrb3)) {
    ctx.blockNumber = QStringLiteral("2.1.1.7");
    AddXmlError(ctx,
                QStringLiteral("Il contributo cassa previdenziale (IVA %1)").arg(VatValueText(h.IvaContrb3)) + outside);
  }
  ctx.blockNumber = block;
}

void WriteGoodsAndServices(XmlWriterContext& ctx, const documents::DocumentLines& lines,
                           const FatturaPaBlockWriters& blocks, bool contributionInLines, bool contributionInSummary) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  // The captions of the header's charges are read only for a document that has one.
  const bool anyCharge = !IsZero(h.SPEVARIE) || !IsZero(h.TotTrasportoDoc) || !IsZero(h.SPEBOLLI) ||
                         (contributionInSummary && ContributionWithheld(h));
  if (anyCharge) documents::LoadExpenseLabelsOf(WrittenKind(ctx), WrittenParameters(ctx));
  const documents::ExpenseLabels& labels = documents::Labels();
  ctx.fallbackVatCode = FirstLineVatCode(ctx, lines);
  if (!ctx.simplified) AddXmlLine(ctx, 4, QStringLiteral("<DatiBeniServizi>"));
  ctx.lineNumber = 0;
  ctx.contributionInLines = contributionInLines && ContributionWithheld(h);
  for (const documents::ARTC* line = lines.first(); line != nullptr; line = line->Pasucc)
    blocks.documentLine(ctx, *line, true);
  ctx.fallbackVatCode = -13;

  if (!IsZero(h.SPEVARIE)) {
    blocks.checkExpenseVat(ctx, labels.OtherExpensesLabel, h.IVAVARIE);
    const double amount = ExpenseAmount(ctx, h.SPEVARIE, h.IVAVARIE);
    const documents::DocumentParameters& params = WrittenParameters(ctx);
    if (params.DocFeConaiWeight && documents::IsConaiOnWeightEnabledOf(params) && h.TotalePeso > 0)
      blocks.conaiExpenseLines(ctx, amount);
    else
      blocks.extraLine(ctx, QString(), labels.OtherExpensesLabel, QString(), false, h.IVAVARIE, amount, 1);
  }
  if (!IsZero(h.TotTrasportoDoc)) {
    blocks.checkExpenseVat(ctx, labels.TransportLabel, h.IVATRASP);
    blocks.extraLine(ctx, QString(), labels.TransportLabel, QString(), false, h.IVATRASP,
                     ExpenseAmount(ctx, h.TotTrasportoDoc, h.IVATRASP), 1);
  }
  if (!IsZero(h.SPEBOLLI)) {
    const std::size_t before = ctx.lineTotals.size();
    blocks.extraLine(ctx, QString(), labels.StampDutyLabel, QString(), false, -11, h.SPEBOLLI, 1);
    // The totals count the stamp duty with the amounts not subject to VAT.
    for (std::size_t i = before; i < ctx.lineTotals.size(); ++i) ctx.lineTotals[i].vatCode = 0;
    ctx.fallbackVatCode = -11;
  }
  blocks.checkLinesWritten(ctx);
  if (ctx.simplified) return;

  CheckLinesHaveSummary(ctx);
  for (int slot = 1; slot <= 4; ++slot)
    blocks.vatSummary(ctx, h.TOTALI_IMP[slot], h.ALQ_IVA[slot], documents::VatSlotTaxOf(h, slot),
                      SlotRounding(ctx, slot));
  // A withheld contribution asked for "sul \"Riepilogo IVA\"" has a row of its own: the amounts not
  // subject to VAT (the stamp duty) keep theirs, under the nature of their lines.
  if (contributionInSummary && ContributionWithheld(h)) {
    blocks.checkExpenseVat(ctx, labels.ContributionsLabel, h.IvaContrb3);
    blocks.vatSummary(ctx, h.TotaleContrb, h.IvaContrb3, 0, 0);
  }
  if (!IsZero(h.TOT_NON_SOGG))
    blocks.vatSummary(ctx, h.TOT_NON_SOGG, ctx.fallbackVatCode, 0,
                      WrittenAmount(h.TOT_NON_SOGG) - LinesTotal(ctx, {0, 100}));
  AddXmlLine(ctx, 4, QStringLiteral("</DatiBeniServizi>"));
}

void ClosingChecks(XmlWriterContext& ctx, const EInvoiceData& data) {
  const documents::Rec_TestFatt2v& h = WrittenHeader(ctx);
  ctx.inLines = false;
  if (!ctx.simplified && !ctx.summaryWritten) AddXmlError(ctx, QStringLiteral("Manca il riepilogo IVA"));
  // The sums are checked on a file that nothing else refused: a refused file is never sent, and
  // its own errors (a fifth VAT value, a fund's nature) already name what breaks them; a withheld
  // contribution among them is named at the end, whatever refused the file.
  if (ctx.summaryWritten && ctx.errorCount == 0) CheckSummaryArithmetic(ctx);
  if (h.SplitPaymentOk && data.RadioButton_Prv6())
    AddXmlWarning(ctx, QStringLiteral("E’ stato applicato lo Split Payment su un Privato (non Ente Pubblico)"));
  // The simplified writer takes its document type from the credit-note flag itself.
  if (ctx.simplified) return;
  if (data.Cb_TipDoc4 == kCreditNoteItem && !h.NotaCreditoOk)
    AddXmlError(ctx, QStringLiteral("\"Tipo Documento\" errato è impostato su Nota di Credito"));
  if (data.Cb_TipDoc4 != kCreditNoteItem && h.NotaCreditoOk)
    AddXmlError(ctx, QStringLiteral("\"Tipo Documento\" errato non è impostato su Nota di Credito"));
  NameWithheldContributionOptions(ctx);
}

// The schema's messages as entries of the list, under the block "Schema".
// The block of the later checks stays the last one written.
void AddSchemaEntries(XmlWriterContext& ctx, const SchemaCheck& check) {
  const QString block = ctx.blockNumber;
  ctx.blockNumber = QStringLiteral("Schema");
  ctx.inLines = false;
  if (!check.checked)
    AddXmlError(ctx, QStringLiteral("Schema della Fattura Elettronica non trovato: il file non è stato controllato"));
  for (const QString& message : check.messages)
    AddXmlError(ctx, QStringLiteral("Non conforme allo schema: ") + message);
  ctx.blockNumber = block;
}

}  // namespace fatturapa_writer

using namespace fatturapa_writer;

FatturaPaBlockWriters::FatturaPaBlockWriters()
    : header(WriteFatturaPaHeaderBlocks),
      generalData(WriteFatturaPaGeneralData),
      documentLine(WriteDocumentLine),
      extraLine(WriteExtraLine),
      conaiExpenseLines(WriteConaiExpenseLines),
      checkExpenseVat(CheckExpenseVat),
      checkLinesWritten(CheckLinesWritten),
      vatSummary(WriteVatSummary),
      paymentData(WritePaymentData),
      attachments(WriteAttachments) {}

FatturaPaWriterState& FatturaPaWriter() { return core::StateOf<FatturaPaWriterState>(); }

QByteArray FatturaPaFileBytes(const QString& text) { return text.toUtf8(); }

QStringList FatturaPaFileLines(const QByteArray& bytes) {
  QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
  QString text = decode(bytes);
  text.remove(QLatin1Char('\r'));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
  return lines;
}

bool LastFatturaPaReadyToSend() {
  const FatturaPaWriterState& w = FatturaPaWriter();
  return w.FileWritten && w.errorCount == 0 && (!w.SchemaChecked || w.SchemaValid);
}

XmlWriterContext ComposeFatturaPaXml(const documents::Document& document, const documents::DocumentParameters& params,
                                     bool simplified) {
  FatturaPaWriterState& w = FatturaPaWriter();
  EInvoicePageState& page = EInvoicePage();
  EInvoiceData& data = page.Data;
  const documents::Rec_TestFatt2v& h = document.head();
  const int rulesLevel = core::ReferenceDateGlobals().EInvoiceRulesLevel;
  const FatturaPaBlockWriters& blocks = w.Blocks;
  const documents::VatTableReadOnce vatTable;  // the lines and summaries look it up many times

  XmlWriterContext ctx;
  ctx.document = &document;
  ctx.params = &params;
  ctx.simplified = simplified;
  ctx.rulesLevel = rulesLevel;
  ctx.recipientMissing = page.recipientMissing;
  ctx.text.reserve(TextToReserve(document.lines));
  data.Ed_IT6 = core::NormalizeNationCode(data.Ed_IT6);
  ctx.errors = {w.FormCaption, QString(), QString()};

  if (ctx.recipientMissing)
    AddXmlError(ctx, QStringLiteral("Destinatario documento \"") +
                         (h.DestFattNom1.trimmed() + QLatin1Char(' ') + h.DestFattNom2.trimmed()).trimmed() +
                         QStringLiteral("\" non trovato"));
  if (!core::SystemData().EInvoiceFileNameByNumber) CheckFileProgressive(ctx, data);

  AddXmlLine(ctx, 0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  if (simplified) data.RadioButton_UPA6 = false;
  if (!simplified)
    AddXmlLine(ctx, 0,
               QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"fatturapa_v1.%1.xsl\"?>").arg(rulesLevel));
  for (const QString& line : RootLines(simplified, rulesLevel, data.RadioButton_UPA6)) AddXmlLine(ctx, 0, line);

  AddXmlLine(ctx, 2, QStringLiteral("<FatturaElettronicaHeader>"));
  blocks.header(ctx);
  AddXmlLine(ctx, 2, QStringLiteral("</FatturaElettronicaHeader>"));
  AddXmlLine(ctx, 2, QStringLiteral("<FatturaElettronicaBody>"));
  AddXmlLine(ctx, 4, QStringLiteral("<DatiGenerali>"));
  blocks.generalData(ctx);
  AddXmlLine(ctx, 4, QStringLiteral("</DatiGenerali>"));

  core::SystemDataState& system = core::SystemData();
  const int savedTotalsFormat = system.TotalsFormat;
  if (!simplified) system.TotalsFormat = kVatSummaryFormat;  // the VAT of a slot is rounded with it
  WriteGoodsAndServices(ctx, document.lines, blocks, FatturaPaOptions().CheckBox_EnAltr,
                        FatturaPaOptions().CheckBox_EnRpIva);
  if (!simplified) blocks.paymentData(ctx);
  system.TotalsFormat = savedTotalsFormat;
  blocks.attachments(ctx);
  AddXmlLine(ctx, 2, QStringLiteral("</FatturaElettronicaBody>"));
  AddXmlLine(
      ctx, 0,
      simplified ? QStringLiteral("</p:FatturaElettronicaSemplificata>") : QStringLiteral("</p:FatturaElettronica>"));

  return ctx;
}

bool WriteFatturaPaXmlOf(const documents::Document& document, const documents::DocumentParameters& params,
                         bool simplified) {
  FatturaPaWriterState& w = FatturaPaWriter();
  w.errorCount = 0;
  w.FileWritten = w.SchemaChecked = w.SchemaValid = w.ShowErrorPage = false;
  XmlWriterContext ctx = ComposeFatturaPaXml(document, params, simplified);
  const int rulesLevel = ctx.rulesLevel;
  const EInvoiceData& data = EInvoicePage().Data;

  const QByteArray bytes = FatturaPaFileBytes(ctx.text);
  w.Memo1 = ctx.lines();
  // Only the current versions have a published schema; the older ones are not checked.
  if (simplified || rulesLevel >= 2) {
    const SchemaCheck check =
        ValidateEInvoiceXml(bytes, simplified ? EInvoiceSchema::Simplified : EInvoiceSchema::Ordinary);
    w.SchemaChecked = check.checked;
    w.SchemaValid = check.valid();
    AddSchemaEntries(ctx, check);
  }
  ClosingChecks(ctx, data);

  // A file with errors is kept apart, in the temporary folder, for the user to look at: never in
  // the e-invoice folder, where a sending or an export would take it.
  const QString path = EInvoiceFilePathOf(document.ref, document.head(), false);
  w.FilePath =
      ctx.errorCount == 0 ? path : core::JoinPath(core::WorkingFolders().TempFolder, QFileInfo(path).fileName());
  if (ctx.errorCount > 0) QDir().mkpath(core::WorkingFolders().TempFolder);
  const int refusals = core::WriteRefusalCount();
  if (!core::WriteFileBytes(w.FilePath, bytes)) {
    w.Memo_Err = ctx.errors;
    w.errorCount = std::max(ctx.errorCount, 1);
    core::ShowError(core::WriteFailureText(w.FilePath, refusals));
    return false;
  }
  w.FileWritten = true;
  ShowTextLine();

  if (ctx.errorCount == 0) {
    ctx.errors << QString()
               << QStringLiteral("Nessun errore riscontrato nella creazione del formato elettronico del documento");
  }
  w.Memo_Err = ctx.errors;
  w.errorCount = ctx.errorCount;
  if (ctx.errorCount > 0) {
    core::ShowTranslatedWarning(QStringLiteral("Vi sono degli errori nella creazione del documento in formato Xml"));
    w.ShowErrorPage = true;
  }
  return true;
}

}  // namespace einvoice
