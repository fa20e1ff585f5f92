#pragma once
// The two dates the line editor's "Date" group shows beside the document date (registration or
// delivery, and competence), kept in the header. They follow the document date when the header
// editor has changed it; a date whose picker the kind does not show always follows it. A new
// order or quote counts its delivery or validity days from the document date.
#include <QDate>

namespace entry {

// Notes whether the header editor left the document date other than it was (packed dates).
void NoteDocumentDateChange(int packedBefore, int packedAfter);
bool DocumentDateChanged();
void ForgetDocumentDateChange();

// After a change of the document date both dates take it; otherwise only those the kind does
// not show. The change is then forgotten.
void ResetDatesToDocumentDate();

// What the "Date" group's pickers are filled from when the line editor shows a document.
struct EditorDatesSource {
  int kind = 0;
  bool newDocument = false;
  int deliveryDays = 0;  // the kind's "Giorni necessari per la consegna ..." (negative: asked each time)
  QDate documentDate;
  int registrationDay = 0, registrationMonth = 0, registrationYear = 0;  // RgG, RgM, RgA
  int competenceDay = 0, competenceMonth = 0, competenceYear = 0;        // CpG, CpM, CpA
};
// The first picker: the stored date, but a new order or quote with delivery days gets the
// document date moved on by them (asked in "Giorni" when negative; "Annulla" keeps the document
// date).
QDate FirstPickerDate(const EditorDatesSource& source);
// The second picker: the stored date, else the document date.
QDate SecondPickerDate(const EditorDatesSource& source);
// `days` after `from`, then on past Sundays and the fixed holidays, nine days at most.
QDate DeliveryDateAfter(const QDate& from, int days);

}  // namespace entry
