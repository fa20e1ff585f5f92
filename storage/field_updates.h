#pragma once
// In-place changes of one field of stored elements, without the entry form: each reads the
// record from the record file (so changes of other stations are kept), changes the field,
// runs the field formulas and rewrites the record and the element in memory, inside one open
// of the record file.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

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
