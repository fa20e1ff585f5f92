#pragma once
// The opening of "Stampa Etichette" for an archive (access, loading, the records to label), the
// layout file an archive uses, the saving of its name in the archive's options, and the window
// configurations ("~18"). The window itself lives in printing/forms and is installed there.
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/document_value.h"
#include "printing/label_print_run.h"
#include "storage/archive_tool_hooks.h"

namespace printing {

struct LabelWindowRequest {
  storage::PArchivio archive = nullptr;
  storage::LabelPrintingOptions options;
  QString fileName;  // the layout to load
  // Document mode: the document whose lines are labelled (the editing session's, made a value
  // at the opening).
  documents::Document document;
};
using LabelWindow = std::function<void(const LabelWindowRequest&)>;
void InstallLabelWindow(LabelWindow window);

// The whole opening; nothing without an archive, with access refused, archives that cannot be
// loaded or a cancelled record choice. The archive's current element is put back afterwards.
void OpenLabelSheetWindow(storage::PArchivio archive, storage::LabelPrintingOptions options);
// The layout the archive names for its records (or document lines), or the first "A"/"C" file.
QString LabelFileOfArchive(storage::PArchivio archive, bool docMode);
bool IsArticlesArchive(storage::PArchivio archive);
// Writes LabelSheet() under the name and records the name in the archive's options; when the
// file cannot be written the options keep their old name (the failure was reported).
bool SaveLabelLayoutOfArchive(storage::PArchivio archive, const QString& name, bool docMode);

// The window's run options kept in a configuration file, one value a line.
struct LabelWindowConfiguration {
  QString fileName;
  bool partlyUsed = false, showDataBoxes = false, showCuts = true, showPage = true, pause = false, alsoInPrint = false,
       closeAfterPrint = true;
  int fieldEntry = 0;
  bool exact = true, byField = false, byQuantity = false, byPackages = false;
  int copies = 1, usedLabels = 0, pauseSheets = 10;
  bool truncate = false, noFormFeed = false;
  int divisor = 0;
  bool divide = false;
  int multiplier = 1;
};
QStringList LabelWindowConfigurationLines(const LabelWindowConfiguration& c);
// False (c unchanged) for an empty or unreadable file; bad numbers reported once.
bool ReadLabelWindowConfiguration(const QString& path, LabelWindowConfiguration& c);

}  // namespace printing
