/*
 * Prints one document line inside the detail band at a given y and decides beforehand whether it
 * fits. PrintDetailLine first tries the compact annotation form; failing that, it sends the active
 * placements through PrintDetailPlacement, then draws photo, barcode and separator. Placement
 * heights are relative to the line, so y is added only at drawing time. Two shared states link the
 * lines: PrintRun() holds the measured and extra heights and the last photo's position,
 * DetailRun() the ditto memory and a deferred separator. LineFits may move y, so it has to run
 * before the line is printed at that y.
 */
#include "printing/detail_lines.h"

#include <QFileInfo>

#include "core/number_format_rounding.h"
#include "core/tables_document.h"
#include "documents/document_lookup.h"
#include "documents/document_value.h"
#include "documents/line_routines.h"
#include "masters/masters_services.h"
#include "printing/document_barcodes.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_pictures.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace printing {

namespace {

using documents::ARTC;

// The multi-column setting counts only with more than one column and a column width above 1. The
// article photos keep their own pitch in a single column only.
bool SingleColumn() {
  const PdpLayoutState& layout = PdpLayout();
  return !(layout.MultiColumnDetail && layout.DetailColumns > 1 && layout.DetailColumnWidth > 1);
}

// A line without an article counts as having no photo, and so does one whose photo path is not an
// existing file.
bool HasPhotoFile(const ARTC& line) {
  const storage::PuntElem article = documents::GetLineArticle(&line);
  return article != nullptr && QFileInfo(storage::GetElementPhotoPath(storage::ArticlesArchive(), article)).isFile();
}

// A null line gives 0, so the amount of a following line can be asked for at the end of the list.
double LineAmount(const documents::Document& document, const ARTC* line) {
  return line ? documents::LineAmount(line->REC, document.head().DAA) : 0;
}

// Whether the separator below the line is due.
bool SeparatorDue(const documents::Document& document, const ARTC& line, bool photoDrawn) {
  // The options are tried in this order and the first that applies decides. With a separate photo
  // pitch only a drawn photo earns a separator, whatever the later options say.
  const PdpLayoutState& layout = PdpLayout();
  if (!layout.SeparatorEnabled) return false;
  if (layout.PhotoPitchDifferent) return photoDrawn;
  const ARTC* next = line.Pasucc;
  // The last line of the list counts as followed by an empty row, so it gets its separator.
  if (layout.SeparatorOnlyEmptyRows)
    return next == nullptr || (next->REC.CODART.trimmed().isEmpty() && next->REC.DSCR.trimmed().isEmpty());
  if (!layout.SeparatorOnlyWithAmount) return true;
  // Depending on SeparatorAfter, the amount tested is this line's or the next one's. Without it, a
  // line followed by a text line of amount 0 gets no separator.
  if (layout.SeparatorAfter) return !core::IsZero(LineAmount(document, &line));
  return next == nullptr || !core::IsZero(LineAmount(document, next));
}

void DrawSeparatorAt(double y) { DrawSeparatorLine(PdpLayout().SeparatorX1, PdpLayout().SeparatorX2, y); }

// Only one y is held: a later deferral replaces one that has not been drawn yet.
void DeferSeparator(double y) { DetailRun().PendingSeparatorY = y; }

// A placement that draws nothing (inactive and without a barcode) needs no text.
bool DrawsSomething(const RecParDoc2& p) { return p.isActive() || (p.hCodBar > 0 && !p.DisCodBarOk); }

// The article's field n as printed: up to any comment, a category field as its category text.
QString ArticleFieldText(storage::PuntElem article, int n) {
  const storage::PArchivio archive = storage::ArticlesArchive();
  QString record;
  storage::GetElementText(article, record);
  const QString value = storage::GetFieldBeforeComment(archive, record, n);
  // Only a whole number from 1 to 250 in a field tied to a category list is translated. A 12 whose
  // category has no name prints "Cat. 12"; other values print as they stand.
  if (PdpLayout().CategoryMode > 0 && masters::GetCategoryListOfField(archive, n, false) > 0) {
    bool number = false;
    const int category = value.trimmed().toInt(&number);
    if (number && category >= 1 && category <= 250) {
      const QString name = CategoryText(masters::GetCategoryListOfField(archive, n, false), category);
      return name.trimmed().isEmpty() ? QStringLiteral("Cat. ") + QString::number(category) : name;
    }
  }
  return value.trimmed();
}

// An annotation: the description through placement 31 (or through placement 2 at the line's
// own y), advancing by the annotation pitch.
bool PrintedAsAnnotation(const documents::Document& document, const ARTC& line, double y, bool chargeable) {
  // True means the line has been printed here in full and the caller must stop. It needs a
  // description, no code, and no text from the active data numbered 3 and up, except 31 and,
  // through the caller's own test, a highlighted line.
  const PdpLayoutState& layout = PdpLayout();
  QString key = line.REC.CODART.trimmed();
  // DetailText is used because this is only a probe: PrintedDetailText would advance the partial
  // sums, and the line would be counted twice if it were then printed normally.
  for (int n = 3; n <= kDetailFieldCount && key.isEmpty(); ++n)
    if (n != 31 && layout.DetailFields[n].isActive()) key = DetailText(document, n, line, chargeable);
  if (line.REC.DSCR.trimmed().isEmpty() || !key.isEmpty()) return false;
  const RecParDoc2& own = layout.DetailFields[31];
  RecParDoc2 placement = own;
  // Placement 31 without any width borrows the position and font of placement 2. Its heights are
  // zeroed so that the text sits on the line's own y.
  if (own.Lung1 <= 0 && own.Lung2 <= 0) {
    placement = layout.DetailFields[2];
    placement.y1 = placement.y2 = 0;
  }
  PrintDetailPlacement(document, placement, line.REC.DSCR, DetailCaption(31), chargeable, false, line, y,
                       DetailDefaultAlignment(31));
  // The difference from the normal pitch, negative when annotations are tighter: 3.5 against a
  // pitch of 5 gives -1.5.
  PrintRun().ExtraLineHeight = layout.AnnotationPitch - layout.DetailPitch;
  if (SeparatorDue(document, line, false))
    DeferSeparator(y + layout.AnnotationPitch - 3 + layout.SeparatorSpaceBelow + 0.5);
  return true;
}

}  // namespace

bool LineFits(const ARTC& line, double& y) {
  const PdpLayoutState& layout = PdpLayout();
  // With a band ending at 227 and a pitch of 5, the last y that fits is 222.5.
  if (layout.DetailEndY < y + 0.9 * layout.DetailPitch) return false;
  if (!(layout.PhotoEnabled && layout.PhotoPitchDifferent && SingleColumn() && HasPhotoFile(line))) return true;
  const double photoY = PrintRun().PhotoY;
  // With the last photo at 100, a photo pitch of 40 and a detail pitch of 5, any y below 140
  // becomes 145. The caller's y is changed even when the result is false.
  if (y < photoY + layout.PhotoPitch) y = core::RoundToInt(photoY + layout.PhotoPitch + layout.DetailPitch);
  // A line with a photo needs the whole photo pitch free, not just 0.9 of a detail pitch.
  return layout.DetailEndY >= y + layout.PhotoPitch;
}

void PrintDetailPlacement(const documents::Document& document, const RecParDoc2& placement, const QString& text,
                          const QString& caption, bool chargeable, bool allowReferences, const ARTC& line, double y,
                          TextAlignment alignment) {
  PrintRunState& run = PrintRun();
  // The shift is made on a copy, since the layout's placement serves the following lines too.
  RecParDoc2 moved = placement;
  moved.y1 += y;
  moved.y2 += y;
  QString shown = text;
  // When field boxes are shown, an empty text becomes "..." so that its placement is still
  // visible.
  if (run.ShowFieldBoxes && shown.isEmpty()) shown = QStringLiteral("...");
  if (!shown.isEmpty() && allowReferences) {
    // Without the production module a text holding a "[DB" reference is dropped whole, including
    // its plain words.
    if (shown.contains(QLatin1String("[DB"), Qt::CaseInsensitive))
      shown = core::IsProductionEnabled() ? ReplaceReferences(document, QStringLiteral("DB"), &line, shown, chargeable)
                                          : QString();
    shown = ReplaceReferences(document, QStringLiteral("DT"), &line, shown, chargeable);
  }
  // An empty text can still belong to a placement with a barcode, so that is drawn before leaving.
  if (shown.isEmpty()) {
    DrawPlacementBarcode(document, moved, shown);
    return;
  }
  // Cleared first, so that a height left by an earlier text is not taken for this one.
  run.LastTextHeight = 0;
  PrintPlacement(document, moved, shown, caption, alignment);
  if (run.LastTextHeight > 0)
    run.TallestContent =
        std::max(run.TallestContent, std::max(placement.y1, placement.y2) +
                                         core::RoundToInt(core::SafeDivide(run.LastTextHeight, run.ScaleY)));
}

void PrintDetailLine(const documents::Document& document, ARTC& line, double y, bool hasArticleFields) {
  const PdpLayoutState& layout = PdpLayout();
  PrintRunState& run = PrintRun();
  DetailRunState& detail = DetailRun();
  run.TallestContent = 0;
  const bool chargeable = IsChargeableLine(document, line);
  // An "E" in the sixth extra column, in either case, makes datum 44 replace the description,
  // provided placement 44 is active. Such a line is not tried as an annotation.
  const bool highlighted =
      layout.DetailFields[44].isActive() && line.REC.ColAgg[6].contains(QLatin1Char('E'), Qt::CaseInsensitive);
  // An annotation ends here: it leaves the ditto memory as it was and draws no photo or barcode.
  if (!highlighted && layout.AnnotationsDifferent && !line.ArtcRaggrOk &&
      PrintedAsAnnotation(document, line, y, chargeable))
    return;
  for (int n = 1; n <= kDetailFieldCount; ++n) {
    int datum = n;
    if (n == 2 && highlighted)
      datum = 44;
    else if (n == 31 || n == 44)
      continue;
    // The skip comes before the text is built, so a column that is not drawn does not advance its
    // partial sum.
    if (!DrawsSomething(layout.DetailFields[datum])) continue;
    PrintDetailPlacement(document, layout.DetailFields[datum], PrintedDetailText(document, datum, line, chargeable),
                         DetailCaption(datum), chargeable, false, line, y, DetailDefaultAlignment(datum));
  }
  // Stored after the loop, because datum 2 compares this line with the previous one.
  detail.HasLast = true;
  detail.LastCode = line.REC.CODART;
  detail.LastDescription = line.REC.DSCR;
  for (int n = 1; n <= kNameFieldCount; ++n)
    if (layout.NameFields[n].isActive())
      PrintDetailPlacement(document, layout.NameFields[n], layout.NameTexts[n], QString(), chargeable, true, line, y,
                           TextAlignment::Left);
  const storage::PuntElem article = hasArticleFields ? documents::GetLineArticle(&line) : nullptr;
  if (article != nullptr)
    for (int n = 1; n <= kWideSectionCount; ++n)
      if (layout.ArticleFields[n].isActive())
        PrintDetailPlacement(document, layout.ArticleFields[n], ArticleFieldText(article, n),
                             storage::GetFieldName(storage::ArticlesArchive(), n), chargeable, false, line, y,
                             TextAlignment::Left);
  bool photoDrawn = false;
  if (layout.PhotoEnabled) {
    double photoY = y - 3;
    // With its own pitch a photo starts at least one photo pitch below the last, even if the line
    // itself is higher.
    if (layout.PhotoPitchDifferent && SingleColumn()) photoY = std::max(y - 3, run.PhotoY + layout.PhotoPitch);
    photoDrawn = DrawLinePhoto(line, 0, 0, photoY);
    if (photoDrawn && layout.TwoUpVertical) DrawLinePhoto(line, 0, run.HalfHeight, photoY);
    if (photoDrawn && layout.TwoUpHorizontal) DrawLinePhoto(line, run.HalfWidth, 0, photoY);
  }
  if (layout.BarcodeEnabled) {
    // The arguments run x offset, y, y offset here, while DrawLinePhoto takes both offsets before
    // y.
    DrawLineBarcode(line, 0, y - 3, 0);
    if (layout.TwoUpVertical) DrawLineBarcode(line, 0, y - 3, run.HalfHeight);
    if (layout.TwoUpHorizontal) DrawLineBarcode(line, run.HalfWidth, y - 3, 0);
  }
  const bool due = SeparatorDue(document, line, photoDrawn);
  // The compact advance needs a pitch of at least twice both the annotation pitch and the tallest
  // content, and no extra height already set. Any other line keeps its full pitch and draws its
  // separator at once.
  if (!layout.AnnotationsDifferent || layout.DetailPitch < 2 * layout.AnnotationPitch ||
      layout.DetailPitch < 2 * run.TallestContent || run.ExtraLineHeight != 0) {
    if (!due) return;
    const double base = photoDrawn && layout.PhotoPitchDifferent ? y - 3 : y + layout.DetailPitch - 3;
    const double s = base + layout.SeparatorSpaceBelow;
    // A deferred separator is drawn only if it lies inside the band and above the new one. It is
    // forgotten in either case, so it cannot reappear lower down or on another page.
    if (detail.PendingSeparatorY > layout.DetailStartY && detail.PendingSeparatorY < s)
      DrawSeparatorAt(detail.PendingSeparatorY);
    detail.PendingSeparatorY = -1;
    DrawSeparatorAt(s);
    return;
  }
  // With a pitch of 10, an annotation pitch of 4 and content 3.5 high, the line advances by 4 and
  // the extra height is -6.
  const double advance = std::max<double>(layout.AnnotationPitch, run.TallestContent);
  run.ExtraLineHeight = core::RoundToInt(advance - layout.DetailPitch);
  if (due) DeferSeparator(y + advance - 3 + layout.SeparatorSpaceBelow + 0.5);
}

}  // namespace printing
