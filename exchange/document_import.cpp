// The road of one imported file: read, party, numbering, checks, save, the file afterwards.
#include "exchange/document_import.h"

#include <QFileInfo>
#include <cmath>
#include <utility>

#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_state.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_editor_hook.h"
#include "documents/document_gross_amounts.h"
#include "documents/document_index_search.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_store_history_archive.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/einvoice_data_marks.h"
#include "documents/line_routines.h"
#include "documents/new_document_save.h"
#include "documents/received_invoice_imports.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_services.h"
#include "exchange/document_import_run.h"
#include "exchange/einvoice_xml_tree.h"
#include "exchange/euritmo_messages.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/exchange_services.h"
#include "exchange/fatturapa_reader.h"
#include "exchange/own_format_file.h"
#include "exchange/signed_invoice_files.h"
#include "exchange/text_document_import.h"
#include "masters/master_records.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace exchange {

namespace document_import {

ImportRunState& Run() { return core::StateOf<ImportRunState>(); }

// The document number as the kind's numbering shows it.
QString NumberTextOf(const documents::Rec_TestFatt2v& h) {
  return documents::DocumentNumberTextOf(h, Run().parameters.DocAlphanumericNumber);
}

QString PartyWord() { return Run().salesSide ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"); }

// Clients' predefined e-invoice fields the presets fill beside those storage names.
constexpr int kClientTitle = 51;       // "Titolo Onorifico"
constexpr int kClientEori = 52;        // "Numero codice EORI"
constexpr int kClientOfficeCode = 53;  // "Codice Ufficio o SdI"
constexpr int kClientPec = 58;         // "PEC"

// Presets of a new party from the header: sales kinds use the first field number, purchase
// kinds the second.
void FillMasterPresetsFromDocument(const documents::Document& document) {
  const documents::Rec_TestFatt2v& h = document.head();
  const bool sales = Run().salesSide;
  const std::pair<QString, int> texts[] = {{h.DestFattNom1, 1}, {h.DestFattNom2, 2}, {h.DestFattInd, 3},
                                           {h.DestFattCit, 4},  {h.Prov, 5},         {h.Cap, 6},
                                           {h.Zona, 7},         {h.PartitaIva, 9},   {h.CodiceFisc, 10}};
  for (const auto& [value, field] : texts) masters::AddMasterPresetValueIfFilled(value, field);
  if (documents::HasGoodsDestinationOf(document.ref.kind)) {
    masters::AddMasterPresetValueIfFilled(h.DestMercNom, storage::kClientGoodsName);
    masters::AddMasterPresetValueIfFilled(h.DestMercInd, storage::kClientGoodsAddress);
    masters::AddMasterPresetValueIfFilled(h.DestMercCit, storage::kClientGoodsTown);
  }
  if (Run().parameters.DocManageWithholding) {
    if (h.PercRitAcc != 0)
      masters::AddMasterPresetValue(core::FormatNumber(4, true, h.PercRitAcc),
                                    sales ? storage::kClientWithholding : storage::kSupplierWithholding);
    if (h.PercContrb3 != 0)
      masters::AddMasterPresetValue(core::FormatNumber(4, true, h.PercContrb3),
                                    sales ? storage::kClientFund : storage::kSupplierFund);
  }
  if (sales && h.PercEsenzCONAI != 0)
    masters::AddMasterPresetValue(core::FormatNumber(4, true, h.PercEsenzCONAI), storage::kPartyConaiExemption);
  const int categories[] = {h.CodCli1, h.CodCli2, h.CodCli3};
  for (int i = 0; i < 3; ++i)
    if (categories[i] != 0)
      masters::AddMasterPresetValue(QString::number(categories[i]),
                                    (sales ? storage::kClientCategoryA : storage::kSupplierCategoryA) + i);
  if (h.COPASC9 != 0) masters::AddMasterPresetValue(QString::number(h.COPASC9), storage::kPartyDeadlineCode);
  if (document.ref.kind == 1 && h.FatturaPaOk) {
    // A client of an issued e-invoice keeps how its invoices reach it: the next one goes out whole.
    const documents::EInvoiceData d =
        einvoice::ReadEInvoiceDataText(h.sFattutaPa, core::ReferenceDateGlobals().EInvoiceRulesLevel).data;
    masters::AddMasterPresetValueIfFilled(d.Ed_IT6, storage::kClientCountryPrefix);
    if (d.CheckBox_Fis6) masters::AddMasterPresetValue(QStringLiteral("S"), storage::kClientNaturalPerson);
    masters::AddMasterPresetValueIfFilled(d.Ed_TitOnor6, kClientTitle);
    masters::AddMasterPresetValueIfFilled(d.Ed_NumEori6, kClientEori);
    masters::AddMasterPresetValueIfFilled(d.Ed_CodUf1, kClientOfficeCode);
    masters::AddMasterPresetValueIfFilled(d.Ed_PecCl1, kClientPec);
    masters::AddMasterPresetValue(QStringLiteral("S"), storage::kClientEInvoice);
    if (h.SplitPaymentOk) masters::AddMasterPresetValue(QStringLiteral("S"), storage::kClientSplitPayment);
  }
}

// The new party: inserted (after a question unless automatic) with presets from the header;
// the party code becomes the new element's, or stays kUnknownParty.
void InsertNewParty(storage::PArchivio archive, documents::Document& document, const ImportOptions& o) {
  documents::Rec_TestFatt2v& h = document.head();
  int code = kUnknownParty;
  const bool automatic = o.CheckBox7;
  if (automatic ||
      core::AskYesNo(core::TranslateText(QStringLiteral("Trovato un nuovo ") + PartyWord() + QStringLiteral(": ")) +
                     QLatin1Char('"') + h.DestFattNom1 + core::TranslateText(QStringLiteral("\" Vuoi inserirlo")))) {
    masters::ClearMasterPresetValues();
    FillMasterPresetsFromDocument(document);
    storage::SetAllShownAndSelected(archive->PE, false);
    const storage::PuntElem lastBefore = storage::GetLastElement(archive->PE);
    const RunSwitches keep;
    masters::MasterRecords().InsertInSuccession = false;
    masters::InsertMasterRecord(
        archive,
        {.applyPresets = true, .usePreparedText = ImportWindow().SameArchives, .saveWithoutShowing = automatic});
    const storage::PuntElem lastAfter = storage::GetLastElement(archive->PE);
    if (lastAfter && lastAfter != lastBefore) code = lastAfter->CodiceInt;
  }
  h.NOMECLIFATT = code;
}

// Region, price list, categories and accounting note from the party's record.
void FillHeaderFromParty(storage::PArchivio archive, documents::Document& document) {
  documents::Rec_TestFatt2v& h = document.head();
  documents::LocateDocumentPartyOf(archive, document, h.NOMECLIFATT, true);
  if (storage::PuntElem e = archive->PElemtr) {
    const auto field = [archive, e](int n) { return storage::GetElementPredefinedField(archive, e, n); };
    h.Zona = field(7);
    h.Listino = field(21).trimmed().toInt();
    h.NuovoCli = core::IsBlank(field(15)) && core::IsBlank(field(16));
    const int first = Run().salesSide ? 22 : 38;
    h.CodCli1 = field(first).trimmed().toInt();
    h.CodCli2 = field(first + 1).trimmed().toInt();
    h.CodCli3 = field(first + 2).trimmed().toInt();
    if (!Run().salesSide) h.sRegPnotaDoc = field(22);
  }
  ApplyUserNumberRule(h);
}

void ReplaceDateBy(documents::Rec_TestFatt2v& h, const QDate& date) {
  h.DGG = quint16(date.day());
  h.DMM = quint16(date.month());
  h.DAA = quint16(date.year());
  if (h.RgG != 0) {
    h.RgG = h.CpG = quint8(date.day());
    h.RgM = h.CpM = quint8(date.month());
    h.RgA = h.CpA = quint16(date.year());
  }
}

// The withholding read from the file wins over the one recomputed from the lines' rate. The
// totals withhold in proportion to the rate, on the base they withhold on (the lines subject to
// it, an INPS contribution): the rate is brought to the amount read on that very base, so the
// editor's next save withholds the same. A file that gives no rate of its own (a fund withheld
// beside a charged contribution) learns the base from one run of the totals at 100 %.
void KeepReadWithholding(documents::Document& document, const documents::DocumentParameters& params, double amount,
                         double rate) {
  documents::Rec_TestFatt2v& h = document.head();
  if (std::abs(h.TotaleRitAcc - amount) <= 0.03 && std::abs(h.PercRitAcc - rate) <= 0.01) return;
  if (!(h.PercRitAcc > 0 && h.TotaleRitAcc > 0)) {
    h.PercRitAcc = 100;
    documents::RecalculateDocumentTotalsOf(document, params);
  }
  h.PercRitAcc = h.TotaleRitAcc > 0 ? float(double(h.PercRitAcc) * amount / h.TotaleRitAcc) : 0.f;
  h.TOT_FATTURA += h.TotaleRitAcc - amount;  // the total is due net of the withholding kept
  h.TotaleRitAcc = amount;
}

// So is a fund's share withheld from the payee (a negative percentage): the percentage is brought
// to the amount read, so the document computes it again as the file states it.
void KeepReadWithheldContribution(documents::Rec_TestFatt2v& h, double amount) {
  if (!(h.PercContrb3 < 0) || std::abs(h.TotaleContrb - amount) < 0.005) return;
  const double computed = h.TotaleContrb;
  if (computed != 0) h.PercContrb3 = float(double(h.PercContrb3) * amount / computed);
  h.TOT_FATTURA += computed - amount;  // the total is due net of the contribution kept
  h.TotaleContrb = amount;
}

// The file is not imported: the user is told which and why.
void RefuseFile(const QString& fileName, const QString& reason) {
  core::HideWaitMessage();
  core::ShowError(core::TranslateText(QStringLiteral("Importazione: [")) + fileName +
                  core::TranslateText(QStringLiteral("] non riuscita")) + QStringLiteral(": ") + reason);
}

// The total read from the file against the one computed from its lines. A file without
// ImportoTotaleDocumento is held to what its VAT summaries add up to. The message shows the two
// figures compared (under split payment both hold the VAT).
void CheckImportedTotal(const documents::Document& document, const QString& fileName) {
  const ImportRunState& run = Run();
  const documents::Rec_TestFatt2v& h = document.head();
  const bool fromSummaries = run.importedTotal == 0 && run.summaryCount > 0;
  const double imported = fromSummaries ? run.summaryTotal : run.importedTotal;
  if (run.tolerance <= 0 || imported == 0) return;
  const documents::GrossAmounts computed = documents::GrossAmountsOf(h, run.parameters.DocManageWithholding);
  if (std::abs(computed.total - imported) <= run.tolerance + 1e-9) return;
  const int format = core::SystemData().TotalsFormat;
  core::ShowError(QStringLiteral("Verificare il totale del documento N.") + NumberTextOf(h) +
                  (fromSummaries ? QStringLiteral(" (Riepiloghi IVA=") : QStringLiteral(" (Importato=")) +
                  core::FormatNumber(format, false, imported) + QStringLiteral(" <> Calcolato=") +
                  core::FormatNumber(format, false, computed.total) + QStringLiteral(") su ") +
                  core::SafeFileStem(QFileInfo(fileName).fileName()));
}

void AfterImport(const documents::Document& saved, const ImportOptions& o) {
  // The saved document, in the year it was imported into: the editor opens it in the session.
  if (o.RadioGroup5 == kShowDocument) {
    WithSessionOn(saved.ref, [&saved] {
      documents::Doc().CurrentDocHeader = saved.header;
      documents::Doc().CurrentDocKey = saved.key;
      documents::OpenEditorOnDocument(saved.ref.kind, 3, saved.head().NOMECLIFATT,
                                      {.modify = true, .numberKnown = true, .keepSeries = true, .ownYear = true});
    });
  } else if (o.RadioGroup5 == kShowMessage) {
    // The kind the document was saved as: the session may be on another kind.
    core::ShowMessageText(
        core::TranslateText(documents::GetDocumentKindNameOf(saved.ref.kind, saved.head().TipoDocForn2)) +
        QStringLiteral(" N. ") + QString::number(saved.ref.number) + core::TranslateText(QStringLiteral(" importato")));
  }
}

void DisposeOfFile(int kind, const QString& fileName, const ImportOptions& o) {
  if (Run().keepFile) return;
  switch (o.RadioGroup3) {
    case kMoveToHistory: documents::MoveFileToHistoricalArchiveOf(kind, fileName, true); break;
    case kDeleteFile: core::DeleteFileIfExists(fileName); break;
    case kAskDeleteFile:
      if (core::AskYesNo(QStringLiteral("Cancello il file documento importato: ") + fileName, core::DefaultButton::No))
        core::DeleteFileIfExists(fileName);
      break;
    default: break;
  }
}

// The decoded invoice read into the current document; a file that cannot be imported is told
// with its reason. Nothing is written here: the decoded XML is archived once the document is saved.
bool ImportEInvoiceFile(documents::Document& document, const documents::DocumentParameters& parameters,
                        storage::PArchivio archive, bool& newParty, const QString& fileName) {
  const QString wait = QStringLiteral("Attendere! Importo FE: ") + fileName + QStringLiteral("\r\n Fase ");
  core::ShowWaitMessage(wait + QLatin1Char('1'));
  QString xmlFile, problem;
  if (!DecodeEInvoiceFile(fileName, xmlFile, problem)) {
    RefuseFile(fileName, problem);
    return false;
  }
  core::UpdateWaitMessage(wait + QLatin1Char('2'));
  const bool loaded = LoadXmlTree(xmlFile);
  ImportXmlTree().LoadedFile = fileName;
  if (!loaded) {
    RefuseFile(fileName, ImportXmlTree().LoadProblem);
    return false;
  }
  core::UpdateWaitMessage(wait + QLatin1Char('3'));
  const ImportOptions& o = ImportWindow().Options;
  const EInvoiceReadResult r =
      ReadEInvoiceInto(document, parameters, archive, fileName, documents::IsSimplifiedEInvoiceFile(xmlFile),
                       {.splitLongDescriptions = o.CheckBox_DscrLung,
                        .salePointFromOtherData = ImportWindow().SalePointShown && o.CheckBox_PV,
                        .decodeByDescription = o.CheckBox1,
                        .ddtReferenceInLines = o.CheckBox5,
                        .checkSupplierCodes = o.CheckBox6,
                        .excludeDuplicates = o.RadioGroup4 == documents::kExcludeDuplicates,
                        .importYear = Run().importYear});
  if (!r.read) {
    RefuseFile(fileName, r.refusal);
    return false;
  }
  newParty = r.newParty;
  Run().importedTotal = r.importedTotal;
  Run().summaryCount = r.summaryCount;
  Run().summaryTotal = r.summaryTotal;
  // Only the first of several bodies is imported: the user is told, and the file is kept
  // so that the others are not lost.
  if (r.bodyCount > 1) {
    core::ShowWarning(QStringLiteral("Il file ") + QFileInfo(fileName).fileName() + QStringLiteral(" contiene ") +
                      QString::number(r.bodyCount) +
                      QStringLiteral(" fatture: viene importata solo la prima e il file viene conservato"));
    Run().keepFile = true;
  }
  if (ImportWindow().ArchiveShown && ImportWindow().ArchiveChecked) Run().archivedXml = xmlFile;
  core::HideWaitMessage();
  return true;
}

}  // namespace document_import

using namespace document_import;

void ArchiveImportedEInvoice(const documents::Document& document, const QString& xmlFile, const QString& fileName,
                             const ImportOptions& o) {
  const QString copy = core::WorkingFolders().EInvoiceFolder.file(core::SafeFileStem(QFileInfo(fileName).fileName()) +
                                                                  QStringLiteral(".xml"));
  if (!core::CopyWholeFile(xmlFile, copy)) return;
  // A file chosen in the e-invoice folder is the archived copy itself: deleting or moving it after
  // the import would leave the life cycle pointing at nothing.
  if (QFileInfo(copy) == QFileInfo(fileName)) Run().keepFile = true;
  // The record is named by the number text of the kind's numbering.
  const bool alphanumeric = Run().parameters.DocAlphanumericNumber;
  if (Run().salesSide)
    einvoice::RecordImportedSalesEInvoiceOf(document.ref, document.head(), alphanumeric, copy, fileName);
  else
    einvoice::RecordImportedPurchaseEInvoiceOf(document.ref, document.head(), alphanumeric, copy, fileName);
  if (ImportWindow().CopyXmlShown && o.CheckBox_CpXml)
    documents::MoveFileToHistoricalArchiveOf(document.ref.kind, copy, false);
}

void ApplyUserNumberRule(documents::Rec_TestFatt2v& h) {
  if (!core::SystemData().UserNumberInClientCode3) return;
  if (h.NumUtenteIns5 >= 1 && h.NumUtenteIns5 <= 200)
    h.CodCli3 = h.NumUtenteIns5;
  else if (h.NumUtenteIns5 > 200)
    h.CodCli3 = h.NumUtenteIns5 - 200;
}

bool ImportDocumentFileInto(documents::Document& document, const documents::DocumentParameters& parameters,
                            storage::PArchivio archive, bool& newParty, const QString& fileName, int format) {
  bool read = false;
  if (format == kEInvoiceFormat) {
    read = ImportEInvoiceFile(document, parameters, archive, newParty, fileName);
  } else if (format == kOwnFormat) {
    read = ReadOwnFormatFileInto(document, archive, newParty, fileName);
  } else if (format == kTextFormat) {
    read = ReadDocumentTextFileInto(document, parameters, archive, newParty, fileName);
  } else {
    read = ReadEuritmoInvoiceInto(document, parameters, archive, newParty, fileName);
    // The total record's amount to pay, with what was taken off it, is what the lines must come
    // to once the document's totals are computed from them.
    if (read) Run().importedTotal = documents::GrossAmountsOf(document.head(), parameters.DocManageWithholding).gross;
  }
  documents::Rec_TestFatt2v& h = document.head();
  if (h.NomeDoc.isEmpty()) h.NomeDoc = parameters.DocParamName;
  if (h.NUM_FATT == 0 && parameters.DocInitNumberOnEntry)
    documents::AssignDefaultDocumentNumberOf(h, document.ref.number, document.ref.year, parameters);
  return read;
}

bool CheckImportYear(const documents::Document& document) {
  const documents::Rec_TestFatt2v& h = document.head();
  const int year = h.DAA;
  const int importYear = Run().importYear;
  if (year == importYear) return true;
  if (ImportWindow().Options.RadioGroup4 == documents::kExcludeDuplicates) {
    RefuseFile(core::FileDialogs().ChosenFileName,
               QStringLiteral("il documento N.") + NumberTextOf(h) + QStringLiteral(" del ") +
                   QString::asprintf("%02d/%02d/%04d", int(h.DGG), int(h.DMM), year) +
                   QStringLiteral(" non rientra nell'anno contabile dell'importazione (") +
                   core::FormatYear(importYear) +
                   QStringLiteral("): con \"Si, escludendo i duplicati\" non viene importato; scegliere l'anno ") +
                   core::FormatYear(year) + QStringLiteral(" in \"Anno documento\" per importarlo"));
    return false;
  }
  return core::AskYesNo(QStringLiteral("Documento relativo ad un diverso anno contabile: ") + core::FormatYear(year) +
                        QStringLiteral("\r\n Procedo con l'importazione in questo anno contabile: ") +
                        core::FormatYear(importYear) + QStringLiteral(" modificando la data del documento"));
}

bool CheckSimilarDocument(const documents::Document& document, bool byFile, const QString& fileName) {
  ImportRunState& run = Run();
  const int check = ImportWindow().Options.RadioGroup4;
  if (!run.similarArmed && check != documents::kExcludeDuplicates) return true;
  core::ShowWaitMessage(QStringLiteral("Controllo i documenti precedentemente inseriti"));
  const documents::Rec_TestFatt2v& h = document.head();
  const int number = document.ref.number;
  documents::DuplicateHeaderTexts texts;
  int found = 0;
  if (byFile) {
    texts.eInvoiceFileName = core::SafeFileStem(QFileInfo(fileName).fileName());
    found = documents::FindDuplicateDocumentIn(document.ref, run.parameters, h.NOMECLIFATT, number, 0, 0, 0, QString(),
                                               true, texts);
  } else {
    texts = {.name1 = h.DestFattNom1,
             .name2 = h.DestFattNom2,
             .destName = h.DestMercNom,
             .destAddress = h.DestMercInd,
             .destTown = h.DestMercCit,
             .eInvoiceFileName = h.nf_Xml,
             .numberText = h.ALFN_FATT2,
             .day = h.DGG,
             .month = h.DMM,
             .year = h.DAA};
    found = documents::FindDuplicateDocumentIn(document.ref, run.parameters, h.NOMECLIFATT, number, h.DGG, h.DMM, h.DAA,
                                               h.ALFN_FATT2, false, texts);
  }
  bool pass = true;
  if (found > 0 && found != number) {
    if (check == documents::kExcludeDuplicates) {
      pass = false;
      RefuseFile(fileName, QStringLiteral("il documento è già presente con il N. progressivo ") +
                               core::FormatInteger(found) + QStringLiteral(" (duplicato escluso)"));
    } else if (run.similarArmed) {
      if (check == documents::kConfirmDuplicates) {
        core::HideWaitMessage();
        pass = core::AskYesNo(QStringLiteral("Documento simile presente con il N. progressivo ") +
                                  core::FormatInteger(found) + QStringLiteral("\r\n Procedo con l'importazione"),
                              core::DefaultButton::No);
        if (pass)
          core::ShowWarning(
              QStringLiteral("Controllare se di tratta di documento duplicato e in caso affermativo cancellarlo."));
      }
      if (pass) run.similarArmed = false;
    }
  }
  core::HideWaitMessage();
  return pass;
}

bool ImportOneDocument(const QString& fileName, const QString& note) {
  ImportRunState& run = Run();
  DocumentImportWindowState& w = ImportWindow();
  const ImportOptions& o = w.Options;
  core::FileDialogs().ChosenFileName = fileName;
  run.similarArmed = true;
  run.keepFile = false;
  // The document is built and checked as a value of the run's kind, year and book, and saved in
  // their files; the editing session's document is not touched.
  documents::Document document;
  document.ref = {.kind = run.kind, .year = run.importYear, .series = run.series, .number = 0};
  document.header = documents::NewDocumentHeader();
  if (!CheckSimilarDocument(document, true, fileName)) return false;
  run.importedTotal = 0;
  const RunSwitches keep;
  core::NumberFormatGlobals().ThousandsSeparatorMode = 2;  // "niente"
  if (core::IsBlank(fileName)) return false;
  bool newParty = false;
  run.summaryCount = 0;
  run.summaryTotal = 0;
  run.archivedXml.clear();
  if (!ImportDocumentFileInto(document, run.parameters, run.archive, newParty, fileName, run.format)) return false;
  documents::Rec_TestFatt2v& h = document.head();
  // The year first: a document left out leaves nothing behind (no party, no archived file).
  const bool checked = o.RadioGroup4 != documents::kImportAlways;
  if (checked && !CheckImportYear(document)) {
    core::HideWaitMessage();
    return false;
  }
  if (newParty) {
    h.NOMECLIFATT = kUnknownParty;
    InsertNewParty(run.archive, document, o);
  }
  FillHeaderFromParty(run.archive, document);
  int next = 0;
  if (documents::NextDocumentNumberOf(document.ref, next)) document.ref.number = next;
  h.NumDoc = document.ref.number;
  if (w.DateShown && w.RadioGroup2 == 1) {
    documents::InitDocumentNumberOf(run.parameters, h, document.ref.number, document.ref.year);
    ReplaceDateBy(h, w.DatePicker);
  } else if (run.format == kTextFormat) {
    if (h.NUM_FATT < 1 && h.ALFN_FATT2.isEmpty())
      documents::InitDocumentNumberOf(run.parameters, h, document.ref.number, document.ref.year);
    if (h.DGG == 0) ReplaceDateBy(h, core::GetReferenceDate());
  }
  ApplyUserNumberRule(h);
  const int kind = document.ref.kind;
  if ((kind == 1 || kind == 5) && core::SystemData().CashVatScheme && run.parameters.DocCashVat && h.TpIvaPerCassa == 0)
    h.TpIvaPerCassa = 1;
  const double readWithholding = h.TotaleRitAcc;
  const double readRate = h.PercRitAcc;
  const double readContribution = h.TotaleContrb;
  documents::EnableWithholdingIfNeededOf(run.parameters, h);
  documents::RecalculateDocumentTotalsOf(document, run.parameters);
  if (run.format == kEInvoiceFormat) {
    // The withholding first: finding its base runs the totals, which would undo a contribution kept.
    KeepReadWithholding(document, run.parameters, readWithholding, readRate);
    KeepReadWithheldContribution(h, readContribution);
  }
  CheckImportedTotal(document, fileName);
  if (checked && !CheckSimilarDocument(document, false, fileName)) {
    core::HideWaitMessage();
    return false;
  }
  h.DAA = quint16(run.importYear);
  if (!note.isEmpty() && h.sDati_SdI.isEmpty()) {
    QStringList fields(10, QString());
    fields[7] = note;  // "Riferimento file Sdi"
    fields[8] = QStringLiteral("Scaricata il ") +
                core::GetReferenceDate().toString(QStringLiteral("dd/MM/yyyy"));  // "Consegna"
    h.sDati_SdI = documents::ComposeSdiDataText(fields);
  }
  if (!documents::SaveNewDocumentOf(document, run.parameters)) return false;
  if (!run.archivedXml.isEmpty()) ArchiveImportedEInvoice(document, run.archivedXml, fileName, o);
  if (run.archive->DAT.ControllarePivaOk || run.archive->DAT.ControllareCFisOk)
    documents::WarnClientWithoutTaxIdsOf(kind, h, true);
  documents::FollowNewDocumentSave(document, w.Caption);
  AfterImport(document, o);
  DisposeOfFile(document.ref.kind, fileName, o);
  return true;
}

}  // namespace exchange
