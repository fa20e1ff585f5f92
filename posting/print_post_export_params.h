#pragma once
// The export parameters of a document kind ("ExpTmSy_" + kind code + ".dat" in the documents
// folder), edited on the two "Dati Esporta" pages of the print-and-post window: the company
// code, the VAT codes, the series' section codes, the account codes of the fourteen causal keys
// and the correspondence of the accounting fields with the header's additional data.
#include <QList>
#include <QString>
#include <QStringList>

namespace documents {
struct DocumentParameters;
}

namespace posting {

// Data rows of the grids (no heading row); each row holds all the grid's columns.
struct ExportParameters {
  QString companyCode = QStringLiteral("00001");  // "Codice Ditta MULTI  (5 car.)"
  QList<QStringList> vatCodes;                    // "IVA", "Export"
  QList<QStringList> seriesCodes;                 // letter, "Bollettario", "Sezionale in Export"
  QList<QStringList> accountCodes;                // key, "Descrizione", "Causale", "Conto in Export"
  QList<QStringList> datevFields;                 // "Nome Campo Exp.", "Num.", "Dato Aggiuntivo"
  int kind = 0;                                   // the kind they were loaded for
  QStringList questions;                          // its parameters' additional-data questions 1..33
};
ExportParameters& ExportParams();

inline constexpr int kExportGridRows = 100;

// The file of a kind given.
QString ExportParametersFileNameOf(int kind);
// Grids sized and cleared, fixed columns filled, then the kind's file read when it exists; the
// series columns and the accounting field names filled again after it. Bad numbers are
// reported once with the file name. Of a kind given with its parameters.
void LoadExportParametersOf(int kind, const documents::DocumentParameters& parameters);
// Writes the file of the kind loaded and says "I parametri "Export" sono stati salvati"; a file
// that cannot be written is reported and the old one stays. True when written.
bool SaveExportParameters();
// The '|' lists the accounting writers read, from the grids.
void BuildExportParameterTexts();
// The accounting field names into column 0 of rows 1 to 5 (the rest emptied) and each row's
// additional-data question into column 2; a number outside 1..33 clears its row's columns 1, 2.
void RefreshDatevFieldTexts();
// Enter in a cell of the accounting fields grid: "+" below the first row copies the cell above,
// otherwise column 1 is normalised as an integer.
void EditDatevCell(int row, int column, const QString& typed);

}  // namespace posting
