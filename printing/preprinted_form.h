#pragma once
// A pre-printed form ("modulo"): up to 250 data rows, each printed at up to three places of a
// sheet that already carries its printed form (cheques, postal slips, declarations), with the
// amount in figures and in words in rows 1 and 2; kept as a ".mdl" file of the archives folder
// (Windows-1252, CR LF, one value a line, 5765 lines), 20 named forms per archive group.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"
#include "storage/archive_types.h"

namespace printing {

inline constexpr int kPreprintedFormRows = 250;
inline constexpr int kPreprintedFormLines = 5765;
inline constexpr int kPreprintedFormsPerGroup = 20;

// One print place of a row.
struct RecParModu {
  QString Cart1;   // font name
  int Lung1 = 0;   // box width, mm; 0 or less: not printed
  int Styl12 = 0;  // style bits: 1 bold, 2 italic, 4 underline, 8 strike-out
  int Tipo1 = 0;   // spacing x 10 + alignment (0 left, 1 centred, 2 right)
  int Size1 = 0;   // points
  int Colr1 = 0;   // RGB value, 0 black
  double x1 = 0;   // left edge, mm
  double y1 = 0;   // vertical centre of the text, mm
  bool operator==(const RecParModu&) const = default;
};

struct PreprintedFormRow {
  QString ConstantName;   // "Costante"
  QString ValueTemplate;  // "Valore": a constant or a template with bracketed field names
  std::array<RecParModu, 3> Positions;
  bool operator==(const PreprintedFormRow&) const = default;
};

struct PreprintedFormModel {
  int PageHeight = 288, PageWidth = 200, TopSpace = 0, LeftSpace = 0;
  std::array<PreprintedFormRow, kPreprintedFormRows> FormRows;  // rows 1..250 at 0..249
  int DecimalsStyle = 0;
  QString ImageFile;
  bool ImageOn = false;
  int ImageX1 = 0, ImageX2 = 200, ImageY1 = 0, ImageY2 = 288;
  bool ImageNotPrinted = false;
  bool NoDecimalComma = false;
  int LongTextWidth = 60;

  PreprintedFormRow& row(int n) { return FormRows[std::size_t(n - 1)]; }
  const PreprintedFormRow& row(int n) const { return FormRows[std::size_t(n - 1)]; }
  bool operator==(const PreprintedFormModel&) const = default;
};

// The form open in the window and what its run prints.
struct PreprintedFormState {
  PreprintedFormModel Model;
  std::array<QString, kPreprintedFormRows> PrintValues;  // values of rows 1..250
  std::array<QString, kPreprintedFormRows> RowCaptions;  // "Costante" of the "Stampa" grid
  QString AmountBox;                                     // "Importo"
  int Copies = 1;                                        // "Copie"
  bool ShowDataBoxes = false;                            // "Stampare dimensioni dati"
  storage::PArchivio Archive = nullptr;
  int ChosenForm = 0;  // index 0..19 within the archive group
  QString StoredRow;   // "Copia riga": 26 cells each followed by "|"
  QString& value(int n) { return PrintValues[std::size_t(n - 1)]; }
};
PreprintedFormState& PreprintedForm();

// The file's lines for a model and the model of lines (reset first; false, defaults kept, when
// the header is wrong). Missing lines read as empty; bad numbers read 0 and set numericError.
QStringList PreprintedFormLines(const PreprintedFormModel& model);
bool ReadPreprintedFormLines(const QStringList& lines, PreprintedFormModel& model, bool& numericError);

// The path of a form: its base name with "mdl" in the archives folder; empty for a blank name.
QString PreprintedFormPath(const QString& name);
// Loads the form into PreprintedForm().Model: defaults for a blank name or a missing file;
// "File parametri errato" for a wrong header; bad numbers reported once.
void LoadPreprintedFormFile(const QString& name);
// Writes the model through the checked write; nothing for a blank name; false when not saved.
bool SavePreprintedFormFile(const QString& name);

// The index of the archive group's first form in PreprintedFormNames: articles 0, clients 20,
// contacts 60, any other kind 40.
int PreprintedFormNameBase(storage::PArchivio archive);
// The name of form slot 0..19 of the archive's group (trimmed; empty for an unnamed slot).
QString PreprintedFormName(storage::PArchivio archive, int slot);
void SetPreprintedFormName(storage::PArchivio archive, int slot, const QString& name);

}  // namespace printing
