// The electronic-invoice steps of the document summary.
#include "summaries/summary_einvoice_actions.h"

#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/routine_calls.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/signing_wizard.h"
#include "summaries/summary_document_read.h"
#include "summaries/summary_row_actions.h"

namespace summaries {

namespace summary_einvoice_actions_detail {

// Connects the summary's rows with the electronic-invoice services. A row action reads its
// document afresh and hands it on, while preview and export work from the displayed cells alone,
// found by the column titles below, and look for the named files in the year folder. The import
// and download steps pass the rows on whole. AutomaticEInvoiceStepOf only decides which step
// should start by itself; it runs nothing.
const QString kNumber = QStringLiteral("Doc."), kDate = QStringLiteral("Data"), kName = QStringLiteral("Nome"),
              kSeries = QStringLiteral("/B"), kXml = QStringLiteral("File XML"),
              kElectronic = QStringLiteral("Documento Elettronico"),
              kPreserve = QStringLiteral("Documento da Conservare");

QString YearFolder() { return core::WorkingFolders().EInvoiceYearFolder.path(); }

// The found file's path in the folder; empty when it is not there.
QString FoundIn(const QString& folder, const QString& name) {
  if (name.isEmpty() || !core::FileExistsNoCase(folder, name)) return {};
  return core::FindFileNoCase(folder, name);
}

}  // namespace summary_einvoice_actions_detail
using namespace summary_einvoice_actions_detail;

// The title is looked up in row 0 on each call, so the column order is free. An unknown title, an
// empty list or a row past the end gives an empty text.
QString EInvoiceList::cell(int row, const QString& title) const {
  const int column = int(rows.value(0).indexOf(title));
  return column < 0 ? QString() : rows.value(row).value(column);
}

bool RunEInvoiceRowAction(EInvoiceRowAction action, int kind, const SummaryDocumentRef& d) {
  // The row's document is read as a value: the steps sign, send or show the archiving record of
  // it, and the editing session's document is left as it is (it takes the sent mark only when it
  // is the same document).
  if (!RowHasDocument(d)) return false;
  documents::DocumentReadResult read = ReadSeenRowDocumentToChange(kind, d);
  if (!read) return false;
  const documents::Document& document = *read.document;
  switch (action) {
    case EInvoiceRowAction::Sign: einvoice::RunEInvoiceSendWizardOf(document, 1); break;
    case EInvoiceRowAction::Send:
      // The choice follows the row's own kind and series, so two rows of one list can go different
      // ways.
      if (documents::ReadDocumentParametersOf(kind, d.series).DocPostOnPec) {
        // The print-and-post window on the document, to send it by PEC (purpose 4, action 1: shown),
        // on the row's kind, year and series: the editor's document stays as it is.
        core::calls::RunDocumentPrintDialog({.kind = kind,
                                             .number = d.number,
                                             .purpose = core::PrintPurpose::Pec,
                                             .action = core::PrintAction::Show,
                                             .year = d.year,
                                             .series = d.series});
      } else {
        einvoice::SendEInvoiceToExchangeOf(read);
      }
      break;
    case EInvoiceRowAction::Archive:
      if (documents::IsClientDocumentKind(kind))
        einvoice::ShowLifeCycleRecordOf(document.ref, document.head());
      else
        einvoice::ShowPurchaseArchivingRecordOf(document.ref, document.head());
      break;
  }
  // True tells that a step was called; what came of it is not looked at here.
  return true;
}

QString EInvoiceFileOfRow(const EInvoiceList& list, int row, bool clientDocument, bool eInvoiceColumns,
                          const QString& yearFolder) {
  QString name = list.cell(row, kXml).trimmed();
  // A blank "File XML" cell falls back to the column for the document's side: "Documento
  // Elettronico" for clients, "Documento da Conservare" otherwise.
  if (name.isEmpty()) name = list.cell(row, clientDocument ? kElectronic : kPreserve).trimmed();
  if (name.isEmpty()) return {};
  // For the name "IT1_5" the order is "IT1_5.xml", then "IT1_5.xml.p7m", so a plain file wins over
  // a signed one. The bare name is tried last, and only when eInvoiceColumns is false.
  for (const QString& candidate : {name + QStringLiteral(".xml"), name + QStringLiteral(".xml.p7m")})
    if (const QString found = FoundIn(yearFolder, candidate); !found.isEmpty()) return found;
  return eInvoiceColumns ? QString() : FoundIn(yearFolder, name);
}

void PreviewEInvoiceOfRow(const EInvoiceList& list, int row, bool clientDocument, bool eInvoiceColumns) {
  einvoice::ViewInvoiceFile(EInvoiceFileOfRow(list, row, clientDocument, eInvoiceColumns, YearFolder()));
}

QString AccountantFolderName(bool sales, QChar series, const QDate& day) {
  // Day and month are not padded: sales, series A and 5 March 2026 give "FE-Emesse-A-5-3-2026".
  return QStringLiteral("FE-") + (sales ? QStringLiteral("Emesse") : QStringLiteral("Ricevute")) + u'-' + series +
         QStringLiteral("-%1-%2-%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QString AccountantExportHint(const QString& folderName) {
  return QStringLiteral("Consente di creare la cartella (") + folderName +
         QStringLiteral(") per il Commercialista che contiene i file relativi alle FE presenti nel riepilogo");
}

bool ExportListedEInvoices(const EInvoiceList& list, bool accountantMode, bool sales, int kind,
                           const QString& folderName) {
  const QString folder = YearFolder();
  // Six parallel lists: each exported row adds one field to every list, in the order of values
  // below, so equal positions belong to the same document.
  QStringList lists(6);
  QStringList missing;
  int found = 0;
  for (int r = 1; r < list.rows.size(); ++r) {
    const QString number = list.cell(r, kNumber).trimmed();
    if (number.isEmpty()) continue;
    QString file = list.cell(r, kPreserve).trimmed();
    if (file.isEmpty()) file = list.cell(r, kElectronic).trimmed();
    // The cell has to name the file in full, extension included: unlike in the preview, none is
    // added.
    if (file.isEmpty() || FoundIn(folder, file).isEmpty()) {
      missing << number;
      continue;
    }
    const QString date = list.cell(r, kDate).trimmed();
    const QString series = list.cell(r, kSeries).trimmed();
    // Number 12 of series A dated 05/03/2026 gives "2026-A-00012-" before the name filter. The
    // year is simply the last four characters of the date cell, and a number longer than five
    // digits stays whole.
    const QString exportName =
        core::KeepNameChars(date.right(4) + u'-' + series + u'-' + number.rightJustified(5, u'0') + u'-');
    const QString values[6] = {number, date, list.cell(r, kName).trimmed(), series, file, exportName};
    for (int i = 0; i < 6; ++i) lists[i] += core::MakeBarField(values[i]);
    ++found;
  }
  // Missing files are named but do not stop the export of the others.
  if (missing.size() == 1)
    core::ShowWarning(QStringLiteral("Non è stato trovato il file relativo al seguente documento: ") + missing.first());
  else if (missing.size() > 1)
    core::ShowWarning(QStringLiteral("Non sono stati trovati i file relativi ai seguenti documenti: ") +
                      missing.join(QStringLiteral(" - ")));
  // Also reached by a list without numbered rows, where nothing is missing and this is the only
  // warning.
  if (found == 0) {
    core::ShowWarning(QStringLiteral("Non è stato trovato alcun file"));
    return false;
  }
  QString written;
  return einvoice::ExportEInvoicesFromSummary(accountantMode, sales, kind, folderName, lists, written);
}

bool ImportSdiDataOfList(const SummaryScope& scope, const EInvoiceList& list) {
  return einvoice::ImportSdiPortalDataFromSummary(scope.kind, list.rows);
}

bool DownloadSdiDataOfList(const SummaryScope& scope, const EInvoiceList& list) {
  return einvoice::OpenPecReaderFromSummary(scope.kind, scope.year, list.rows);
}

AutomaticEInvoiceStep AutomaticEInvoiceStepOf(SummaryMode mode, int variant, bool listed, bool repeatSearch,
                                              bool downloadShown) {
  // This test comes first, so no mode can start a step on an empty list or a repeated search.
  if (!listed || repeatSearch) return AutomaticEInvoiceStep::None;
  if (mode == SummaryMode::CertifiedMail)
    return downloadShown ? AutomaticEInvoiceStep::DownloadPec : AutomaticEInvoiceStep::None;
  if (mode != SummaryMode::EInvoiceActions) return AutomaticEInvoiceStep::None;
  // Variants 1 and 3 both lead to the export, 2 to the import; any other variant starts nothing.
  if (variant == 1 || variant == 3) return AutomaticEInvoiceStep::Export;
  return variant == 2 ? AutomaticEInvoiceStep::ImportSdi : AutomaticEInvoiceStep::None;
}

}  // namespace summaries
