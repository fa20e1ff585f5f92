// The label print run: copies, places on the sheet, and the drawing of each label.
#include "printing/label_print_run.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <cmath>

#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "printing/label_barcodes.h"
#include "printing/page_preview.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/master_file_hooks.h"
#include "storage/record_file.h"

namespace printing {

// Prints or previews sheets of labels from one run state that the drawing functions here share
// instead of passing it along. RunLabelPrint collects the subjects and opens a device, and
// RenderLabels resets this state, works out the scale and hands each subject to PrintRecordLabels.
// That sets the line, the place and the origin before DrawLabel loads the record text and draws
// the items. The order matters: the field, header and line getters and the millimetre conversions
// read whatever the state holds at that moment, so they give the right label only from inside a
// run.
LabelRunState& LabelRun() { return core::StateOf<LabelRunState>(); }

namespace label_run {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) { return int(std::nearbyint(value)); }

// Field n, counted from 1, is cut from the record text that DrawLabel loaded for the current
// label. Without an archive, or with n outside 1 to Arita, the result is empty, so the 240 field
// items can be walked whatever the archive's field count.
QString RecordField(int n) {
  storage::PArchivio archive = LabelRun().archive;
  if (archive == nullptr || n < 1 || n > archive->Arita) return {};
  return storage::GetField(archive, LabelRun().recordText, n);
}

// A blank value comes back without its name, so an unfilled datum leaves no lone caption on the
// label.
QString WithName(bool namesOn, const QString& name, const QString& value) {
  if (namesOn && !core::IsBlank(value)) return name + QLatin1Char(' ') + value;
  return value;
}

}  // namespace label_run

// Takes millimetres inside the label, adds the label's origin on the sheet, then scales and shifts
// to device units. With x 3, origin 70, scale 4 and offset 3 the result is 73 x 4 + 3 = 295. The
// offset is added after rounding, so it moves everything by the same whole amount.
int LabelToDeviceX(double x) {
  const LabelRunState& r = LabelRun();
  return label_run::Round((x + r.origin.x) * r.scaleX) + r.offset;
}
int LabelToDeviceY(double y) {
  const LabelRunState& r = LabelRun();
  return label_run::Round((y + r.origin.y) * r.scaleY) + r.offset;
}

// Mode 3 takes the line's packages, the other modes from 2 up its quantity, mode 1 a field of the
// record and the rest the fixed count. Modes from 2 up give 0 for a subject without a document
// line. A result of 0 or less prints nothing, because the copies loop of PrintRecordLabels does
// not start.
int LabelCopies(const LabelSheetModel& m, const LabelRunOptions& options, const LabelSubject& subject) {
  int copies = 0;
  if (m.CopiesMode >= 2) {
    const double quantity = subject.line ? subject.line->QTA1 : 0;
    const double packages = subject.line ? subject.line->Ncolli : 0;
    copies = label_run::Round(m.CopiesMode == 3 ? packages : quantity);
  } else if (m.CopiesMode == 1) {
    copies = core::TextToIntDef0(storage::GetElementRawField(options.archive, subject.element, m.CopiesField));
  } else {
    copies = m.CopiesExact;
  }
  // The division rounds up so that a remainder still gets a label: 10 copies with divisor 4 give
  // 13 / 4 = 3.
  if (options.divideCopies && options.divisor > 1) copies = (copies + options.divisor - 1) / options.divisor;
  return copies;
}

// The subjects point into the document's lines and the archive's elements without copying them, so
// both must stay unchanged until the run is over. In document mode a line whose article is not
// found gives no subject.
QList<LabelSubject> LabelSubjects(const LabelRunOptions& options) {
  QList<LabelSubject> subjects;
  if (options.docMode) {
    if (options.document == nullptr) return subjects;
    for (const documents::ARTC* node = options.document->lines.first(); node; node = node->Pasucc)
      if (storage::PuntElem article = documents::GetLineArticle(node)) subjects.append({article, &node->REC});
    return subjects;
  }
  if (options.archive == nullptr) return subjects;
  for (storage::PuntElem e = options.archive->PElemtr; e; e = e->Psucc) {
    if (e->ValidoSel) subjects.append({e, nullptr});
    // The break comes after the selection test and ends the walk at the first element, so an
    // unselected one leaves the list empty.
    if (options.onlyCurrent) break;
  }
  return subjects;
}

namespace label_run {

// The header of the run's document; an empty one outside a document-mode run.
const documents::Rec_TestFatt2v& RunHeader() {
  // A static empty header lets the function return a reference in archive runs too; the header
  // data then come out of blank fields.
  static const documents::Rec_TestFatt2v none;
  const documents::Document* document = LabelRun().document;
  return document != nullptr ? document->head() : none;
}

int RunKind() {
  const documents::Document* document = LabelRun().document;
  return document != nullptr ? document->ref.kind : 0;
}

}  // namespace label_run

// The numbers must stay in step with GetHeaderDatum, which joins this name to the value of the
// same number. From 14 to 46 the name is the header's own question text, stored from 1: n = 14
// reads DOMANDE3[1] and n = 46 reads DOMANDE3[33]. Other numbers give an empty name.
QString GetHeaderDatumName(const documents::Rec_TestFatt2v& header, int n) {
  static const QStringList names = {QStringLiteral("Tipo documento"),
                                    QStringLiteral("Numero documento"),
                                    QStringLiteral("Data documento"),
                                    QStringLiteral("Nome destinatario"),
                                    QStringLiteral("Cont. Nome destinatario"),
                                    QStringLiteral("Indirizzo destinatario"),
                                    QStringLiteral("Città destinatario"),
                                    QStringLiteral("Nome dest. merce"),
                                    QStringLiteral("Indirizzo dest. merce"),
                                    QStringLiteral("Città dest. merce"),
                                    QStringLiteral("Partita IVA"),
                                    QStringLiteral("Codice Fiscale"),
                                    QStringLiteral("Utente che ha inserito il doc.")};
  if (n >= 1 && n <= names.size()) return names[n - 1];
  if (n >= 14 && n <= 46) return header.DOMANDE3[n - 13];
  if (n == 47) return QStringLiteral("Ultimo Utente che ha modificato il doc.");
  return {};
}

QString GetHeaderDatum(int n) {
  const documents::Rec_TestFatt2v& h = label_run::RunHeader();
  // Data 8 to 10 stay empty for document kinds without a goods destination, even when the header
  // has text in those fields.
  const bool destination = documents::HasGoodsDestinationOf(label_run::RunKind());
  QString value;
  switch (n) {
    case 1: value = h.NomeDoc; break;
    case 2: value = documents::DocumentNumberTextOf(h, LabelRun().alphanumericNumbers); break;
    case 3: value = core::DateText(h.DGG, h.DMM, h.DAA); break;
    case 13: value = core::GetUserNameByNumber(h.NumUtenteIns5); break;
    case 47: value = core::GetUserNameByNumber(h.NumUtenteMod5); break;
    case 4: value = h.DestFattNom1; break;
    case 5: value = h.DestFattNom2; break;
    case 6: value = h.DestFattInd; break;
    case 7: value = h.Cap + QLatin1Char(' ') + h.DestFattCit + QLatin1Char(' ') + h.Prov; break;
    case 8: value = destination ? h.DestMercNom : QString(); break;
    case 9: value = destination ? h.DestMercInd : QString(); break;
    case 10: value = destination ? h.DestMercCit : QString(); break;
    case 11: value = h.PartitaIva; break;
    case 12: value = h.CodiceFisc; break;
    default:
      // The answers share the index of the questions in GetHeaderDatumName, so n = 20 prints
      // DOMANDE3[7] followed by RISPOSTE3[7].
      if (n >= 14 && n <= 46) value = h.RISPOSTE3[n - 13];
  }
  return label_run::WithName(LabelSheet().HeaderNamesOn, GetHeaderDatumName(h, n), value);
}

// Numbers 4 to 7 and those above 30 have no name, and GetLineDatum has no value for them either,
// so their items stay empty. A number added here needs its case there as well.
QString GetLineDatumName(int kind, int n) {
  switch (n) {
    case 1: return QStringLiteral("Cod. ") + storage::GetArticleNameSingular();
    case 2: return QStringLiteral("Descrizione");
    case 3: return QStringLiteral("Unità di Misura");
    case 8: return QStringLiteral("Quantità");
    case 9:
      // The same stored number, Ncolli, is captioned as delivered quantity or as packages
      // depending on the document kind.
      return documents::IsDeliveredQuantityTrackedOf(kind) ? QStringLiteral("Consegnato") : QStringLiteral("N.Colli");
    case 10: return QStringLiteral("Sconto 1");
    case 11: return QStringLiteral("Sconto 2");
    case 12: return QStringLiteral("Sconto 3");
    case 13: return QStringLiteral("Sconto effettivo");
    case 14: return QStringLiteral("Sconto totale");
    case 15: return QStringLiteral("Prezzo da scontare");
    case 16: return QStringLiteral("Prezzo scontato");
    case 17: return QStringLiteral("Importo da scontare");
    case 18: return QStringLiteral("Importo scontato");
    case 19: return QStringLiteral("Costo di acquisto");
    case 20: return QStringLiteral("Aliquota IVA");
    // The list numbers do not follow the datum numbers: 21 takes list 6, while 22 to 24 take lists
    // 3 to 5. GetLineDatum pairs them with CodProd0 and with CodProd1 to CodProd3.
    case 21: return storage::CategoryListCaption(6);
    case 22: return storage::CategoryListCaption(3);
    case 23: return storage::CategoryListCaption(4);
    case 24: return storage::CategoryListCaption(5);
    default:
      if (n >= 25 && n <= 30) return storage::GetExtraColumnTitle(QStringLiteral("Colonna aggiuntiva "), n - 24);
      return {};
  }
}

// Reads the line that PrintRecordLabels put in the run state; a subject without a line gives an
// empty text, without a name. Prices, quantities and amounts each have their own format code, some
// of them depending on the document kind.
QString GetLineDatum(int n) {
  const documents::Rec_DettFatt2v* line = LabelRun().line;
  if (line == nullptr) return {};
  // The factor is the share of the price left after the three discounts: with 0.81, a price of 100
  // prints as 81 for datum 16 and the effective discount of datum 13 is 19.
  const double factor = documents::ComputeDiscountFactor(line->SC1, line->SC2, line->SC_3);
  // A gift is told by the labelled document's own year; the lines of no document by the working year.
  const documents::Document* document = LabelRun().document;
  const bool gift = documents::IsGiftLine(line->DSCR, document != nullptr ? document->head().DAA : core::TodayYear());
  const int percent = core::SystemData().PercentPlusFormat;
  const int kind = label_run::RunKind();
  const int priceCode = documents::PriceFormatCodeOf(kind);
  QString value;
  switch (n) {
    case 1: value = line->CODART; break;
    case 2: value = line->DSCR; break;
    case 3: value = line->UM3; break;
    case 8: value = core::FormatNumber(core::SystemData().QuantityFormat, true, line->QTA1); break;
    case 9: value = core::FormatNumber(documents::QuantityFormatCodeFineOf(kind), true, line->Ncolli); break;
    case 10: value = core::FormatNumber(percent, true, line->SC1); break;
    case 11: value = core::FormatIntegerBlankZero(line->SC2); break;
    case 12: value = core::FormatIntegerBlankZero(line->SC_3); break;
    case 13: value = core::FormatNumber(percent, true, (1 - factor) * 100); break;
    case 14: value = documents::FormatDiscountText(line->SC1, line->SC2, line->SC_3); break;
    case 15: value = core::FormatNumber(priceCode, true, line->PRZ); break;
    case 16: value = core::FormatNumber(priceCode, true, factor * line->PRZ); break;
    case 17:
      // A gift line leaves both amounts blank, and with them their names, while its quantity and
      // prices still print.
      if (!gift) value = core::FormatNumber(documents::GetAmountFormatCode(), true, line->QTA1 * line->PRZ);
      break;
    case 18:
      if (!gift) value = core::FormatNumber(documents::GetAmountFormatCode(), true, factor * line->QTA1 * line->PRZ);
      break;
    case 19: value = core::FormatNumber(priceCode, true, line->CstUlt); break;
    case 20: value = core::FormatNumber(core::Tables().VatRateFormat, true, line->IVA3); break;
    case 21: value = core::FormatIntegerBlankZero(line->CodProd0); break;
    case 22: value = core::FormatIntegerBlankZero(line->CodProd1); break;
    case 23: value = core::FormatIntegerBlankZero(line->CodProd2); break;
    case 24: value = core::FormatIntegerBlankZero(line->CodProd3); break;
    default:
      if (n >= 25 && n <= 30) value = line->ColAgg[n - 24];
  }
  return label_run::WithName(LabelSheet().LineNamesOn, GetLineDatumName(kind, n), value);
}

// Replaces tags such as [CE3] (record field), [TS4] (header datum) and [DT2] (line datum) by their
// values. The kinds are handled in that order, so a tag brought in by a field's value is still
// expanded when it is of the same or a later kind, not of an earlier one. Outside a document line
// the TS and DT tags are replaced by nothing.
QString ExpandLabelPlaceholders(const QString& raw) {
  QString text = core::TrimControls(raw);
  if (text.isEmpty()) return text;
  const bool records = !LabelRun().line;
  for (const QString& tag : {QStringLiteral("CE"), QStringLiteral("TS"), QStringLiteral("DT")}) {
    // Each round replaces one tag. The cap ends the loop when a value contains its own tag, which
    // would otherwise be expanded for ever.
    for (int round = 0; round < 31; ++round) {
      const qsizetype p = text.indexOf(QLatin1Char('[') + tag);
      const qsizetype q = text.indexOf(QLatin1Char(']'));
      // At least one character must stand between the two-letter tag and the bracket. In "[CE3]" p
      // is 0 and q is 4, so the number is the single character at 3 and the replacement covers 5
      // characters.
      if (p < 0 || q <= p + 3) break;
      const int n = core::TextToIntDef0(text.mid(p + 3, q - p - 3));
      // A tag without a positive number stays in the text as written and ends the search for its
      // kind.
      if (n <= 0) break;
      QString value;
      if (tag == QLatin1String("CE"))
        value = label_run::RecordField(n);
      else if (!records && tag == QLatin1String("TS"))
        value = GetHeaderDatum(n);
      else if (!records)
        value = GetLineDatum(n);
      text.replace(p, q - p + 1, core::TrimControls(value));
    }
  }
  return core::TrimControls(text);
}

// Prefix and suffix are added only to a text that is not empty, so an empty field does not print
// its unit or caption alone. The placeholders are expanded last, which lets the prefix and suffix
// contain tags too.
QString ComposeItemText(const QString& raw, const QString& prefix, const QString& suffix) {
  QString value = core::TrimControls(raw);
  if (!value.isEmpty()) {
    if (!prefix.isEmpty()) value = prefix + QLatin1Char(' ') + value;
    if (!suffix.isEmpty()) value = value + QLatin1Char(' ') + suffix;
  }
  return ExpandLabelPlaceholders(value);
}

// The smallest size tried when a text is too wide: half the item's size, but not below 5 points.
// Size 12 may go down to 6, while size 8 stops at 5 and not at 4.
int LabelShrinkLimit(int size) { return std::max(5, std::min(label_run::Round(size * 0.5), size)); }

namespace label_run {

// Changes only what differs from the name, size, style and colour remembered in the run state.
// Code that sets the painter's font or pen directly must therefore bring the remembered values
// into line, as RenderLabels and DrawPageGuides do, or the next item may be drawn with the wrong
// look.
void SetFont(const QString& name, int size, int style, int colour) {
  LabelRunState& r = LabelRun();
  QPainter& p = *r.painter;
  QFont font = p.font();
  if (!name.isEmpty() && name != r.fontName) {  // an item without a font keeps the one in use
    font.setFamily(name);
    r.fontName = name;
  }
  // The remembered size is the one asked for, while the font gets at least 1 point because Qt
  // refuses sizes of 0 or less.
  if (size != r.fontSize) font.setPointSize(std::max(1, size)), r.fontSize = size;
  if (style != r.fontStyle) {
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    r.fontStyle = style;
  }
  p.setFont(font);
  if (colour != r.fontColour) {
    // Red is in the lowest byte, so 255 is pure red and 0xff0000 is blue.
    p.setPen(QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
    r.fontColour = colour;
  }
}

// Page frame, cut lines and data boxes are working aids: they show in the preview, and on paper
// only when the options ask for it.
bool OutlinesShown(const LabelRunOptions& o) { return LabelRun().preview || o.alsoInPrint; }

}  // namespace label_run

// Draws one line of text in a box whose height is that of the font, centred on y. A text too wide
// is first made smaller, unless the options ask to truncate; what still does not fit is cut by the
// clip. The alignment here is 0 left, 1 centred, 2 right.
void DrawLabelText(const LabelSheetModel&, const LabelRunOptions& options, const QString& text, int alignment,
                   const QString& font, double x, double y, double width, int style, int size, int colour) {
  if (core::IsBlank(text) || width < 1 || y < 1) return;
  LabelRunState& r = LabelRun();
  QPainter& p = *r.painter;
  // The clamp keeps the style apart from the -1 that DrawPageGuides uses to mark it as unknown,
  // and a negative colour becomes black.
  label_run::SetFont(font, size, std::clamp(style, 0, 15), colour < 0 ? 0 : colour);
  const int left = LabelToDeviceX(x);
  const int w = label_run::Round(width * r.scaleX);
  const int right = left + w;
  int tw = p.fontMetrics().horizontalAdvance(text);
  int current = size;
  if (!options.truncate && w < tw) {
    const int limit = LabelShrinkLimit(size);
    // The size drops one point at a time and the text is measured again, because widths do not
    // shrink exactly with the size. The body runs before the limit is tested, so a wide text loses
    // at least one point.
    do {
      --current;
      label_run::SetFont(font, current, r.fontStyle, r.fontColour);
      tw = p.fontMetrics().horizontalAdvance(text);
    } while (w < tw && current > limit);
  }
  r.lastTextSize = current;
  const int th = p.fontMetrics().height();
  const int top = LabelToDeviceY(y) - th / 2;
  const int room = w - tw;
  // The text keeps a small gap from the box edge when there is room. With left 10, width 100 and a
  // text of 60 it starts at 12 on the left, 30 centred and 47 on the right. With no room it starts
  // at the left edge whatever the alignment, so the cut falls on its end.
  int at = left + std::max(0, std::min(2, room));
  if (alignment == 2 && room > 0) at = right - tw - std::min(3, room);
  if (alignment == 1 && room > 0) at = left + room / 2;
  const QRect box(QPoint(left, top), QPoint(right, top + th));
  p.save();
  // The clip lies between save and restore so that it does not limit the items drawn afterwards.
  p.setClipRect(box);
  p.drawText(QPoint(at, top + p.fontMetrics().ascent()), text);
  p.restore();
  if (options.showDataBoxes && label_run::OutlinesShown(options)) p.drawRect(box);
}

// An end below 1 means the height follows the picture. From 10 to 50 across and from 5 down, an
// 800 x 600 picture gets 600 x 40 / 800 = 30 mm and ends at 35.
LabelImageBox ImageBoxFor(const LabelImageSlot& slot, QSize image) {
  LabelImageBox box{double(slot.FromX), double(slot.FromY), double(slot.ToX), double(slot.ToY)};
  if (slot.ToY < 1 && image.width() > 0)
    box.toY = label_run::Round(double(image.height()) * (slot.ToX - slot.FromX) / image.width()) + slot.FromY;
  return box;
}

namespace label_run {

// Without stretching, the picture takes the smaller of the two scales and is centred in the space
// left. In a 40 x 40 box an 800 x 400 picture has scales 0.05 and 0.1, so it becomes 40 x 20 and
// starts 10 mm lower. An empty size takes the whole box, which also avoids a division by zero.
QRectF FitImageBox(const LabelImageBox& b, QSize image, bool stretch) {
  const double bw = std::abs(b.toX - b.fromX), bh = std::abs(b.toY - b.fromY);
  if (stretch || image.isEmpty()) return {b.fromX, b.fromY, bw, bh};
  const double rx = bw / image.width(), ry = bh / image.height();
  double w = 0, h = 0;
  if (ry >= rx) {
    w = Round(bw);
    h = std::trunc(image.height() * rx);
  } else {
    w = std::trunc(image.width() * ry);
    h = Round(bh);
  }
  return {b.fromX + std::trunc((bw - w) / 2), b.fromY + std::trunc((bh - h) / 2), w, h};
}

void DrawImageFile(const QString& path, const LabelImageSlot& slot, bool stretch) {
  QImage image(path);
  if (image.isNull()) return;
  const QRectF mm = FitImageBox(ImageBoxFor(slot, image.size()), image.size(), stretch);
  // Both corners are converted separately, so the picture's edges round like those of text and
  // boxes at the same millimetres.
  const QRect device(QPoint(LabelToDeviceX(mm.left()), LabelToDeviceY(mm.top())),
                     QPoint(LabelToDeviceX(mm.right()), LabelToDeviceY(mm.bottom())));
  LabelRun().painter->drawImage(device, image);
}

void DrawLabelImage(const LabelSheetModel& m, const LabelImageSlot& slot) {
  if (!slot.Insert) return;
  const QString path = core::JoinPathUnlessQualified(core::WorkingFolders().DocumentsFolder, slot.FileName);
  if (!QFileInfo(path).isFile()) {
    // The message appears once and disarms itself; DrawPageGuides arms it again for each sheet.
    // Otherwise a missing file would stop the user at every label.
    if (LabelRun().imageErrorArmed) {
      LabelRun().imageErrorArmed = false;
      core::ShowTranslatedErrorParts(QStringLiteral("File immagine "), QLatin1Char('"') + path + QLatin1Char('"'),
                                     QStringLiteral(" non trovato"));
    }
    return;
  }
  DrawImageFile(path, slot, m.StretchImages);
}

void DrawLabelPhoto(const LabelSheetModel& m, storage::PuntElem element) {
  if (!m.PhotoOn || element == nullptr || LabelRun().archive == nullptr) return;
  const QString path = storage::GetElementPhotoPath(LabelRun().archive, element);
  // A record without a photo is normal, so it is skipped without a message, unlike a fixed image
  // of the layout.
  if (core::IsBlank(path) || !QFileInfo(path).isFile()) return;
  LabelImageSlot box{m.PhotoFromX, m.PhotoToX, m.PhotoFromY, m.PhotoToY, path, true};
  DrawImageFile(path, box, m.StretchImages);
}

void DrawLabelItem(const LabelSheetModel& m, const LabelRunOptions& o, const RecParEtc2& item, QString text) {
  const QString key = core::TrimControls(text).toUpper();
  for (int n = 1; n <= 3; ++n)
    if (key == QStringLiteral("NOTE-%1").arg(n)) text = LabelRun().notes[n];
  if (!item.DisParamOk && item.Lung1 >= 1) {
    const int own = item.Alln1 % 100;
    // Only the last two digits count: 102 gives 2, which is centred (code 1 for DrawLabelText),
    // while 100 gives 0 and falls back to the sheet's alignment.
    const int alignment = own >= 1 && own <= 3 ? own - 1 : m.AlignmentCode;
    DrawLabelText(m, o, ComposeItemText(text, item.Prefisso, item.Suffisso), alignment, item.Cart1, item.x1, item.y1,
                  item.Lung1, item.Styl1, item.Size1, item.Colr1);
  }
  // The barcode gets the text without prefix and suffix, and is handled even when the item has no
  // text box.
  DrawItemBarcode(m, item, text);
}

// Expects the line, the notes and the origin to be set already by PrintRecordLabels. Images come
// first, so that barcodes and texts drawn later lie on top of them.
void DrawLabel(const LabelSheetModel& m, const LabelRunOptions& o, storage::PuntElem element) {
  LabelRunState& r = LabelRun();
  r.element = element;
  // Cleared first so that a subject without an element does not print the fields of the label
  // before.
  r.recordText.clear();
  if (element) storage::GetElementText(element, r.recordText);
  for (int n = 1; n <= kLabelImages; ++n) DrawLabelImage(m, m.LabelImages[n]);
  if (m.BarcodeOn) {
    const QString code = m.BarcodeFromValue ? m.BarcodeValue : RecordField(m.BarcodeField);
    DrawLabelBarcode(m, code, o.showDataBoxes && OutlinesShown(o));
  }
  DrawLabelPhoto(m, element);
  for (int n = 1; n <= kLabelOtherItems; ++n) DrawLabelItem(m, o, m.ConstantItems[n], m.ConstantTexts[n]);
  if (o.docMode)
    for (int n = 1; n <= kLabelOtherItems; ++n) {
      // The item's index is also the number of the datum it prints; indexes without a datum give
      // an empty text.
      DrawLabelItem(m, o, m.HeaderItems[n], GetHeaderDatum(n));
      DrawLabelItem(m, o, m.LineItems[n], GetLineDatum(n));
    }
  for (int n = 1; n <= kLabelFieldItems; ++n) DrawLabelItem(m, o, m.FieldItems[n], RecordField(n));
  ++r.labelsDrawn;
}

// Runs at the start of every sheet, and besides the guide lines it resets what the items rely on:
// the remembered style and colour, the black pen and the image message.
void DrawPageGuides(const LabelSheetModel& m, const LabelRunOptions& o) {
  LabelRunState& r = LabelRun();
  QPainter& p = *r.painter;
  // No item has style -1, so the first SetFont on the sheet sets the style again. The colour is
  // put right at the end, together with the black pen.
  r.fontColour = r.fontStyle = -1;
  const int k = r.offset;
  if (o.showPage && OutlinesShown(o)) {
    // A layout without a page height gets the A4 proportions: a width of 200 gives 283.
    const double h = m.PageHeight > 1 ? m.PageHeight : Round(m.PageWidth * 297 / 210);
    p.setPen(QColor(128, 128, 128));
    const QRect page(QPoint(k, k), QPoint(Round(m.PageWidth * r.scaleX) + k, Round(h * r.scaleY) + k));
    p.drawRect(page);
    if (r.preview) {  // a shadow along the bottom and the right side
      p.setPen(Qt::black);
      for (int i = 1; i <= 6; ++i) {
        p.drawLine(page.left() + 6, page.bottom() + i, page.right() + i, page.bottom() + i);
        p.drawLine(page.right() + i, page.top() + 6, page.right() + i, page.bottom() + i);
      }
    }
  }
  r.imageErrorArmed = true;
  if (o.showCuts && OutlinesShown(o)) {
    p.setPen(QColor(0, 128, 0));
    const int x0 = Round(m.LeftSpace * r.scaleX) + k, y0 = Round(m.TopSpace * r.scaleY) + k;
    const int px = Round(m.PitchX * r.scaleX), py = Round(m.PitchY * r.scaleY);
    // There is one line more than there are columns, so that the last label is closed too. The
    // lines follow the even pitches; the per-column and per-row corrections are not in them.
    for (int c = 0; c <= m.Columns; ++c) p.drawLine(x0 + c * px, y0, x0 + c * px, y0 + m.Rows * py);
    for (int row = 0; row <= m.Rows; ++row) p.drawLine(x0, y0 + row * py, x0 + m.Columns * px, y0 + row * py);
  }
  p.setPen(Qt::black);
  r.fontColour = 0;
}

// Copies and places of one subject; false when a page could not be started.
bool PrintRecordLabels(LabelSheetModel& m, const LabelRunOptions& o, const LabelSubject& s) {
  LabelRunState& r = LabelRun();
  r.line = s.line;
  int copies = 0;
  if (o.docMode && o.editCopiesGrid) {
    // The grid rows are matched to the subjects by order alone, so the counter advances for every
    // subject, even one with 0 copies. A subject beyond the last row gets no copies and empty
    // notes.
    ++r.gridLine;
    r.notes = {};
    if (r.gridLine <= o.copiesRows.size()) {
      const LabelCopiesRow& row = o.copiesRows[r.gridLine - 1];
      r.notes = row.notes;
      copies = core::TextToIntDef0(row.copies);
    }
  } else {
    copies = LabelCopies(m, o, s);
  }
  for (int c = 0; c < copies && !r.stop; ++c) {
    // The position is the last place used. On a sheet of 3 x 8 with 5 places skipped the first
    // label goes to place 6, and after place 24 the next label opens a new sheet.
    if (r.position < m.Columns * m.Rows) {
      ++r.position;
    } else {
      // The preview shows a single sheet, so a full one ends the whole run and not just this
      // subject.
      if (r.preview) {
        r.stop = true;
        break;
      }
      // Without form feeds the device stays on the same page and the page count does not move, but
      // the places start again from 1 and the guides are drawn anew.
      if (!m.NoFormFeed) {
        if (!r.device->newPage(false)) return false;
        ++r.pages;
      }
      ++r.sheets;
      // The counter goes back to 0 after each pause, so with pauseEvery 2 the message comes at
      // every second change of sheet.
      if (o.pauseSheets && r.sheets >= o.pauseEvery) {
        core::ShowMessageText(QStringLiteral("Pausa inserimento fogli"));
        r.sheets = 0;
      }
      DrawPageGuides(m, o);
      r.position = 1;
    }
    r.origin = LabelPosition(m, r.position);
    r.placed.append({r.pages, r.position});
    DrawLabel(m, o, s.element);
  }
  return true;
}

}  // namespace label_run

bool RenderLabels(const LabelSheetModel& model, const LabelRunOptions& o, const QList<LabelSubject>& subjects,
                  PrintDevice& device, bool preview) {
  // A copy, because LabelPosition may set Columns to 1 and the caller's layout must not change.
  LabelSheetModel m = model;
  LabelRunState& r = LabelRun();
  // Everything left by an earlier run goes here, so the fields below must be set after this line.
  r = LabelRunState{};
  r.preview = preview;
  r.device = &device;
  r.painter = &device.painter();
  r.position = std::max(0, o.skip);
  r.pages = 1;
  r.archive = o.archive;
  r.document = o.docMode ? o.document : nullptr;
  if (r.document != nullptr)
    r.alphanumericNumbers = documents::AlphanumericNumberingOf(r.document->ref.kind, r.document->ref.series);
  const QSizeF page = device.pageSize();
  if (preview) {
    // The 0.98 and the offset of 3 leave room for the frame and its shadow. For a 938-pixel
    // picture and a 210 mm sheet the right edge falls at 919 + 3 = 922 and the shadow ends at 928.
    r.scaleX = r.scaleY = m.PageWidth == 0 ? 0 : page.width() * 0.98 / m.PageWidth;
    r.offset = 3;
  } else if (m.PrintFactor >= 1) {
    // A print factor of 1 or more is used as device units per millimetre on both axes, whatever
    // the page size of the device.
    r.scaleX = r.scaleY = m.PrintFactor;
  } else {
    r.scaleX = m.PageWidth == 0 ? 0 : page.width() / m.PageWidth;
    // The height has its own scale only with a page height above 1 and a row count other than 1;
    // otherwise the horizontal scale is used for both, which keeps the proportions.
    r.scaleY = m.Rows != 1 && m.PageHeight > 1 ? page.height() / m.PageHeight : r.scaleX;
  }
  QFont font(o.defaultFont);
  font.setPointSize(o.defaultFontSize);
  r.painter->setFont(font);
  // The remembered name and size must match the font just given to the painter, since SetFont
  // skips what it believes is already set.
  r.fontName = o.defaultFont;
  r.fontSize = o.defaultFontSize;
  r.painter->setBrush(Qt::NoBrush);
  core::Ui().setBusyCursor(true);
  label_run::DrawPageGuides(m, o);
  bool ok = true;
  for (const LabelSubject& s : subjects) {
    if (r.stop) break;
    if (!label_run::PrintRecordLabels(m, o, s)) {
      // A failed page leaves the loop instead of returning, so that the busy cursor is still
      // switched off below.
      ok = false;
      break;
    }
  }
  core::Ui().setBusyCursor(false);
  return ok;
}

// The preview draws into the shared picture and returns without a dialog. Printing asks for
// confirmation only when no PDF file is named, and a refusal returns false without an error
// message.
bool RunLabelPrint(LabelOutput output, const LabelRunOptions& o, const QString& pdfFile) {
  const QList<LabelSubject> subjects = LabelSubjects(o);
  const LabelSheetModel& m = LabelSheet();
  if (output == LabelOutput::Preview) {
    const int w = label_run::Round(core::GetScreenWidthCapped() * 0.92 * m.PageWidth / 210);
    int h = m.PageHeight > 1 ? label_run::Round(w * m.PageHeight / std::max(m.PageWidth, 1.0))
                             : label_run::Round(w * 297.0 / 210);
    if (h == 0) h = w;
    QImage& picture = PagePreview().PreviewPageBitmap;
    // The picture is 2% larger than the sheet, which pairs with the 0.98 in RenderLabels; at least
    // 1 pixel a side keeps it valid for tiny layouts.
    picture =
        QImage(std::max(1, label_run::Round(w * 1.02)), std::max(1, label_run::Round(h * 1.02)), QImage::Format_RGB32);
    std::unique_ptr<PrintDevice> device = MakeImageDevice(picture);
    if (!device->begin(false)) return false;
    RenderLabels(m, o, subjects, *device, true);
    device->end();
    return true;
  }
  if (pdfFile.isEmpty() && !ConfirmPrintDialog()) return false;
  std::unique_ptr<PrintDevice> device = pdfFile.isEmpty() ? MakePrinterDevice(1) : MakePdfDevice(pdfFile);
  bool ok = device && device->begin(false);
  if (ok) ok = RenderLabels(m, o, subjects, *device, false);
  // Closing the job can fail too, so its result counts: any failure up to here aborts the job and
  // is reported, also when no device could be made.
  if (ok) ok = device->end();
  if (!ok) {
    if (device) device->abort();
    ShowPrintFailure(device.get());
  }
  // Barcode errors are collected during the run and reported once at the end, so a bad code does
  // not interrupt every label. When both kinds occurred only the number error is shown, and the
  // result stays that of the print job.
  if (LabelRun().barcodeNumberError)
    core::ShowTranslatedError(QStringLiteral("Nella stampa del codice a barre (num)"));
  else if (LabelRun().barcodeCodeError)
    core::ShowTranslatedError(QStringLiteral("Nella stampa del codice a barre (Code)"));
  LabelRun().painter = nullptr;
  LabelRun().device = nullptr;
  return ok;
}

}  // namespace printing
