#pragma once
// In-place changes of stored elements: each reads the record from the record file (so changes of
// other stations are kept), changes what it changes (a field, or the fields a window or an import
// changed), runs the field formulas and rewrites the record and the element in memory, inside one
// open of the record file.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "storage/archive_types.h"

namespace storage {

// A change of a record text; false leaves the record as it is.
using RecordChange = std::function<bool(QString& text)>;
// The one way to write back a record read earlier: the element's record as the file holds it
// now, changed, its formulas run, rewritten with the element in memory, inside one open of the
// record file (so what another station wrote meanwhile is kept). True when rewritten.
bool RewriteStoredElement(PArchivio archive, PuntElem element, const RecordChange& change);
// Fields by number with their values, written over the element's record as the file holds it.
using FieldValueList = QList<std::pair<int, QString>>;
bool SetStoredElementFields(PArchivio archive, PuntElem element, const FieldValueList& values);
// Into `current` (the record as the file holds it), every field whose value differs between
// `before` (the record as it was read) and `after` (the same with the user's changes); the other
// fields keep current's values.
void MergeChangedFields(PArchivio archive, QString& current, const QString& before, const QString& after);

bool SetElementFieldByNumberAndSave(PArchivio archive, PuntElem element, int field, const QString& value);
bool SetElementFieldAndSave(PuntElem element, PArchivio archive, int predefined, const QString& value);
// Adds amount to the numeric field; true when the record was rewritten.
bool AddToElementNumericField(PArchivio archive, PuntElem element, int field, double amount);
bool AddToElementNumericPredefinedField(PuntElem element, PArchivio archive, int predefined, double amount);
// Every selected element from the current one on gets the value. False when the field is not
// mapped or the record file could not be opened; true (nothing changed) without a current element.
bool SetFieldOfSelectedElements(PArchivio archive, int predefined, const QString& value, bool showError);
// Every selected element from the current one on whose field is below 0 gets it blanked.
bool BlankNegativeFieldOfSelected(PArchivio archive, int predefined, bool showError);
// Records a purchase in a record text of the articles archive: last costs, dates and
// suppliers shift when the cost changed, then the new cost and date are written.
void UpdateArticleLastCost(QString& text, const QString& supplierName, const QString& documentNumber, double cost,
                           int day, int month, int year);
// The cost of a production as the article's last cost, supplier "Produzione", working date.
bool RecordProductionCost(PArchivio archive, PuntElem element, double cost);

}  // namespace storage
