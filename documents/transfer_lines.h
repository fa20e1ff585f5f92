#pragma once
// The lines a transfer adds and divides: the reference lines cut from a reference text, the
// numbers and dates gathered in it, and the groups of lines that a split makes separate
// documents of.
#include <QString>
#include <vector>

#include "documents/document_records.h"

namespace documents {

// Cuts one reference line from the text (at most 60 characters: the whole text, else up to
// and with the last blank among its first 60 characters, else its first 60) and leaves the
// rest in the text.
QString TakeReferencePiece(QString& text);
// Appends reference lines to the current line list: all of the text, or with single one piece.
void AddTransferReferenceLines(QString& text, bool single);
// The reference text after a source of number `number` and date text `date`: with numberOnly
// " number;" appended; else the number joins the same date's numbers, or " number del date;"
// is appended.
void AddReferenceNumber(QString& text, const QString& number, const QString& date, bool numberOnly);

// A reference line: every field reset, the text as description, quantity, VAT and discounts 0.
ARTC* NewTransferReferenceLine(const QString& text);
// The current lines as groups, each a new document: by the sixth additional column, or with
// byCategory by the category code, each group led by the last reference line before its lines;
// only lines with a description are taken.
std::vector<std::vector<Rec_DettFatt2v>> SplitTransferLines(bool byCategory);

}  // namespace documents
