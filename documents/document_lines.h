#pragma once
// The list of lines of a document: a doubly linked list of ARTC nodes owned by the list,
// the current document's list by default, and the routines that count, sum, reorder and
// clear its lines.
#include <QString>

#include "documents/document_records.h"
#include "documents/document_state.h"

namespace documents {

struct DocumentParameters;

// A new cleared node (ResetDocumentLine); the caller links it into a list.
ARTC* NewDocumentLine();

// A list of line nodes by its two ends: the current document's, or one held aside (the lines
// as stored, while the edited ones are saved).
struct LineChain {
  ARTC*& head;
  ARTC*& tail;
};
LineChain CurrentLineChain();
void AppendLineTo(LineChain chain, ARTC* node);
void DeleteLineFrom(LineChain chain, ARTC*& node);  // unlinks, frees, sets nil
void FreeLineChain(LineChain chain);

void AppendDocumentLine(ARTC* node);
void PrependDocumentLine(ARTC* node);
void InsertLineBeforeLast(ARTC* node);
void InsertLineBeforeLastIn(LineChain chain, ARTC* node);
void AppendDescriptionLine(const QString& text);
void AppendDescriptionLineTo(LineChain chain, const QString& text);
void PrependDescriptionLine(const QString& text);
void DeleteDocumentLine(ARTC*& node);  // unlinks from the current list, frees, sets nil
void FreeDocumentLines();

void ResetDocumentLine(ARTC* node);
void ClearLineRecord(Rec_DettFatt2v& line);  // every field empty, IVA3 the default VAT rate

int CountDocumentLines();
int CountLinesFrom(const ARTC* node);
int CountCodedLines(const ARTC* node);
double SumLineParcels(const ARTC* node);
double SumLineQuantities();
double SumLineQuantitiesFrom(const ARTC* node);  // the same from a node on
double SumLineQuantitiesLessDelivered(bool subtract);
double SumLineQuantitiesLessDeliveredFrom(const ARTC* node, bool subtract);  // the same from a node on
void SubtractDeliveredQuantities();
void NegateLineQuantities();
void NegateQuantitiesWhenNonePositive();
// The same on the lines from the node given.
void NegateQuantitiesWhenNonePositiveFrom(ARTC* first);
void ResetLineRecordLinks(bool detach);
void ClearLineGroupedMarks();
// The order ReorderDescriptiveLines rebuilds the lines in (the numbers are the routine's modes).
enum class DescriptiveLineOrder {
  TextLinesFirst = 2,   // the lines without a code, then those with one
  CodedLinesFirst = 3,  // the lines with a code first
};
// Rebuilds the lines in that order, dropping those with a blank description.
void ReorderDescriptiveLines(DescriptiveLineOrder order);

// 1 "PV.C.", 2 "PV.D.", 3 "RF.N." at the start of the code (blanks removed, any case); else 0.
int GetLineSpecialCodeKind(const ARTC* node);
bool IsInternalNoteLine(const QString& code);
bool IsSubtotalLineCode(const QString& code);
bool IsSubtotalLineCode(const QString& code, const DocumentParameters& p);  // by the parameters given
// The same with the kind's subtotal code prefix given (SubtotalCodePrefixOf).
bool IsSubtotalLineCodeOf(const QString& code, const QString& prefix);
bool IsNonPrintingLine(const QString& code);
// A line given free: "OMAGGIO" in its description, before 2019, when free goods carry VAT; of
// the current document, or of a document of the year given.
bool IsGiftLine(const QString& description);
bool IsGiftLine(const QString& description, int documentYear);
bool ResetInternalNoteLines();
// A line the document model keeps only as text: an internal note, a point-of-sale or a reference line.
bool IsSpecialLineCode(const QString& code);
// Clears a special line but for its code, description and sixth additional column (a point-of-sale
// line keeps its quantity and unit too: the location record of a dispatch advice carries them);
// false, and the line untouched, when it is no special line.
bool ResetSpecialLine(Rec_DettFatt2v& line);
// The same on every current line; true when any was a special line.
bool NormaliseSpecialLines();

}  // namespace documents
