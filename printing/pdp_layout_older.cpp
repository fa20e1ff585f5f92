// The reader of the older layout format, step by step in the order of the file.
#include "printing/pdp_layout_older.h"

#include "core/text_utils.h"
#include "printing/pdp_layout_file.h"
#include "printing/pdp_layout_lines.h"

namespace printing {

namespace pdp_layout_older {

// The order of the names is the order of the lines in the older file, which differs from that of
// the current tables; only the kind and the member come from there. A name not in those tables
// stops the program.
void ReadNamed(core::SettingsReader& r, PdpLayoutState& layout, std::initializer_list<const char*> names) {
  for (const char* name : names) ReadPdpLine(r, layout, LayoutLineNamed(name));
}

// 14 lines: widths and fonts, the two combined codes (alignment x 100 + style), sizes, colours
// and positions.
void ReadOldPlacement(core::SettingsReader& r, RecParDoc2& p) {
  ReadPdpLines(r, p, OldPlacementWidths());
  int code1 = 0, code2 = 0;
  r.ReadParameterInteger(code1);
  r.ReadParameterInteger(code2);
  // The quotient is the alignment and the remainder the style: 203 gives alignment 2 and style 3.
  // A code of 0 gives 0 for both.
  p.Alln1 = code1 / 100;
  p.Styl1t = code1 % 100;
  p.Alln2 = code2 / 100;
  p.Styl2t = code2 % 100;
  ReadPdpLines(r, p, OldPlacementFonts());
}

// The placements whose barcode extension, then prefix and suffix, the file holds in one order.
std::vector<RecParDoc2*> ExtensionOrder(PdpLayoutState& l) {
  // The pointers refer to the layout passed in, which must outlive the list.
  std::vector<RecParDoc2*> order;
  // Detail data stop at 33 here, because those from 34 to 60 come at the end of the file with
  // their extension lines directly after them.
  for (int i = 1; i <= 33; ++i) order.insert(order.end(), {&l.AdditionalDataFields[i], &l.DetailFields[i]});
  for (int i = 1; i <= 60; ++i) order.insert(order.end(), {&l.HeaderFields[i], &l.TotalFields[i]});
  for (int i = 1; i <= kNameFieldCount; ++i) order.push_back(&l.NameFields[i]);
  // The constants come before the parties here, the reverse of the order in which their placements
  // are read.
  for (int i = 1; i <= kWideSectionCount; ++i)
    order.insert(order.end(), {&l.ArticleFields[i], &l.ConstantFields[i], &l.PartyFields[i]});
  return order;
}

// A blank note of a drawn line tells its direction.
void NameLineNote(const LayoutShape& s, QString& note) {
  // A note already present is kept. A shape without thickness, or starting at 0 on either axis,
  // gets none.
  if (!note.isEmpty() || s.Thickness <= 0 || s.X1 <= 0 || s.Y1 <= 0) return;
  // With X1 = X2 = 100 the note is Verticale, and also when the Y values are equal, since this
  // test comes first. A slanting line keeps its blank note.
  if (s.X1 == s.X2)
    note = QStringLiteral("Verticale");
  else if (s.Y1 == s.Y2)
    note = QStringLiteral("Orizzontale");
}

}  // namespace pdp_layout_older

using namespace pdp_layout_older;

// Nothing in the file marks where a section begins: one line read too many or too few shifts all
// that follows. The lines taken before Description must also agree with kOlderDescriptionLine,
// which is used to fetch it directly.
void ReadOlderPdpLayout(core::SettingsReader& r, PdpLayoutState& l, int realLines) {
  ReadNamed(r, l, {"SheetHeight", "SheetWidth", "DetailStartY", "DetailEndY", "DetailPitch", "TopSpace", "LeftSpace"});
  // The four sections alternate index by index, 4 x 14 = 56 lines for each, instead of following
  // one another as in the current format.
  for (int i = 1; i <= 33; ++i)
    for (RecParDoc2* p : {&l.HeaderFields[i], &l.AdditionalDataFields[i], &l.DetailFields[i], &l.TotalFields[i]})
      ReadOldPlacement(r, *p);
  for (int i = 1; i <= 90; ++i) {
    ReadOldPlacement(r, l.PartyFields[i]);
    ReadOldPlacement(r, l.ConstantFields[i]);
    l.ConstantTexts[i] = ReadPdpText(r);
  }
  for (LayoutShape& s : l.Shapes) ReadPdpLines(r, s, OldShapeLines());

  ReadNamed(r, l, {"Reserved1"});
  LayoutImage& first = l.Images[1];
  ReadPdpLine(r, first, ImageLines()[0]);
  r.ReadRawLine(first.FileName);  // the first picture's name as it stands
  // Skips the flag and the name read just above, leaving the four coordinates.
  ReadPdpLines(r, first, OldImageLines().subspan(2));
  ReadNamed(r, l, {"Reserved2", "Reserved3", "ArticleFieldName"});

  for (QString& name : l.AdditionalDataNames) name = ReadPdpText(r);
  // The colours come once all shapes have been read, one line for each in the same order.
  for (LayoutShape& s : l.Shapes) r.ReadParameterInteger(s.FillColour);
  ReadNamed(r, l, {"TwoUpVertical"});
  for (int k = 2; k <= kLayoutImages; ++k) ReadPdpLines(r, l.Images[k], OldImageLines());
  ReadNamed(r, l, {"StretchImages", "TwoUpHorizontal", "SeriesAfterNumber", "DetailVatInclusive"});
  for (int i = 1; i <= kLayoutShapes; ++i) {
    l.ShapeNotes[i] = ReadPdpText(r);
    // The direction is derived from coordinates read earlier, so the shapes must be filled before
    // their notes.
    NameLineNote(l.Shapes[i], l.ShapeNotes[i]);
  }

  ReadNamed(r, l, {"Description", "PhotoEnabled", "PhotoX1", "PhotoX2", "PhotoSpaceAbove", "PhotoHeight"});
  for (int i = 1; i <= 90; ++i) {
    l.NameTexts[i] = ReadPdpText(r);
    ReadOldPlacement(r, l.NameFields[i]);
    ReadOldPlacement(r, l.ArticleFields[i]);
  }
  ReadNamed(r, l,
            {"CodeWithoutLot", "SeparatorEnabled", "SeparatorX1", "SeparatorX2", "SeparatorSpaceBelow",
             "SeparatorColour", "PrinterFontChange", "CategoryMode"});
  // The wide sections continue from 91, after the first 90 were read in two separate loops above.
  for (int i = 91; i <= kWideSectionCount; ++i) {
    ReadOldPlacement(r, l.PartyFields[i]);
    ReadOldPlacement(r, l.ConstantFields[i]);
    l.ConstantTexts[i] = ReadPdpText(r);
    ReadOldPlacement(r, l.ArticleFields[i]);
  }
  for (LayoutImage& image : l.Images) ReadPdpLines(r, image, ImageLines().subspan(6));
  for (int i = 34; i <= 60; ++i) {
    ReadOldPlacement(r, l.HeaderFields[i]);
    ReadOldPlacement(r, l.TotalFields[i]);
  }
  ReadNamed(
      r, l,
      {"YearAfterNumber", "NumberPrefixN", "DocumentNumberMinDigits", "BarcodeEnabled", "BarcodeDigits", "BarcodeX",
       "BarcodeSpaceAbove", "BarcodeHeight", "BarcodeModule", "BarcodeReductionPercent", "AutoReduceFonts"});
  // The list is built once and used twice, because the file holds the barcode lines of all these
  // placements first and their affixes only after two other values.
  const std::vector<RecParDoc2*> extended = ExtensionOrder(l);
  for (RecParDoc2* p : extended) ReadPdpLines(r, *p, OldPlacementBarcode());
  ReadNamed(r, l, {"DefaultBarcodeModule", "BarcodeMaxLength"});
  for (RecParDoc2* p : extended) ReadPdpLines(r, *p, OldPlacementAffixes());
  ReadNamed(r, l, {"AnnotationPitch"});
  ReadNamed(
      r, l,
      {"AnnotationsDifferent", "MultiColumnDetail", "DetailColumns", "DetailColumnWidth", "OnlyExemptVatDescriptions"});
  // A file that ends here has no line for this value, and an empty padding line would otherwise
  // decide it. It is derived from values read above: with no separator, a single column and a
  // pitch of 5 it is true; a pitch of 8 makes it false.
  if (r.linesRead() >= realLines)
    l.SplitLongDescriptions = !(l.SeparatorEnabled || l.MultiColumnDetail || l.DetailPitch > 7);
  else
    ReadNamed(r, l, {"SplitLongDescriptions"});
  ReadNamed(r, l, {"Reserved4", "SeparatorOnlyWithAmount", "SplitPaymentConstantRow"});
  // Each of these 27 placements is complete in one place, 14 + 6 + 2 = 22 lines, unlike those in
  // ExtensionOrder.
  for (int i = 34; i <= 60; ++i) {
    RecParDoc2& p = l.DetailFields[i];
    ReadOldPlacement(r, p);
    ReadPdpLines(r, p, OldPlacementBarcode());
    ReadPdpLines(r, p, OldPlacementAffixes());
  }
  // The older format ends here; the band colours, the e-invoice placements and the other later
  // values stay as the reset layout has them.
  ReadNamed(r, l, {"SeparatorAfter", "PhotoPitchDifferent", "PhotoPitch", "ExtraFinalPage"});
}

}  // namespace printing
