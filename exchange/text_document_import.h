#pragma once
// The document import from delimited or fixed-width text: the parameters of a ".pid" file
// (which records are headers and which details, where the progressive linking a document's
// records lies, the two field layouts), the import of one file into a document, and
// the split of a file of several documents into part files, one per progressive.
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/text_layouts.h"
#include "storage/archive_types.h"

namespace documents {
struct Document;
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace exchange {

struct DocumentImportParameters {
  QString dataFile;  // Edit1_NfImp
  TextLayoutOptions options;
  int typePosition = 1, typeLength = 2;                 // SpinEdit_PosTpRec, SpinEdit_LungTpRec
  int progressivePosition = 2, progressiveLength = 10;  // SpinEdit_PosProg, SpinEdit_LungProg
  QString headerType = QStringLiteral("01"), detailType = QStringLiteral("02");
  bool preview = true;           // "Anteprima file txt"
  bool numericCleaning = false;  // "Ripulisci i campi numerici "
  FieldLayout header, detail;    // StringGrid1_T (300 fields), StringGrid1_D (120 fields)
  QString parameterFile;         // Edit2_NfPar
  // The document kind and series the parameters are of: their file's default name, and their
  // labels naming the answer and expense fields.
  int kind = 1, series = 0;
};

// The parameters that read back a file of ExportDocumentCsv (button Button_Default); the field
// names refreshed.
void SetDefaultDocumentLayout(DocumentImportParameters& p);
// The field names of both layouts from the captions of the current document kind.
void NameDocumentLayoutFields(DocumentImportParameters& p);
// The default parameters with the kind's parameter file name.
DocumentImportParameters NewDocumentImportParameters();

// The ".pid" file of the parameter file name, in the archives folder unless qualified.
QString DocumentImportParameterPath(const QString& parameterFile);
QStringList DocumentImportParameterLines(const DocumentImportParameters& p);
void ReadDocumentImportParameterLines(DocumentImportParameters& p, const QStringList& lines);
// False (told and logged) when the file could not be written.
bool SaveDocumentImportParameters(const DocumentImportParameters& p);
// False when the file could not be read (the parameters unchanged).
bool LoadDocumentImportParameters(DocumentImportParameters& p);

// The party of the header given looked up by VAT number, fiscal code, then name; true ("new")
// when none matched or a match by name differs in VAT number, fiscal code or name.
bool FindDocumentPartyOf(documents::Rec_TestFatt2v& h, storage::PArchivio archive);

// The data file read into the document given (header and lines emptied first; its place and
// key stay), a question the layout leaves blank by the kind's parameters given; false when it
// could not be opened ("Nell'apertura del file "). newParty as FindDocumentPartyOf says.
bool ReadDocumentTextInto(documents::Document& document, const documents::DocumentParameters& parameters,
                          const DocumentImportParameters& p, storage::PArchivio archive, bool& newParty);
// "DocCsv_" + n + ".tmp" in the temporary folder.
QString DocumentPartFileName(int n);
// The file's documents, by progressive, into part files 1..k in the order their first record
// appears; 0 when the file is missing or no progressive is defined.
int SplitDocumentText(const DocumentImportParameters& p, const QString& fileName);

// What OpenDocumentTextImport does with the text file and its parameters.
enum class TextImportStep {
  Parameters,  // shows the parameters window (the service ShowCsvImportParameters)
  Split,       // splits it into part files: their number
};
// By the ".pid" parameters of the kind's series; 0 when the user may not use the documents module.
int OpenDocumentTextImport(TextImportStep step, int kind, int series, const QString& fileName);
// The file read into the document given by the ".pid" parameters of its kind and series; false
// also when the user may not use the documents module.
bool ReadDocumentTextFileInto(documents::Document& document, const documents::DocumentParameters& parameters,
                              storage::PArchivio archive, bool& newParty, const QString& fileName);
// The file split by the parameters of the kind's series: the parts' number.
int SplitDocumentImportFile(int kind, int series, const QString& fileName);

// The parameters window (TFormImpDcsv), installed by its form; edits the parameters in place.
std::function<void(DocumentImportParameters&)>& DocumentTextImportWindow();

}  // namespace exchange
