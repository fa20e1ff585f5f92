#pragma once
// The article import and price update from a fixed-width text file (a supplier's price list):
// new articles not yet in the archive, or the fields of chosen articles overwritten with the
// texts read (no number conversion). Articles are recognised by code, supplier code (with its
// alternates) or barcode; a new article's code can be a prefix followed by the key read.
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/text_layouts.h"
#include "storage/archive_types.h"

namespace exchange {

// " Controlla gli articoli utilizzando ... ".
inline constexpr int kByArticleCode = 0, kBySupplierCode = 1, kByBarcode = 2;

struct ArticleImportParameters {
  bool import = true;
  QString dataFile;                                        // Edit1
  QString prefix;                                          // Edit2
  int checkBy = kBySupplierCode;                           // RadioGroup2
  bool prefixOn = true;                                    // CheckBox1
  bool confirmEach = false;                                // CheckBox2
  bool skipFirst = true;                                   // CheckBox3
  int skipLines = 1;                                       // SpinEdit1
  QString parameterFile = QStringLiteral("ParamImporta");  // Edit4
  FieldLayout layout;                                      // StringGrid1: one row per field of the archive
};

// The grid of the archive's fields with empty positions, lengths and flags.
FieldLayout ArticleFieldLayout(storage::PArchivio archive, bool import);

// The ".ida" file, always in the system-data folder.
QString ArticleImportParameterPath(const QString& parameterFile);
QStringList ArticleImportParameterLines(const ArticleImportParameters& p);
void ReadArticleImportParameterLines(ArticleImportParameters& p, const QStringList& lines);
// False (told "Nel salvataggio dei parametri d'importazione (" + path + ")" and logged) when not written.
bool SaveArticleImportParameters(const ArticleImportParameters& p);
// A missing file leaves the parameters as they are.
bool LoadArticleImportParameters(ArticleImportParameters& p);

struct ArticleImportResult {
  int linesWithKey = 0;  // "Letta riga N. "
  int added = 0;
  int updated = 0;
  bool stopped = false;
};
// Told of each line with a key before it is handled (its confirmation asked): the line and the
// count of such lines.
using ArticleLineWatch = std::function<void(const QString& line, int count)>;
// One run over the data file; an unreadable file gets "Nell'apertura del file " + name.
ArticleImportResult RunArticleImport(storage::PArchivio archive, const ArticleImportParameters& p,
                                     const ArticleLineWatch& watch = {});

}  // namespace exchange

namespace exchange {

// The window TFormImportaDati on the parameters of a run; installed by its form.
struct ArticleImportWindowRequest {
  storage::PArchivio archive = nullptr;
  ArticleImportParameters& parameters;
};
std::function<void(ArticleImportWindowRequest&)>& ArticleImportWindow();
// "Importa Articoli" (import) and "Aggiorna prezzi": access, archive loaded or articles chosen,
// the remembered .ida loaded, the window, the name remembered.
void OpenArticleImport(storage::PArchivio archive, bool import);

}  // namespace exchange
