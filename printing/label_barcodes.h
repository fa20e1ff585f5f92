#pragma once
// The barcodes of a label: one EAN-13 or EAN-8 symbol per label with its digits under the bars
// (the digits encoded as they stand, the check digit not recomputed), and a Code 128 symbol
// (code set B after FNC1) for any print item. Patterns come from printing/document_barcodes.h.
#include <QString>

#include "printing/document_barcodes.h"
#include "printing/label_parameters.h"

namespace printing {

// The label's EAN: more than 6 characters, all digits; more than 8 an EAN-13 (12 get a "0" in
// front, beyond 13 ignored, missing positions encoded 0 and printed blank), else an EAN-8.
EanSymbol LabelEanSymbol(const QString& text);
// The item barcode's text: placeholders expanded, cut to BarcodeMaxLength when above 0.
QString LabelItemBarcodeText(const LabelSheetModel& model, const QString& text);

// Drawn on the run's painter at the current label origin.
void DrawLabelBarcode(const LabelSheetModel& model, const QString& text, bool outlineDigits);
void DrawItemBarcode(const LabelSheetModel& model, const RecParEtc2& item, const QString& text);

}  // namespace printing
