#pragma once
// "Esporta" of the print-and-post window: the selected documents handed, in ascending order, to
// the writer of one of eight formats, with the file names and folders of each format.
#include <QString>
#include <QStringList>

namespace posting {

// The labels of " Esportare nel formato ", in this order; the index is the format code.
const QStringList& ExportFormatLabels();
enum ExportFormat {
  kExportOwn = 0,
  kExportXml = 1,
  kExportTraf2000 = 2,
  kExportCsv = 3,
  kExportEdiInvoic = 4,
  kExportEdiDesadv = 5,
  kExportEdiOrders = 6,
  kExportDatev = 7
};

struct ExportRequest {
  int format = kExportOwn;
  bool showEdiInfo = true;  // "Visualizzare le informazioni relative all'esportazione"
};
// Runs the export of the selection; the exported-numbers text, empty when nothing went out.
QString ExportDocuments(const ExportRequest& request);

}  // namespace posting
