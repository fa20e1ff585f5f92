#pragma once
// The label layout: a sheet of labels (usable page, columns, rows, pitches and per-column and
// per-row corrections) and what each label carries. One layout is held in memory for the run
// (`LabelSheet()`) and kept as a ".etc" file of the archives folder, one value a line
// (Windows-1252, CR LF), in a fixed line order of 8374 lines.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"

namespace printing {

// One print item of a label: its text box and font, and its own Code 128 barcode.
struct RecParEtc2 {
  QString Cart1;       // font name
  int Lung1 = 0;       // box width, mm; below 1 no text
  int Styl1 = 0;       // 1 bold, 2 italic, 4 underline, 8 strike-out
  int Size1 = 0;       // points
  int Colr1 = 0;       // RGB; negative prints black
  double x1 = 0;       // left edge of the box, mm
  double y1 = 0;       // vertical centre of the text, mm; below 1 no text
  int Alln1 = 0;       // modulo 100: 1 left, 2 centred, 3 right, else the sheet's alignment
  double xCodBar = 0;  // barcode left, mm
  double yCodBar = 0;  // barcode top, mm
  double hCodBar = 0;  // bar height, mm; 0 or less no barcode
  double sCodBar = 0;  // module, mm; 0.01 or less the sheet's module
  bool DisCodBarOk = false;
  bool DisParamOk = false;
  QString Prefisso;
  QString Suffisso;
};

struct LabelImageSlot {
  int FromX = 0, ToX = 0, FromY = 0, ToY = 0;  // mm; ToY below 1: height from the proportions
  QString FileName;
  bool Insert = false;
};

inline constexpr int kLabelFieldItems = 240;
inline constexpr int kLabelOtherItems = 90;
inline constexpr int kLabelMargins = 30;
inline constexpr int kLabelImages = 4;
inline constexpr int kLabelFileLines = 8374;
inline constexpr char kLabelFileHeader[] = "File etichette per Pelmar win";

// Arrays are indexed from 1 (entry 0 unused).
struct LabelSheetModel {
  double PageHeight = 288, PageWidth = 200, TopSpace = 0, LeftSpace = 0;
  int Columns = 3, Rows = 8;
  double PitchX = 70, PitchY = 37;
  std::array<double, 5> ReservedReals{0, 4, 3, 4, 3};
  int CopiesMode = 0, CopiesExact = 1, CopiesField = 0;
  bool BarcodeOn = false, BarcodeFromValue = false;
  int BarcodeField = 0;
  QString BarcodeValue;
  int BarcodeLeft = 3, BarcodeTop = 3, BarcodeHeight = 12;
  double ModuleWidth = 0.3;
  int ModuleReduction = 0;
  bool BarcodeDigits = true;
  int BarcodeMaxLength = 0;
  int TextAlignment = 0;  // 0 left, 1 centred, 2 right
  std::array<int, kLabelMargins + 1> ColumnMargins{};
  std::array<int, kLabelMargins + 1> RowMargins{};
  std::array<LabelImageSlot, kLabelImages + 1> LabelImages{};
  bool PhotoOn = false;
  int PhotoFromX = 0, PhotoToX = 0, PhotoFromY = 0, PhotoToY = 0;
  bool StretchImages = false;
  std::array<RecParEtc2, kLabelFieldItems + 1> FieldItems{};
  std::array<RecParEtc2, kLabelOtherItems + 1> ConstantItems{};
  std::array<QString, kLabelOtherItems + 1> ConstantTexts{};
  std::array<RecParEtc2, kLabelOtherItems + 1> HeaderItems{};
  std::array<RecParEtc2, kLabelOtherItems + 1> LineItems{};
  bool HeaderNamesOn = true, LineNamesOn = true;
  double PrintFactor = 0;
  bool NoFormFeed = false;
  int SizeMultiplier = 1, SizeLength = 0;
  // Derived by UpdateTextAlignmentCode: the alignment the drawing uses (0 left, 1 centred, 2 right).
  int AlignmentCode = 0;
};
LabelSheetModel& LabelSheet();

void ResetLabelParameters();
void UpdateTextAlignmentCode();

// The file's lines for a model, and a model from lines (missing lines read as empty ones).
QStringList LabelParameterLines(const LabelSheetModel& model);
struct LabelLinesRead {
  bool headerKnown = false;
  bool countsInRange = true;  // columns and rows within what the sheet can hold (0 to 30)
  bool numericError = false;
  QString lastBadText;
};
LabelLinesRead ReadLabelParameterLines(const QStringList& lines, LabelSheetModel& model);

// The path of a layout: only the base name of `name` counts.
QString LabelParameterPath(const QString& name);
// Reads the layout into LabelSheet(); the defaults stay on a blank name, a missing file ("File
// parametri ... non trovato") or a wrong first line ("File parametri errato").
void LoadLabelParameterFile(const QString& name);
// Writes LabelSheet() whole through the checked write; false (after a message naming the file)
// when it could not be written, the old file left as it was.
bool SaveLabelParameterFile(const QString& name);
// The first "A*.etc" (articles) or "C*.etc" file of the archives folder, by base name.
QString FindDefaultLabelFile(bool articles);

// The label origin, mm from the top-left corner of the usable page, of position n (1-based,
// along the rows; wraps after Columns x Rows). Sets Columns to 1 when it is below 1.
struct LabelOrigin {
  double x = 0, y = 0;
};
LabelOrigin LabelPosition(LabelSheetModel& model, int n);

// The pitch filled in when it is 0 (page / count), and the calculate buttons' pitch
// ((page - 2 x space) / count, 0 when count is 0).
void FillMissingPitches(LabelSheetModel& model);
double CalculatedPitch(double page, double space, int count);

}  // namespace printing
