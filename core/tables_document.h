#pragma once
// Document and journal helpers shared by the subsystems: the delivery-note reference lines that
// deferred invoices copy, the first-entry journal tags, production lots, the module switches,
// the names of quantity movements and the field order of the document line import.
#include <QString>

namespace core {

// Steps 1 and 2 of ParseDeliveryNoteReference: the line begins with "DDT N." or "DOC N.".
bool IsDeliveryNoteReference(const QString& text);
// Reads "DDT N. <number> DEL <date>"; false (number and date cleared when clearIfNone) when the
// line is no such reference.
bool ParseDeliveryNoteReference(const QString& text, bool digitsOnly, bool clearIfNone, QString& number, QString& date);

QString FormatJournalNumberRangeTag(int first);  // " {PN=first-last}"
QString FormatLastJournalNumberTag();            // " {PN=last}"
// The message about the first-entry postings made from first on; returns whether shown.
bool NotifyJournalEntries(int first);

// The production-lot code of the lot date (Tables().LotDate, else the working date), in the
// chosen coding, with the article code before it when that rule is on.
QString BuildLotCode(const QString& articleCode);
// With production on, the trimmed part before the first "+" (code+lot); else the trimmed code.
QString StripProductionLot(const QString& code);
QString StripProductionLotIf(const QString& code, bool condition);

bool IsProductionEnabled();
void WarnIfProductionInactive();  // "Gestione della Produzione non attiva"
bool IsCustomArchivesEnabled();
bool IsWarehouseJournalEnabled();
bool IsMultiWarehouseEnabled();
QString GetWarehouseWord();  // "Magazzino"

// The kind number, a blank and the kind's name ("2 Carico Manuale"); the number and a blank
// for an unknown kind.
QString GetMovementKindName(int kind);

// The "|" list of four integers that tells the document line import where each item is.
void SetLineImportFieldOrder(int a, int b, int c, int d);
// Sets that list by the import format when it is blank; then a format above 1 becomes 1.
void InitLineImportFieldOrder();

}  // namespace core
