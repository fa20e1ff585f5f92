// The layout file in the current format, the choice of format by the first line, and the
// adjustments made after reading.
#include "printing/pdp_layout_file.h"

#include <QFileInfo>
#include <string_view>
#include <utility>

#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "printing/pdp_layout_lines.h"
#include "printing/pdp_layout_older.h"

namespace printing {

namespace pdp_layout_file {

// Missing lines at the end of a file read as empty lines: the reader is given this many more.
constexpr int kPaddingLines = 40000;

// A width of either sign counts here, while PresenceCode asks for a width above zero. WriteBlock
// uses this test only to find where a section ends, so a placement with just a prefix, a suffix or
// a barcode height does not lengthen the block.
bool HasWidth(const RecParDoc2& p) { return p.Lung1 != 0 || p.Lung2 != 0; }

// The code tells the reader which groups of lines follow: 1 for the first text, 2 for affixes and
// barcode, 4 for the second text. With Lung1 = 50, a prefix and Lung2 = 0 it is 1 + 2 = 3, so the
// 9 lines of group 1 and the 7 of group 2 follow. An empty placement gives 0 and takes a single
// line.
int PresenceCode(const RecParDoc2& p) {
  int code = 0;
  if (p.Lung1 > 0) code |= 1;
  if (!p.Prefisso.isEmpty() || !p.Suffisso.isEmpty() || p.hCodBar > 0) code |= 2;
  if (p.Lung2 > 0) code |= 4;
  return code;
}

// The position (from 1) of the last item that counts; 0 when none does.
template <class T, class Pred>
int LastCounted(std::span<const T> items, Pred counts) {
  // Searching from the end keeps the gaps: for widths 5, 0, 7, 0 the result is 3, and the empty
  // second item is still written so that the third keeps its position.
  for (int i = int(items.size()); i >= 1; --i)
    if (counts(items[std::size_t(i - 1)])) return i;
  return 0;
}

// The groups follow the code in the order 1, 2, 4; CurrentReader::readPlacement takes them in the
// same order, and the two loops must change together.
void WritePlacement(core::SettingsWriter& w, const RecParDoc2& p) {
  const int code = PresenceCode(p);
  w.WriteParameterInteger(code);
  for (int bit : {1, 2, 4})
    if (code & bit) WritePdpLines(w, p, PlacementGroup(bit));
}

// A count, then that many placements; names (when given) follow each placement with a code.
void WriteBlock(core::SettingsWriter& w, std::span<const RecParDoc2> section, std::span<const QString> names = {}) {
  const int count = LastCounted(section, HasWidth);
  w.WriteParameterInteger(count);
  for (int i = 0; i < count; ++i) {
    const RecParDoc2& p = section[std::size_t(i)];
    WritePlacement(w, p);
    // The name is written only after a code above zero. CurrentReader::readBlock skips it under
    // the same condition; if the two differed, the lines that follow would be read one place off.
    if (!names.empty() && PresenceCode(p) > 0) w.WriteParameterText(names[std::size_t(i)]);
  }
}

void WriteTexts(core::SettingsWriter& w, std::span<const QString> texts) {
  // Only trailing empty texts are dropped. An empty text between two others is written as a line
  // of its own, because the file holds no index.
  const int count = LastCounted(texts, [](const QString& t) { return !t.isEmpty(); });
  w.WriteParameterInteger(count);
  for (int i = 0; i < count; ++i) w.WriteParameterText(texts[std::size_t(i)]);
}

void WriteShapes(core::SettingsWriter& w, const PdpLayoutState& layout) {
  // This test only sets the count and accepts negative values; the test inside the loop wants a
  // kind or a thickness above zero. A shape that passes only the first is written as a single
  // false line.
  auto present = [](const LayoutShape& s) { return s.Kind != 0 || s.Thickness != 0; };
  const std::span<const LayoutShape> shapes(layout.Shapes.v);
  const int count = LastCounted(shapes, present);
  w.WriteParameterInteger(count);
  // LastCounted returns a position from 1, which is also how the layout's own arrays are
  // subscripted, so the count serves directly as the last index.
  for (int i = 1; i <= count; ++i) {
    const LayoutShape& s = layout.Shapes[i];
    const bool shown = s.Kind > 0 || s.Thickness > 0;
    w.WriteParameterBoolean(shown);
    if (!shown) continue;
    WritePdpLines(w, s, ShapeLines());
    w.WriteParameterText(layout.ShapeNotes[i]);
  }
}

// Reads the current format, line by line after its first; `realLines` is the length of the
// file itself, which bounds a count larger than its section.
class CurrentReader {
 public:
  // The reader is held by reference and must have passed the header line already. realLines
  // includes that header, since linesRead is compared with it.
  CurrentReader(core::SettingsReader& reader, int realLines) : r_(reader), realLines_(realLines) {}

  // The file has no section names, so the order of these calls is the format itself. It must match
  // the order of writing in PdpLayoutLines, step by step.
  void read(PdpLayoutState& layout) {
    for (const LayoutLine& line : LayoutHeadLines()) ReadPdpLine(r_, layout, line);
    readShapes(layout);
    readBlock(Placements(layout.AdditionalDataFields));
    readTexts(std::span<QString>(layout.AdditionalDataNames.v));
    for (auto* section : {&layout.HeaderFields, &layout.TotalFields, &layout.DetailFields})
      readBlock(Placements(*section));
    // This is the one block with a text after each placement that is present; the other texts have
    // a counted list of their own.
    readBlock(Placements(layout.NameFields), std::span<QString>(layout.NameTexts.v));
    for (auto* section : {&layout.ArticleFields, &layout.PartyFields, &layout.ConstantFields})
      readBlock(Placements(*section));
    readTexts(std::span<QString>(layout.ConstantTexts.v));
    for (LayoutImage& image : layout.Images) ReadPdpLines(r_, image, ImageLines());
    ReadPdpLines(r_, layout, LayoutOptionLines());
    readBlock(Placements(layout.EInvoiceFields));
    ReadPdpLines(r_, layout, LayoutEndLines());
  }

 private:
  // Past the file's own lines: a surplus beyond the section is not read any further.
  bool exhausted() const { return r_.linesRead() >= realLines_; }

  // A count of zero or below leaves its section as the reset layout had it, because the callers'
  // loops then do not run.
  int readCount() {
    int count = 0;
    r_.ReadParameterInteger(count);
    return count;
  }

  // The code is handed back because readBlock needs it to know whether a name follows. Bits other
  // than 1, 2 and 4 select no lines.
  void readPlacement(RecParDoc2& p, int& code) {
    r_.ReadParameterInteger(code);
    for (int bit : {1, 2, 4})
      if (code & bit) ReadPdpLines(r_, p, PlacementGroup(bit));
  }

  // Items beyond the section are still read, into a throwaway placement, so that the next section
  // starts at its proper line. With room for 60 and a count of 62, the last two are consumed and
  // dropped.
  void readBlock(std::span<RecParDoc2> section, std::span<QString> names = {}) {
    const int count = readCount();
    for (int i = 0; i < count; ++i) {
      const bool inside = std::size_t(i) < section.size();
      // Only surplus items stop at the end of the file. Those inside the section go on reading the
      // padding lines, so an absurdly large count ends soon after the real lines do.
      if (!inside && exhausted()) break;
      RecParDoc2 surplus;
      int code = 0;
      readPlacement(inside ? section[std::size_t(i)] : surplus, code);
      if (names.empty() || code <= 0) continue;
      // The name is read for surplus items too, since its line is in the file whether or not there
      // is room to keep it.
      const QString name = ReadPdpText(r_);
      if (inside) names[std::size_t(i)] = name;
    }
  }

  // Each text takes exactly one line, empty or not, so the surplus ones must be consumed as well
  // before the next section.
  void readTexts(std::span<QString> texts) {
    const int count = readCount();
    for (int i = 0; i < count; ++i) {
      const bool inside = std::size_t(i) < texts.size();
      if (!inside && exhausted()) break;
      const QString text = ReadPdpText(r_);
      if (inside) texts[std::size_t(i)] = text;
    }
  }

  void readShapes(PdpLayoutState& layout) {
    const int count = readCount();
    for (int i = 1; i <= count; ++i) {
      const bool inside = i <= kLayoutShapes;
      if (!inside && exhausted()) break;
      bool present = false;
      r_.ReadParameterBoolean(present);
      // An absent shape has only its false line, with neither values nor a note after it, and
      // keeps what the reset layout gave it.
      if (!present) continue;
      LayoutShape surplus;
      ReadPdpLines(r_, inside ? layout.Shapes[i] : surplus, ShapeLines());
      const QString note = ReadPdpText(r_);
      if (inside) layout.ShapeNotes[i] = note;
    }
  }

  core::SettingsReader& r_;
  int realLines_;
};

// Tells whether a placement is still unset, judged by widths and positions only; fonts, colours
// and affixes are not looked at. Without withY a placement that has only vertical positions counts
// as unset.
bool AllZero(const RecParDoc2& p, bool withY) {
  return p.Lung1 == 0 && p.Lung2 == 0 && p.x1 == 0 && p.x2 == 0 && (!withY || (p.y1 == 0 && p.y2 == 0));
}

}  // namespace pdp_layout_file

using namespace pdp_layout_file;

void AdjustAnnotations(PdpLayoutState& layout) {
  // A pitch other than 0 means there is nothing to adjust. As the pitch is set to 3 below, a
  // second call on the same layout changes nothing.
  if (layout.AnnotationPitch != 0) return;
  layout.AnnotationPitch = 3;
  // A placement 31 that already has a width or a horizontal position is kept; only the pitch
  // changes then.
  if (!AllZero(layout.DetailFields[31], false)) return;
  layout.DetailFields[31] = layout.DetailFields[2];
  // The copy takes over the font, width and horizontal position of datum 2 but not its vertical
  // offsets.
  layout.DetailFields[31].y1 = 0;
  layout.DetailFields[31].y2 = 0;
}

void AdjustVatDescriptions(PdpLayoutState& layout) {
  if (!layout.OnlyExemptVatDescriptions) return;
  // One placement in use among the four is enough to leave them all alone, so the copy never
  // overwrites part of a set. Vertical positions count here, unlike in AdjustAnnotations.
  for (int n = 30; n <= 33; ++n)
    if (!AllZero(layout.TotalFields[n], true)) return;
  // The sources are three apart: k = 0 copies 3 to 30, and k = 3 copies 12 to 33.
  for (int k = 0; k < 4; ++k) layout.TotalFields[30 + k] = layout.TotalFields[3 + 3 * k];
}

void AdjustPrivacyNotice(PdpLayoutState& layout) {
  static const QString kOld = QStringLiteral(
      "I dati personali relativi al Cliente saranno trattati in base al D.Lgs. 196/2003 esclusivamente per gli "
      "adempimenti amministrativi e fiscali");
  static const QString kNew = QStringLiteral(
      "I dati personali relativi al Cliente saranno trattati in base alle norme vigenti esclusivamente per gli "
      "adempimenti amministrativi e fiscali.");
  for (QString& text : layout.ConstantTexts)
    if (text.contains(kOld)) {
      // The whole text is replaced, including anything before or after the old sentence, and only
      // in the first text that contains it. The new wording does not contain the old one, so a
      // later run does not match it again.
      text = kNew;
      return;
    }
}

// Calling this can change the layout passed in, through AdjustAnnotations. The sequence below is
// the one CurrentReader::read expects.
QStringList PdpLayoutLines(PdpLayoutState& layout) {
  core::SettingsWriter w;
  w.WriteRawLine(QString::fromLatin1(kPdpCurrentHeader));
  for (const LayoutLine& line : LayoutHeadLines()) {
    WritePdpLine(w, layout, line);
    // The pitch line has been written by now, so a pitch of 0 goes into the file as 0 and becomes
    // 3 only in memory; reading the file back turns it into 3 again. The detail block is written
    // later and already holds the adjusted datum 31.
    if (std::string_view(line.name) == "AnnotationPitch") AdjustAnnotations(layout);
  }
  WriteShapes(w, layout);
  WriteBlock(w, Placements(layout.AdditionalDataFields));
  WriteTexts(w, layout.AdditionalDataNames.v);
  for (auto* section : {&layout.HeaderFields, &layout.TotalFields, &layout.DetailFields})
    WriteBlock(w, Placements(*section));
  WriteBlock(w, Placements(layout.NameFields), layout.NameTexts.v);
  for (auto* section : {&layout.ArticleFields, &layout.PartyFields, &layout.ConstantFields})
    WriteBlock(w, Placements(*section));
  WriteTexts(w, layout.ConstantTexts.v);
  for (const LayoutImage& image : layout.Images) WritePdpLines(w, image, ImageLines());
  WritePdpLines(w, std::as_const(layout), LayoutOptionLines());
  WriteBlock(w, Placements(layout.EInvoiceFields));
  WritePdpLines(w, std::as_const(layout), LayoutEndLines());
  return w.lines();
}

PdpLinesRead ReadPdpLayoutLines(const QStringList& lines, PdpLayoutState& layout) {
  // The reset comes first, so values that the file does not hold keep their defaults instead of
  // those of the layout read before.
  layout = PdpLayoutState{};
  PdpLinesRead result;
  // An empty file gives an empty first line, which equals neither header and so counts as unknown.
  const QString first = lines.isEmpty() ? QString() : core::TrimControls(lines.first());
  const bool current = first == QLatin1String(kPdpCurrentHeader);
  const bool older = first == QLatin1String(kPdpOlderHeader);
  result.headerKnown = current || older;
  if (result.headerKnown) {
    core::SettingsReader reader(lines, core::EmptyLinesAfterTheFile{kPaddingLines});
    QString header;
    // The header is read through the reader as well, so that linesRead counts it and can be
    // compared with the length of the whole file.
    reader.ReadRawLine(header);
    const int realLines = int(lines.size());
    if (current)
      CurrentReader(reader, realLines).read(layout);
    else
      ReadOlderPdpLayout(reader, layout, realLines);
    // After the whole file: the annotation placement is copied from the description's, which
    // a current file holds only further down than the pitch.
    AdjustAnnotations(layout);
    result.numericError = reader.numericError();
  }
  // These two run for both formats, and also on the reset layout of an unknown header.
  AdjustVatDescriptions(layout);
  AdjustPrivacyNotice(layout);
  return result;
}

// The layout in memory is cleared before the file is opened, so when this returns false the
// earlier content is already gone.
bool ReadPdpLayout(const QString& fileName, bool descriptionOnly) {
  PdpLayoutState& layout = PdpLayout();
  if (descriptionOnly)
    layout.Description.clear();
  else
    ResetPdpLayout();
  QStringList lines;
  if (!QFileInfo(fileName).isFile() || !core::ReadTextLines(fileName, lines)) return false;
  if (descriptionOnly) {
    const QString first = lines.isEmpty() ? QString() : core::TrimControls(lines.first());
    qsizetype at = -1;
    if (first == QLatin1String(kPdpCurrentHeader)) at = 1;
    if (first == QLatin1String(kPdpOlderHeader)) at = kOlderDescriptionLine - 1;
    // A file too short to hold the description, or one with an unknown header, leaves it empty and
    // still returns true.
    if (at > 0 && at < lines.size()) layout.Description = core::TrimControls(lines.at(at));
    return true;
  }
  const PdpLinesRead read = ReadPdpLayoutLines(lines, layout);
  if (!read.headerKnown) core::ShowTranslatedError(QStringLiteral("File parametri errato"));
  core::ReportNumericErrors(read.numericError, fileName);
  return true;
}

void LoadPdpLayout(const QString& fileName) { ReadPdpLayout(fileName, false); }

// The existence test comes first, so a missing file leaves the description in memory as it was; an
// existing one goes through ReadPdpLayout, which clears it.
void ReadPdpLayoutDescription(const QString& fileName, QString& description) {
  description.clear();
  if (QFileInfo::exists(fileName) && ReadPdpLayout(fileName, true)) description = PdpLayout().Description;
}

bool WritePdpLayout(const QString& fileName) { return WritePdpLayoutFile(fileName, PdpLayout()); }

// The adjustment made while building the lines stays in the layout even when the file cannot be
// written.
bool WritePdpLayoutFile(const QString& fileName, PdpLayoutState& layout) {
  if (core::WriteTextLines(fileName, PdpLayoutLines(layout))) return true;
  core::ShowError(
      QStringLiteral("Il modello di stampa \"%1\" non è stato salvato: il file precedente è rimasto com'era")
          .arg(QFileInfo(fileName).fileName()));
  return false;
}

}  // namespace printing
