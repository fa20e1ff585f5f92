#pragma once
// Reading and writing the fields of a master record text, by the archive's own field number
// 1..Arita or by a predefined field number 1..179. A field the archive lacks gives an empty
// text, 0 or false, and a setter changes nothing.
#include <QByteArrayView>
#include <QString>

#include "storage/archive_types.h"

namespace storage {

bool IsFieldNumberValid(int number, int count);
// The archive's field of predefined number p; 0 when there is none.
int GetPredefinedFieldNumber(PArchivio archive, int predefined);
bool HasPredefinedField(PArchivio archive, int predefined);
bool IsPredefinedFieldMapped(PArchivio archive, int predefined);

QString GetRawField(PArchivio archive, const QString& text, int field);
QString GetRawPredefinedField(PArchivio archive, const QString& text, int predefined);
QString GetField(PArchivio archive, const QString& text, int field);
QString GetPredefinedField(PArchivio archive, const QString& text, int predefined);
QString GetPredefinedFieldValue(PArchivio archive, const QString& text, int predefined);
QString GetFieldBeforeComment(PArchivio archive, const QString& text, int field);
QString GetPredefinedFieldBeforeComment(PArchivio archive, const QString& text, int predefined);

QString GetElementRawField(PArchivio archive, PuntElem element, int field);
// For loops over every element: the raw field / the whole text decoded into `buffer`, which
// the caller reuses from element to element; the view lasts until the next call.
QStringView DecodeElementField(PArchivio archive, const ELEM* element, int field, QString& buffer);
// The stored bytes of a field of the element's record text, undecoded; empty outside it.
QByteArrayView ElementFieldBytes(PArchivio archive, const ELEM* element, int field);
QStringView DecodeElementText(const ELEM* element, QString& buffer);
QString GetElementRawPredefinedField(PArchivio archive, PuntElem element, int predefined);
QString GetElementField(PArchivio archive, PuntElem element, int field);
QString GetElementFieldValue(PArchivio archive, PuntElem element, int field);
QString GetElementPredefinedField(PArchivio archive, PuntElem element, int predefined);
QString GetElementPredefinedFieldValue(PArchivio archive, PuntElem element, int predefined);

// The field read as a number with its format code; false (and 0) when it does not parse.
bool GetNumericField(PArchivio archive, const QString& text, int field, double& value);
bool GetNumericPredefinedField(PArchivio archive, const QString& text, int predefined, double& value);
bool GetElementNumericField(PArchivio archive, PuntElem element, int field, double& value);
bool GetElementNumericPredefinedField(PArchivio archive, PuntElem element, int predefined, double& value);
double GetNumericFieldValue(PArchivio archive, const QString& text, int field);
double GetNumericPredefinedFieldValue(PArchivio archive, const QString& text, int predefined);

QString GetFieldName(PArchivio archive, int field);
QString GetPredefinedFieldName(PArchivio archive, int predefined);

// The value, trimmed and fitted to the field, replaces the field inside the text.
void SetField(PArchivio archive, QString& text, const QString& value, int field);
void SetPredefinedField(PArchivio archive, QString& text, const QString& value, int predefined);
// The value trimmed and cut or padded with blanks to exactly the field's length.
void FitFieldValue(PArchivio archive, QString& value, int field);

// The first field whose name equals `name` (both in capitals, untrimmed); Arita + 1 when none.
int FindFieldByName(PArchivio archive, const QString& name);
// The first field whose name, trimmed and in capitals, contains `name` in capitals; 0 when none
// does or the name is blank.
int FindFieldContainingName(PArchivio archive, const QString& name);
int GetFieldFormatCode(PArchivio archive, int field, int defaultCode);
int GetPredefinedFieldFormatCode(int predefined, int defaultCode, PArchivio archive);
int GetArticleFieldDecimals(int field, int defaultCode);
int GetArticlePredefinedFieldFormatCode(int predefined, int defaultCode);

QString GetElementMainName(PArchivio archive, PuntElem element);
QString GetNameAndTown(PArchivio archive, PuntElem element);
QString GetNameSlashDescription(PArchivio archive, PuntElem element);
void GetNameAndAddressLines(PArchivio archive, PuntElem element, QString& name, QString& nameContinuation,
                            QString& address, QString& townLine);
QString GetFieldOfCode(PArchivio archive, int code, int field);
QString FormatDateForField(PArchivio archive, int day, int month, int year, int field);

bool IsDeadlineCodeField(PArchivio archive, int field);
bool IsSizeOrColourField(PArchivio archive, int field);
bool IsPaymentTableField(PArchivio archive, int field);
bool IsPaymentTablePredefined(PArchivio archive, int predefined);

}  // namespace storage
