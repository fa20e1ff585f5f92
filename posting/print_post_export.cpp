// The export run: the selection in ascending order through the chosen format's writer.
#include "posting/print_post_export.h"

#include "core/messages.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_texts_output_names.h"
#include "exchange/exchange_services.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_export_params.h"
#include "storage/archive_types.h"

namespace posting {

const QStringList& ExportFormatLabels() {
  static const QStringList labels = {QStringLiteral("Quandor"),
                                     QStringLiteral("xml (Danea)"),
                                     QStringLiteral("txt (TeamSystem)"),
                                     QStringLiteral("csv"),
                                     QStringLiteral("EDI-Invoic (Fat)"),
                                     QStringLiteral("EDI-Desadv (DdT)"),
                                     QStringLiteral("EDI-Orders (Ordini)"),
                                     QStringLiteral("txt (Datev)")};
  return labels;
}

namespace {

QString InExchangeFolder(const QString& name) { return core::WorkingFolders().ExchangeFolder.file(name); }

// One run's files and counts, shared by the documents of the run.
struct ExportRun {
  storage::PArchivio archive = nullptr;
  bool several = false;
  int first = 0, last = 0;
  int written = 0;    // documents handed to a writer
  QString rangeFile;  // the range's file name, built at the first document
  exchange::AccountingRowsRun rows;
};

// Named after the run's documents (its first), whatever document the editor shows.
QString RangeName(const ExportRun& run, const documents::Document& first) {
  const PrintPostState& s = PrintPost();
  const int period = s.PeriodOrListSelected && s.selection.periodShown ? s.selection.period : 0;
  return documents::BuildPeriodOutputFileNameOf(first, QString::number(run.first), QString::number(run.last), period);
}

// One more document of the run; true for the run's first.
bool CountDocument(ExportRun& run, const documents::Document& document) {
  const bool firstOfRun = run.written == 0;
  if (run.several && firstOfRun) run.rangeFile = RangeName(run, document);
  ++run.written;
  return firstOfRun;
}

// The document read for the run through the format's writer; false asks to stop the run.
bool ExportDocumentValue(const ExportRequest& request, ExportRun& run, const documents::Document& document) {
  const QString base = documents::BuildDocumentOutputFileNameOf(document, 0, PrintPostParameters());
  const bool firstOfRun = CountDocument(run, document);
  switch (request.format) {
    case kExportXml:
      if (!run.several)
        exchange::ExportDocumentXml(document, PrintPostParameters(), run.archive,
                                    InExchangeFolder(base + QStringLiteral(".xml")),
                                    exchange::XmlExportPart::WholeFile);
      else
        exchange::ExportDocumentXml(
            document, PrintPostParameters(), run.archive, InExchangeFolder(run.rangeFile + QStringLiteral(".xml")),
            firstOfRun ? exchange::XmlExportPart::StartFile : exchange::XmlExportPart::AppendDocument);
      return true;
    case kExportTraf2000:
      exchange::ExportTraf2000(document, PrintPostParameters(), run.archive,
                               InExchangeFolder(QStringLiteral("TRAF2000.txt")), run.several && !firstOfRun);
      return true;
    case kExportDatev: {
      const QString name = (run.several ? run.rangeFile : base) + QStringLiteral(".txt");
      exchange::ExportAccountingRows(document, PrintPostParameters(), run.archive, InExchangeFolder(name),
                                     InExchangeFolder(QStringLiteral("Anagraf_") + name), run.written, run.written > 1,
                                     run.rows);
      return true;
    }
    case kExportCsv:
      // No folder of its own for CSV files: they go where the other exports go.
      exchange::WriteCsvDocument(document, InExchangeFolder(base + QStringLiteral(".csv")));
      return true;
    case kExportEdiInvoic:
    case kExportEdiDesadv:
    case kExportEdiOrders:
      return exchange::ExportEdiDocument(document, PrintPostParameters(), !request.showEdiInfo,
                                         request.format - kExportEdiInvoic);
    default:
      exchange::WriteOwnExportDocument(
          document, run.archive,
          InExchangeFolder(base + QLatin1Char('.') + documents::GetDocumentExportExtension(document.ref.kind)));
      return true;
  }
}

// The selection's document `number` read and exported, when it passes the filters; false asks to
// stop the run. A number with no document is passed by; a document that cannot be read is left
// out with the read's message.
bool ExportSelectedDocument(const ExportRequest& request, ExportRun& run, documents::DocumentFilesReader& reader,
                            int number) {
  const documents::DocumentReadResult read = reader.read(number);
  if (!read) {
    if (!read.missing) core::ShowError(read.failure);
    return true;
  }
  const documents::Rec_TestFatt2v& h = read.document->head();
  if (h.NOMECLIFATT < 0 || !PassesPeriodOf(h) || !documents::MayAccessDocument(h)) return true;
  return ExportDocumentValue(request, run, *read.document);
}

}  // namespace

QString ExportDocuments(const ExportRequest& request) {
  ExportRun run;
  if (GetSelectedNumberRange(run.first, run.last)) return {};
  run.several = run.first < run.last;
  const PrintPostScope scope = PrintPost().scope;
  run.archive = documents::IsClientDocumentKind(scope.kind) ? storage::ClientsArchive() : storage::SuppliersArchive();
  if (request.format == kExportTraf2000 || request.format == kExportDatev) {
    LoadExportParametersOf(scope.kind, PrintPostParameters());
    BuildExportParameterTexts();
  }
  exchange::ResetExportedNumbers();
  // The documents are read from the run's files, opened at the first read.
  documents::DocumentFilesReader reader(scope.kind, scope.year, scope.series, PrintPostParameters());
  bool stopped = false;
  for (int number = run.first; number <= run.last && !stopped; ++number)
    if (PassesNumberList(number)) stopped = !ExportSelectedDocument(request, run, reader, number);
  if (run.several && request.format == kExportXml && run.written > 0)
    // The closing tags alone: no document goes into them.
    exchange::ExportDocumentXml(documents::Document{}, PrintPostParameters(), run.archive,
                                InExchangeFolder(run.rangeFile + QStringLiteral(".xml")),
                                exchange::XmlExportPart::CloseFile);
  if (stopped || exchange::ExportedNumbersText().isEmpty()) return {};
  exchange::CloseExportedNumbers();
  const QString list = exchange::ExportedNumbersText();
  if (run.several)
    core::ShowMessageText(QStringLiteral("I documenti \"") + list + QStringLiteral("\" sono stati esportati"));
  else
    core::ShowMessageText(QStringLiteral("Il documento ") + list + QStringLiteral(" è stato esportato"));
  return list;
}

}  // namespace posting
