#pragma once
// The conversion of data written by earlier versions: document files, warehouse journals,
// customer price lists and bills of materials rewritten beside the old files in today's
// layouts, with the rewrite question, the log "LogTrasf-" and, when asked, the old files deleted
// once their new files were written whole.
#include <QString>
#include <functional>

#include "core/binary_record.h"
#include "documents/document_value.h"

namespace exchange {

// The state of one conversion run.
struct ConversionRun {
  bool AskBeforeRewrite = true;  // off after "Tutti"
  bool DeleteOldFiles = false;
  bool ConversionCancelled = false;  // after "Annulla": every later step does nothing
  int LongestDocumentText = 0;
  bool QuestionsNewLayout = true;  // the document parameter of the header questions' layout
  QString logFile;
  int notConverted = 0;  // files that could not be read or written whole
  // The e-invoice data of an old ".ddx" file; false when there were none.
  std::function<bool(const QString& ddxPath, QString& data)> readEInvoiceData;

  void log(const QString& line) const;
};

// The log in the archives folder: "LogTrasf-" + date and time + ".dat", started afresh.
void StartConversionLog(ConversionRun& run);
// The closing lines of the log.
void FinishConversionLog(const ConversionRun& run);

// The rewrite question for an existing new file: true to write it. "No" skips the file,
// "Tutti" stops asking, "Annulla" cancels the run.
bool AllowRewrite(ConversionRun& run, const QString& newPath, const QString& itemName);

// What happened to one old file.
enum class FileStep { Missing, Skipped, Failed, Converted };
using RecordConverter = std::function<QByteArray(const core::BinaryRecord& old)>;
// Every record of the old file rewritten into the new file, written whole; the old file is
// deleted afterwards with DeleteOldFiles, and only when the new file was written whole. A
// file that cannot be read or written is logged and counted, and the old one stays.
enum class RewriteQuestion { Ask, DontAsk };
FileStep ConvertRecordFile(ConversionRun& run, const QString& oldPath, int oldRecordSize, const QString& newPath,
                           const RecordConverter& convert, const QString& itemName, const QString& waitText,
                           RewriteQuestion question = RewriteQuestion::Ask);
// The old file copied unchanged to its new name (deleted after a whole copy with DeleteOldFiles).
FileStep CopyOldFile(ConversionRun& run, const QString& oldPath, const QString& newPath);

// The document files of one kind, year and series from old names and layouts.
struct OldDocumentLayout {
  documents::DocumentRef files;  // the kind, year and series the new files are named for
  QString oldBase;               // old name without extension, in the documents folder
  QString itemName;
  int keySize = 0, headerSize = 0, lineSize = 0;
  RecordConverter key, header, line;
};
void ConvertDocumentFiles(ConversionRun& run, const OldDocumentLayout& layout);

// "Converti Dati Versione Precedente" and the run after a restore: journals, price lists, bills
// of materials, then the documents of every year from the working year down to 1994.
void RunConversion(bool deleteOldFiles);
void RunConversion(ConversionRun& run);
// The oldest journals "PnotaMag." + yy into "PnotaMag.a" + yy, for every year without one.
void ConvertOldestWarehouseJournals();
// The oldest bills of materials "Dbase" + n into "DbaseN" + n when neither new file exists;
// true when converted. Old files kept, no question, no log.
bool ConvertOldBillsOfMaterials();

// Pieces of the run, for the restore and the tests.
void ConvertWarehouseJournals(ConversionRun& run, int year);
void ConvertPriceLists(ConversionRun& run);
void ConvertBillsOfMaterials(ConversionRun& run);
void ConvertOldDocuments(ConversionRun& run, int kind, int year, int series);

// The old two-letter code of a document kind (1 "FT" .. 7 "OF").
QString OldDocumentCode(int kind);

}  // namespace exchange
