#pragma once
// The state of one import run and the steps the import's units share.
#include <QString>

#include "core/custom_parameters_state.h"
#include "core/number_format_state.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_value.h"
#include "exchange/document_import.h"
#include "masters/master_records.h"
#include "storage/archive_types.h"

namespace exchange {

struct ImportRunState {
  int kind = 0;                              // the kind the documents are imported into
  int series = 0;                            // and its book (index 0..11)
  documents::DocumentParameters parameters;  // the kind's, read for the run
  storage::PArchivio archive = nullptr;      // clients for sales kinds, suppliers otherwise
  bool salesSide = false;
  int format = kEInvoiceFormat;
  double tolerance = 0.99;   // "Max Abbuono", 0.99 when zero
  double importedTotal = 0;  // ImportoTotaleDocumento of the file being imported
  int importYear = 0;
  bool similarArmed = false;  // the similar-document question may still be asked for this file
  bool keepFile = false;      // the file stays where it is whatever the file option says
  int summaryCount = 0;       // the e-invoice's VAT summaries
  double summaryTotal = 0;    // their taxable amounts and tax, for a file without a total
  QString archivedXml;        // the decoded e-invoice to archive once its document is saved
};

namespace document_import {
ImportRunState& Run();

// The editing session put on the files of a document for the length of a call that works on the
// session's kind, year and book (the editor opening the saved document, the text import's
// parameters window); its kind, year, book and number
// come back after it.
template <typename Call>
void WithSessionOn(const documents::DocumentRef& files, Call call) {
  documents::RecParamDocAus context;
  documents::SaveDocumentContext(context);
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = files.kind;
  d.CurrentDocYear = files.year;
  documents::SetCurrentSeriesIndex(files.series);
  d.CurrentDocNumber = files.number;
  call();
  documents::RestoreDocumentContext(context);
}

// The switches a run changes, put back on every way out.
class RunSwitches {
 public:
  RunSwitches()
      : thousands_(core::NumberFormatGlobals().ThousandsSeparatorMode),
        fileDialogs_(core::Customisation().FileDialogsEnabled),
        succession_(masters::MasterRecords().InsertInSuccession) {}
  ~RunSwitches() {
    core::NumberFormatGlobals().ThousandsSeparatorMode = thousands_;
    core::Customisation().FileDialogsEnabled = fileDialogs_;
    masters::MasterRecords().InsertInSuccession = succession_;
  }
  RunSwitches(const RunSwitches&) = delete;
  RunSwitches& operator=(const RunSwitches&) = delete;

 private:
  int thousands_;
  bool fileDialogs_;
  bool succession_;
};

}  // namespace document_import

// One file read by the format's reader into a document of the kind of its ref, by the kind's
// parameters (its header and lines replaced); false when nothing was read.
bool ImportDocumentFileInto(documents::Document& document, const documents::DocumentParameters& parameters,
                            storage::PArchivio archive, bool& newParty, const QString& fileName, int format);
// The year of the document read must be the import year (asked, or refused with the reason
// told when duplicates are excluded).
bool CheckImportYear(const documents::Document& document);
// Saved documents of the document's files like this one, by file name or by header.
bool CheckSimilarDocument(const documents::Document& document, bool byFile, const QString& fileName);
// The decoded invoice copied into the e-invoice folder and recorded in the saved document's life cycle.
void ArchiveImportedEInvoice(const documents::Document& document, const QString& xmlFile, const QString& fileName,
                             const ImportOptions& options);
// With "Numero utente nel Codice Cliente 3" the inserting user's number becomes CodCli3.
void ApplyUserNumberRule(documents::Rec_TestFatt2v& h);

}  // namespace exchange
