// The label layout in memory, its ".etc" file and the geometry of a sheet. One walk over the
// file's lines serves both the reading and the writing, so the two can never disagree.
#include "printing/label_parameters.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace printing {

// Keeps the current label layout, moves it to and from its ".etc" file and works out where each
// label lies on the sheet. Walk fixes the order of the file's values and is run with a Writer or a
// Reader. Loading resets the shared layout, reads into a separate one and takes that over only if
// its header and grid counts pass, then folds the margins and derives the alignment code.
// LabelPosition works with the spaces, margins and pitches that result.
LabelSheetModel& LabelSheet() { return core::StateOf<LabelSheetModel>(); }

void UpdateTextAlignmentCode() {
  LabelSheetModel& m = LabelSheet();
  // Values outside 0 to 2 are brought to the nearer end, so 5 becomes 2. TextAlignment keeps its
  // own value, and that is the one written to the file.
  m.AlignmentCode = std::clamp(m.TextAlignment, 0, 2);
}

void ResetLabelParameters() {
  LabelSheet() = LabelSheetModel{};
  UpdateTextAlignmentCode();
}

namespace label_file {

// The lines of the file in order; V reads or writes each value in its kind.
template <class V>
void MainBlock(V& v, RecParEtc2& i) {
  // The file is read by position, not by name: changing the order here, or in the other blocks,
  // would put the values of existing files into the wrong fields.
  v.integer(i.Lung1);
  v.text(i.Cart1);
  v.integer(i.Styl1);
  v.integer(i.Size1);
  v.integer(i.Colr1);
  v.real(i.x1);
  v.real(i.xCodBar);
  v.real(i.y1);
  v.real(i.yCodBar);
}
template <class V>
void ExtraBlock(V& v, RecParEtc2& i) {
  v.integer(i.Alln1);
  v.real(i.hCodBar);
  v.real(i.sCodBar);
  v.boolean(i.DisCodBarOk);
  v.boolean(i.DisParamOk);
}
template <class V>
void AffixBlock(V& v, RecParEtc2& i) {
  v.text(i.Prefisso);
  v.text(i.Suffisso);
}

template <class V>
void Walk(V& v, LabelSheetModel& m) {
  for (double* r : {&m.PageHeight, &m.PageWidth, &m.TopSpace, &m.LeftSpace}) v.real(*r);
  v.integer(m.Columns);
  v.integer(m.Rows);
  v.real(m.PitchX);
  v.real(m.PitchY);
  // These arrays are used from 1, and element 0 is neither read nor written.
  for (int n = 1; n <= 4; ++n) v.real(m.ReservedReals[n]);
  v.integer(m.CopiesExact);
  v.integer(m.CopiesField);
  v.integer(m.BarcodeField);
  v.boolean(m.BarcodeOn);
  v.boolean(m.BarcodeFromValue);
  v.integer(m.CopiesMode);
  v.text(m.BarcodeValue);
  v.integer(m.BarcodeLeft);
  v.integer(m.BarcodeTop);
  v.integer(m.BarcodeHeight);
  v.real(m.ModuleWidth);
  v.integer(m.ModuleReduction);
  for (int n = 1; n <= kLabelOtherItems; ++n) {
    MainBlock(v, m.FieldItems[n]);
    MainBlock(v, m.ConstantItems[n]);
    v.text(m.ConstantTexts[n]);
  }
  for (int n = 1; n <= kLabelImages; ++n) {
    LabelImageSlot& s = m.LabelImages[n];
    for (int* i : {&s.FromX, &s.ToX, &s.FromY, &s.ToY}) v.integer(*i);
    v.text(s.FileName);
    v.boolean(s.Insert);
  }
  v.inverted(m.BarcodeDigits);
  v.integer(m.TextAlignment);
  for (int n = 1; n <= kLabelMargins; ++n) {
    v.integer(m.ColumnMargins[n]);
    v.integer(m.RowMargins[n]);
  }
  for (int n = 1; n <= kLabelOtherItems; ++n) {
    MainBlock(v, m.HeaderItems[n]);
    MainBlock(v, m.LineItems[n]);
  }
  v.boolean(m.HeaderNamesOn);
  v.boolean(m.LineNamesOn);
  v.boolean(m.PhotoOn);
  for (int* i : {&m.PhotoFromX, &m.PhotoToX, &m.PhotoFromY, &m.PhotoToY}) v.integer(*i);
  // The field items above kLabelOtherItems come here, apart from the first ones, and the extra and
  // affix blocks have passes of their own. Gathering an item's blocks in one place would change
  // the file's order.
  for (int n = kLabelOtherItems + 1; n <= kLabelFieldItems; ++n) MainBlock(v, m.FieldItems[n]);
  v.boolean(m.StretchImages);
  for (int n = 1; n <= kLabelOtherItems; ++n) {
    ExtraBlock(v, m.FieldItems[n]);
    ExtraBlock(v, m.ConstantItems[n]);
  }
  for (int n = kLabelOtherItems + 1; n <= kLabelFieldItems; ++n) ExtraBlock(v, m.FieldItems[n]);
  for (int n = 1; n <= kLabelOtherItems; ++n) {
    ExtraBlock(v, m.HeaderItems[n]);
    ExtraBlock(v, m.LineItems[n]);
  }
  v.integer(m.BarcodeMaxLength);
  for (int n = 1; n <= kLabelOtherItems; ++n) AffixBlock(v, m.ConstantItems[n]);
  for (int n = 1; n <= kLabelFieldItems; ++n) AffixBlock(v, m.FieldItems[n]);
  for (int n = 1; n <= kLabelOtherItems; ++n) {
    AffixBlock(v, m.HeaderItems[n]);
    AffixBlock(v, m.LineItems[n]);
  }
  // A further value belongs after the last one: existing files keep their positions, and the
  // missing line is read as blank thanks to the padding in ReadLabelParameterLines.
  v.real(m.PrintFactor);
  v.boolean(m.NoFormFeed);
  v.integer(m.SizeMultiplier);
  v.integer(m.SizeLength);
}

// The parameters are not const because Walk is shared with Reader, which has to assign to them.
struct Writer {
  core::SettingsWriter w;
  void real(double& x) { w.WriteParameterReal(x); }
  void integer(int& x) { w.WriteParameterInteger(x); }
  void boolean(bool& x) { w.WriteParameterBoolean(x); }
  void inverted(bool& x) { w.WriteParameterInverted(x); }
  void text(QString& x) { w.WriteParameterText(x); }
};

struct Reader {
  // Only a reference is held, so the SettingsReader must outlive this visitor.
  core::SettingsReader& r;
  void real(double& x) { r.ReadParameterReal(x); }
  void integer(int& x) { r.ReadParameterInteger(x); }
  void boolean(bool& x) { r.ReadParameterBoolean(x); }
  void inverted(bool& x) { r.ReadParameterInverted(x); }
  void text(QString& x) { r.ReadParameterText(x); }
};

// One-label sheets keep the first margins in the spaces.
void FoldSingleLabelMargins(LabelSheetModel& m) {
  if (m.Columns != 1 || m.Rows != 1) return;
  // LabelPosition adds no margin for the first column or row, so on a one-label sheet these would
  // have no effect unless moved into the spaces. A left space of 5 and a margin of 2 become 7 and
  // 0; the zero keeps a later load of the saved layout from adding the margin again.
  m.LeftSpace += m.ColumnMargins[1];
  m.TopSpace += m.RowMargins[1];
  m.ColumnMargins[1] = 0;
  m.RowMargins[1] = 0;
}

}  // namespace label_file

QStringList LabelParameterLines(const LabelSheetModel& model) {
  // Walk needs a layout it may change, so the const one is copied first.
  LabelSheetModel copy = model;
  label_file::Writer writer;
  writer.w.WriteRawLine(QString::fromLatin1(kLabelFileHeader));
  label_file::Walk(writer, copy);
  return writer.w.lines();
}

LabelLinesRead ReadLabelParameterLines(const QStringList& lines, LabelSheetModel& model) {
  LabelLinesRead result;
  // The first line must match exactly; otherwise the model is returned untouched.
  result.headerKnown = !lines.isEmpty() && lines.first() == QLatin1String(kLabelFileHeader);
  if (!result.headerKnown) return result;
  // A shorter file is filled up with blank lines, so the walk finds a line for each value.
  QStringList padded = lines;
  while (padded.size() < kLabelFileLines) padded.append(QString());
  core::SettingsReader reader(padded);
  QString header;
  // Takes the header off the reader, so that the walk starts at the first value.
  reader.ReadRawLine(header);
  label_file::Reader visitor{reader};
  label_file::Walk(visitor, model);
  // The sheet's grid is 30 by 30 at most: a larger count is a damaged file, not a grid to draw.
  result.countsInRange =
      model.Columns >= 0 && model.Columns <= kLabelMargins && model.Rows >= 0 && model.Rows <= kLabelMargins;
  result.numericError = reader.numericError();
  result.lastBadText = reader.lastBadText();
  return result;
}

QString LabelParameterPath(const QString& name) {
  // Loading and saving both build the path here, so the same name leads to the same file in the
  // archives folder.
  return core::BuildFilePath(core::WorkingFolders().ArchivesFolder, core::FileBaseName(name), QStringLiteral("etc"));
}

void LoadLabelParameterFile(const QString& name) {
  // Resetting first means that a blank name, an absent file or a refused one leaves the default
  // layout and not the previous label's.
  ResetLabelParameters();
  if (core::IsBlank(name)) return;
  LabelSheetModel& m = LabelSheet();
  const QString path = LabelParameterPath(name);
  QStringList lines;
  if (!QFileInfo(path).isFile() || !core::ReadTextLines(path, lines)) {
    core::ShowTranslatedErrorParts(QStringLiteral("File parametri "), path, QStringLiteral(" non trovato"));
  } else {
    // The walk fills its model even when the counts turn out to be out of range, so it works on a
    // local layout that can be dropped.
    LabelSheetModel read;
    const LabelLinesRead result = ReadLabelParameterLines(lines, read);
    if (!result.headerKnown || !result.countsInRange) {
      core::ShowTranslatedError(QStringLiteral("File parametri errato"));
    } else {
      m = read;
      // Bad numbers are reported, but the layout that was read stays in use.
      core::ReportNumericErrors(result.numericError, path);
    }
  }
  label_file::FoldSingleLabelMargins(m);
  // The code is not in the file, so it has to be derived again after the whole layout has been
  // replaced.
  UpdateTextAlignmentCode();
}

bool SaveLabelParameterFile(const QString& name) {
  const QString path = LabelParameterPath(name);
  // The layout is written as it stands in memory, so margins folded by the load are saved in their
  // folded form.
  if (core::WriteTextLines(path, LabelParameterLines(LabelSheet()))) return true;
  core::ShowError(
      QStringLiteral("Il file parametri etichette \"%1\" non è stato salvato: il file precedente è rimasto com'era")
          .arg(path));
  return false;
}

QString FindDefaultLabelFile(bool articles) {
  const QDir folder(core::WorkingFolders().ArchivesFolder.path());
  const QString pattern = QString(articles ? QLatin1Char('A') : QLatin1Char('C')) + QStringLiteral("*.etc");
  // The first match by name is taken, in character order: "A10.etc" comes before "A2.etc". Without
  // a match the result is empty.
  const QStringList found = folder.entryList({pattern}, QDir::Files, QDir::Name);
  return found.isEmpty() ? QString() : core::FileBaseName(found.first());
}

LabelOrigin LabelPosition(LabelSheetModel& m, int n) {
  // Changes the caller's layout too; at least one column is needed for the divisions below.
  if (m.Columns < 1) m.Columns = 1;
  // Keeps n within the sheet: with 3 columns and 8 rows, 24 stays 24, while 25 gives 0 and is
  // raised to 1. With no rows the divisor is 1 and n ends as 1.
  n %= m.Columns * m.Rows + 1;
  if (n < 1) n = 1;
  // Labels are counted along the rows: with 3 columns, label 5 is column 2 of row 2.
  const int col = (n - 1) % m.Columns + 1;
  const int row = (n - 1) / m.Columns + 1;
  // The first column starts at the left space alone. With a left space of 5, a pitch of 70 and a
  // second margin of 1, column 2 starts at 76.
  const double dx = col == 1 ? 0 : m.ColumnMargins[std::min(col, kLabelMargins)] + (col - 1) * m.PitchX;
  const double dy = row == 1 ? 0 : m.RowMargins[std::min(row, kLabelMargins)] + (row - 1) * m.PitchY;
  return {m.LeftSpace + dx, m.TopSpace + dy};
}

void FillMissingPitches(LabelSheetModel& m) {
  // Only a pitch of exactly 0 counts as missing. The whole page is divided, spaces included: 210
  // over 3 columns gives 70.
  if (m.PitchX == 0 && m.PageWidth > 0 && m.Columns > 0) m.PitchX = m.PageWidth / m.Columns;
  if (m.PitchY == 0 && m.PageHeight > 0 && m.Rows > 0) m.PitchY = m.PageHeight / m.Rows;
}

// Unlike FillMissingPitches, this takes the space off both sides first: (210 - 2 * 15) / 3 gives
// 60. A count of 0 gives 0 instead of a division by zero.
double CalculatedPitch(double page, double space, int count) { return count == 0 ? 0 : (page - 2 * space) / count; }

}  // namespace printing
