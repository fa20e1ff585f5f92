#pragma once
// The state of one import run and the steps the import's units share.
#include <QString>

#include "core/custom_parameters_state.h"
#include "core/number_format_state.h"
#include "core/state.h"
#include "exchange/document_import.h"
#include "masters/master_records.h"
#include "storage/archive_types.h"

namespace exchange {

struct ImportRunState {
  storage::PArchivio archive = nullptr;  // clients for sales kinds, suppliers otherwise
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

// The year must be the import year (asked, or refused with the reason told when duplicates are
// excluded).
bool CheckImportYear();
// Saved documents of the kind and year like this one, by file name or by header.
bool CheckSimilarDocument(bool byFile, const QString& fileName);
// The decoded invoice copied into the e-invoice folder and recorded in the document side's life cycle.
void ArchiveImportedEInvoice(const QString& xmlFile, const QString& fileName, const ImportOptions& options);
// With "Numero utente nel Codice Cliente 3" the inserting user's number becomes CodCli3.
void ApplyUserNumberRule();

}  // namespace exchange
