#pragma once
// The lines of a layout file: which value each line holds, of which kind (text, integer,
// real, Boolean, inverted Boolean). One table per record drives both the reading and the
// writing of a layout file, in the current and in the older format.
#include <QString>
#include <span>
#include <variant>

#include "core/settings_file.h"
#include "printing/pdp_layout.h"

namespace printing {

template <class Owner>
struct PdpLine {
  const char* name;
  core::LineKind kind;
  std::variant<QString Owner::*, int Owner::*, double Owner::*, bool Owner::*> field;
};

using LayoutLine = PdpLine<PdpLayoutState>;
using PlacementLine = PdpLine<RecParDoc2>;
using ShapeLine = PdpLine<LayoutShape>;
using ImageLine = PdpLine<LayoutImage>;

// The layout's own values in file order: the 51 lines after the first, the 13 option lines
// after the pictures, the 3 last lines.
std::span<const LayoutLine> LayoutHeadLines();
std::span<const LayoutLine> LayoutOptionLines();
std::span<const LayoutLine> LayoutEndLines();
// The layout value of that name (any of the three runs); the program stops on an unknown name.
const LayoutLine& LayoutLineNamed(const char* name);

// The three groups of a placement, by the bit of its presence code (1, 2, 4).
std::span<const PlacementLine> PlacementGroup(int bit);
// The 14 lines of a placement in the older format (the two combined style codes apart), its
// barcode extension and its prefix and suffix.
std::span<const PlacementLine> OldPlacementWidths();   // Lung1, Lung2, Cart1, Cart2
std::span<const PlacementLine> OldPlacementFonts();    // Size1, Size2, Colr1, Colr2, x1, x2, y1, y2
std::span<const PlacementLine> OldPlacementBarcode();  // xCodBar .. DisParamOk
std::span<const PlacementLine> OldPlacementAffixes();  // Prefisso, Suffisso

// A shape as the current format writes it (its note apart) and as the older format holds it.
std::span<const ShapeLine> ShapeLines();
std::span<const ShapeLine> OldShapeLines();
// A picture's eight lines; the older format's six (without the centring flags).
std::span<const ImageLine> ImageLines();
std::span<const ImageLine> OldImageLines();

// One value read from or written to its line. A text is read trimmed of control characters
// and written trimmed and without them.
template <class Owner>
void ReadPdpLine(core::SettingsReader& reader, Owner& owner, const PdpLine<Owner>& line);
template <class Owner>
void WritePdpLine(core::SettingsWriter& writer, const Owner& owner, const PdpLine<Owner>& line);

template <class Owner>
void ReadPdpLines(core::SettingsReader& reader, Owner& owner, std::span<const PdpLine<Owner>> lines) {
  for (const PdpLine<Owner>& l : lines) ReadPdpLine(reader, owner, l);
}
template <class Owner>
void WritePdpLines(core::SettingsWriter& writer, const Owner& owner, std::span<const PdpLine<Owner>> lines) {
  for (const PdpLine<Owner>& l : lines) WritePdpLine(writer, owner, l);
}

// Read as the layout's text lines are read: the whole line trimmed of control characters.
QString ReadPdpText(core::SettingsReader& reader);

}  // namespace printing
