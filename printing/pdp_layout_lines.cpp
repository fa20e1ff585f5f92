// The tables of a layout file's lines and the reading and writing of one line by its kind.
#include "printing/pdp_layout_lines.h"

#include <QtGlobal>
#include <cstring>

#include "core/text_utils.h"

namespace printing {

namespace pdp_layout_lines {

using core::LineKind;
using L = PdpLayoutState;
using P = RecParDoc2;
using S = LayoutShape;
using I = LayoutImage;

// The member's own name becomes the line's name, so LayoutLineNamed finds a value by its spelling
// in PdpLayoutState, and renaming a member means changing the strings in the older reader too. The
// member's type selects the variant alternative, which must agree with the kind given here.
#define TEXT(owner, f) \
  { #f, LineKind::Text, &owner::f }
#define INT(owner, f) \
  { #f, LineKind::Integer, &owner::f }
#define REAL(owner, f) \
  { #f, LineKind::Real, &owner::f }
#define BOOL(owner, f) \
  { #f, LineKind::Boolean, &owner::f }
// The member is a plain bool, as with BOOL. Only the kind tells Store and WritePdpLine that the
// file holds the opposite value.
#define INVERTED(owner, f) \
  { #f, LineKind::Inverted, &owner::f }

// The order of the entries is the order of the lines in the current format; adding, removing or
// moving one shifts what existing files mean. Description must stay first, because ReadPdpLayout
// takes it straight from the second line. PdpLayoutLines looks for AnnotationPitch by name while
// it goes through this table.
const LayoutLine kHead[] = {
    TEXT(L, Description),
    INT(L, SheetHeight),
    INT(L, SheetWidth),
    INT(L, DetailStartY),
    INT(L, DetailEndY),
    INT(L, DetailPitch),
    INT(L, TopSpace),
    INT(L, LeftSpace),
    BOOL(L, Reserved1),
    INT(L, Reserved2),
    INT(L, Reserved3),
    TEXT(L, ArticleFieldName),
    BOOL(L, TwoUpVertical),
    BOOL(L, StretchImages),
    BOOL(L, TwoUpHorizontal),
    BOOL(L, SeriesAfterNumber),
    BOOL(L, DetailVatInclusive),
    BOOL(L, PhotoEnabled),
    INT(L, PhotoX1),
    INT(L, PhotoX2),
    INT(L, PhotoSpaceAbove),
    INT(L, PhotoHeight),
    BOOL(L, CodeWithoutLot),
    BOOL(L, SeparatorEnabled),
    REAL(L, SeparatorX1),
    REAL(L, SeparatorX2),
    REAL(L, SeparatorSpaceBelow),
    INT(L, SeparatorColour),
    INT(L, PrinterFontChange),
    INT(L, CategoryMode),
    BOOL(L, YearAfterNumber),
    BOOL(L, NumberPrefixN),
    INT(L, DocumentNumberMinDigits),
    BOOL(L, BarcodeEnabled),
    BOOL(L, BarcodeDigits),
    REAL(L, BarcodeX),
    REAL(L, BarcodeSpaceAbove),
    REAL(L, BarcodeHeight),
    REAL(L, BarcodeModule),
    INT(L, BarcodeReductionPercent),
    INVERTED(L, AutoReduceFonts),
    REAL(L, DefaultBarcodeModule),
    INT(L, BarcodeMaxLength),
    INT(L, AnnotationPitch),
    BOOL(L, AnnotationsDifferent),
    BOOL(L, MultiColumnDetail),
    INT(L, DetailColumns),
    REAL(L, DetailColumnWidth),
    INVERTED(L, OnlyExemptVatDescriptions),
    INVERTED(L, SplitLongDescriptions),
    BOOL(L, Reserved4),
};

// These lines stand between the pictures and the electronic invoice block. The older format holds
// only the first six, down to ExtraFinalPage; for the others a layout read from it keeps the reset
// values.
const LayoutLine kOptions[] = {
    BOOL(L, SeparatorOnlyWithAmount),
    INT(L, SplitPaymentConstantRow),
    BOOL(L, SeparatorAfter),
    BOOL(L, PhotoPitchDifferent),
    REAL(L, PhotoPitch),
    BOOL(L, ExtraFinalPage),
    INT(L, BandColour),
    REAL(L, BandX1),
    REAL(L, BandX2),
    BOOL(L, BandsEnabled),
    BOOL(L, SeparatorOnlyEmptyRows),
    INT(L, PdfFontChange),
    INT(L, ExchangeRateRow),
};

// The last lines of the current format. The older reader asks for none of them, so they stay at
// their reset values there.
const LayoutLine kEnd[] = {BOOL(L, Image3PartyPhoto), TEXT(L, LineFilter), TEXT(L, FullDiscountText)};

// Together the three groups make a full placement of 25 lines: the code 7, then 9, 7 and 8 lines.
// DisParamOk travels with group 1, so a placement without a first width does not store it.
const PlacementLine kGroup1[] = {REAL(P, Lung1), TEXT(P, Cart1), INT(P, Styl1t), INT(P, Alln1),      INT(P, Size1),
                                 INT(P, Colr1),  REAL(P, x1),    REAL(P, y1),    BOOL(P, DisParamOk)};
// This group is written when there is a prefix, a suffix or a barcode height, so the barcode
// values may well be zeros beside a lone prefix.
const PlacementLine kGroup2[] = {TEXT(P, Prefisso), TEXT(P, Suffisso), REAL(P, xCodBar),    REAL(P, yCodBar),
                                 REAL(P, hCodBar),  REAL(P, sCodBar),  BOOL(P, DisCodBarOk)};
// The counterpart of group 1 for the second text, in the same order but without a flag at the end.
const PlacementLine kGroup4[] = {REAL(P, Lung2), TEXT(P, Cart2), INT(P, Styl2t), INT(P, Alln2),
                                 INT(P, Size2),  INT(P, Colr2),  REAL(P, x2),    REAL(P, y2)};

const PlacementLine kOldWidths[] = {REAL(P, Lung1), REAL(P, Lung2), TEXT(P, Cart1), TEXT(P, Cart2)};
// In the older format the values of the two texts alternate. The combined style codes stand
// between the widths and these lines, which makes 4 + 2 + 8 = 14 lines for a placement.
const PlacementLine kOldFonts[] = {INT(P, Size1), INT(P, Size2), INT(P, Colr1), INT(P, Colr2),
                                   REAL(P, x1),   REAL(P, x2),   REAL(P, y1),   REAL(P, y2)};
// DisParamOk ends the barcode lines here, while the current format keeps it in group 1.
const PlacementLine kOldBarcode[] = {REAL(P, xCodBar), REAL(P, yCodBar),     REAL(P, hCodBar),
                                     REAL(P, sCodBar), BOOL(P, DisCodBarOk), BOOL(P, DisParamOk)};
const PlacementLine kOldAffixes[] = {TEXT(P, Prefisso), TEXT(P, Suffisso)};

const ShapeLine kShape[] = {INT(S, Kind), INT(S, LineColour), INT(S, Thickness), REAL(S, X1),
                            REAL(S, X2),  REAL(S, Y1),        REAL(S, Y2),       INT(S, FillColour)};
// The fill colour is left out because the older file holds the colours of the shapes in a separate
// run further down.
const ShapeLine kOldShape[] = {INT(S, Kind), INT(S, LineColour), INT(S, Thickness), REAL(S, X1),
                               REAL(S, X2),  REAL(S, Y1),        REAL(S, Y2)};

// The older reader cuts this table by position: entry 0 and the entries from 2 on for the first
// picture, the first six for the others, the last two for the centring flags. A change of order
// must be carried over to those cuts.
const ImageLine kImage[] = {BOOL(I, Enabled), TEXT(I, FileName), INT(I, X1),       INT(I, X2),
                            INT(I, Y1),       INT(I, Y2),        BOOL(I, CentreX), BOOL(I, CentreY)};

#undef TEXT
#undef INT
#undef REAL
#undef BOOL
#undef INVERTED

// The alternative held by the variant decides which reader call is used; the kind matters only for
// a bool, where it separates plain from inverted. The value goes straight into the owner's member,
// so a table entry is enough to have a new value read.
template <class T>
void Store(const std::variant<QString T::*, int T::*, double T::*, bool T::*>& field, T& owner,
           core::SettingsReader& reader, core::LineKind kind) {
  if (auto text = std::get_if<QString T::*>(&field)) {
    owner.*(*text) = ReadPdpText(reader);
  } else if (auto integer = std::get_if<int T::*>(&field)) {
    reader.ReadParameterInteger(owner.*(*integer));
  } else if (auto real = std::get_if<double T::*>(&field)) {
    reader.ReadParameterReal(owner.*(*real));
  } else if (auto flag = std::get_if<bool T::*>(&field)) {
    if (kind == core::LineKind::Inverted)
      reader.ReadParameterInverted(owner.*(*flag));
    else
      reader.ReadParameterBoolean(owner.*(*flag));
  }
}

}  // namespace pdp_layout_lines

using namespace pdp_layout_lines;

std::span<const LayoutLine> LayoutHeadLines() { return kHead; }
std::span<const LayoutLine> LayoutOptionLines() { return kOptions; }
std::span<const LayoutLine> LayoutEndLines() { return kEnd; }

// The three tables are searched in turn by content, and the first match wins. The reference points
// into a static table and stays valid for the whole run.
const LayoutLine& LayoutLineNamed(const char* name) {
  for (std::span<const LayoutLine> run : {LayoutHeadLines(), LayoutOptionLines(), LayoutEndLines()})
    for (const LayoutLine& l : run)
      if (std::strcmp(l.name, name) == 0) return l;
  // qFatal does not return, so no value is needed after it. A misspelt name shows up when the
  // lookup runs, not when the program is built.
  qFatal("layout value %s has no line", name);
}

// Any value other than 1 and 2 yields group 4; the callers pass single bits, not a whole presence
// code.
std::span<const PlacementLine> PlacementGroup(int bit) {
  switch (bit) {
    case 1: return kGroup1;
    case 2: return kGroup2;
    default: return kGroup4;
  }
}
std::span<const PlacementLine> OldPlacementWidths() { return kOldWidths; }
std::span<const PlacementLine> OldPlacementFonts() { return kOldFonts; }
std::span<const PlacementLine> OldPlacementBarcode() { return kOldBarcode; }
std::span<const PlacementLine> OldPlacementAffixes() { return kOldAffixes; }
std::span<const ShapeLine> ShapeLines() { return kShape; }
std::span<const ShapeLine> OldShapeLines() { return kOldShape; }
std::span<const ImageLine> ImageLines() { return kImage; }
// Six entries end just before CentreX and CentreY, which the older file holds for all pictures
// together at a later point.
std::span<const ImageLine> OldImageLines() { return std::span<const ImageLine>(kImage).first(6); }

QString ReadPdpText(core::SettingsReader& reader) {
  QString line;
  reader.ReadParameterText(line);
  return core::TrimControls(line);
}

template <class Owner>
void ReadPdpLine(core::SettingsReader& reader, Owner& owner, const PdpLine<Owner>& line) {
  Store(line.field, owner, reader, line.kind);
}

// The counterpart of Store: the same table entry selects the call by the member's type, so a value
// is written as it will be read.
template <class Owner>
void WritePdpLine(core::SettingsWriter& writer, const Owner& owner, const PdpLine<Owner>& line) {
  std::visit(
      [&](auto member) {
        const auto& value = owner.*member;
        using V = std::decay_t<decltype(value)>;
        // The test is made at compile time because the lambda is instantiated for each of the four
        // member types, and a call that suits one would not suit another. What is left after text,
        // integer and real is bool, where the kind chooses between plain and inverted.
        if constexpr (std::is_same_v<V, QString>)
          writer.WriteParameterText(value);
        else if constexpr (std::is_same_v<V, int>)
          writer.WriteParameterInteger(value);
        else if constexpr (std::is_same_v<V, double>)
          writer.WriteParameterReal(value);
        else if (line.kind == core::LineKind::Inverted)
          writer.WriteParameterInverted(value);
        else
          writer.WriteParameterBoolean(value);
      },
      line.field);
}

// The bodies of both templates are visible only in this source file, so each record type needs its
// pair of instantiations here. A new record without them compiles where it is used but fails to
// link.
template void ReadPdpLine(core::SettingsReader&, PdpLayoutState&, const LayoutLine&);
template void ReadPdpLine(core::SettingsReader&, RecParDoc2&, const PlacementLine&);
template void ReadPdpLine(core::SettingsReader&, LayoutShape&, const ShapeLine&);
template void ReadPdpLine(core::SettingsReader&, LayoutImage&, const ImageLine&);
template void WritePdpLine(core::SettingsWriter&, const PdpLayoutState&, const LayoutLine&);
template void WritePdpLine(core::SettingsWriter&, const RecParDoc2&, const PlacementLine&);
template void WritePdpLine(core::SettingsWriter&, const LayoutShape&, const ShapeLine&);
template void WritePdpLine(core::SettingsWriter&, const LayoutImage&, const ImageLine&);

}  // namespace printing
