#pragma once
// The recipient of a document (a client for sales kinds, a supplier for purchase kinds): its
// choice when a document is created or the recipient changed, the master data copied into the
// header, the refresh from the master record, the goods destination taken from another element
// or a destinations table, and the checks of VAT number and fiscal code.
#include <QString>

#include "storage/archive_types.h"

namespace entry {

struct HeaderFields;

// The clients archive for sales kinds, the suppliers archive for purchase kinds.
storage::PArchivio RecipientArchive();
// An article's description that names fields of the party's record in square brackets, with
// those fields (and the document's keys) filled from the document's own party; a description
// naming none of them, or a document without a party, is given back as it is.
QString ExpandArticleDescriptionForParty(const QString& description);

// Where the recipient of a new document comes from when none is set, first that applies.
struct PartySourceState {
  int PresetPartyCode = 0;  // preset by the caller (clients only); cleared when it does not apply
};
PartySourceState& PartySource();

// True when the document has a recipient afterwards; changed tells that one was chosen now.
bool SelectDocumentParty(storage::PArchivio archive, bool& changed, bool mustExist, bool newParty);
// The master data of the archive's current element into the header (and, for a new party,
// the kind's defaults first).
void CopyRecipientToHeader(storage::PArchivio archive, bool newParty);

// A party chosen for a new document whose note is meant for this kind: its note shown as a
// warning (as its archive shows notes), the request then cleared.
void ShowPartyNoteIfAsked(storage::PArchivio archive);

// "Aggiorna": the recipient edits from the master record; with "Dest.M." (kinds 1-4) the
// destination too. False when the document has no recipient element.
bool RefreshRecipientFromMaster(HeaderFields& fields);
// The destination from the archive's current element: with clientStyle its destination fields
// unless the name is IDEM; otherwise its name, address and town.
void DestinationFromElement(storage::PArchivio archive, bool clientStyle, HeaderFields& fields);
// "Consente la ricerca del Cliente ..." / "Ricerca nell'archivio personalizzato": the search,
// then DestinationFromElement; the archive's current element is restored. True when chosen.
bool PickDestinationFromArchive(storage::PArchivio archive, bool clientStyle, HeaderFields& fields);
// The destinations table of the recipient; a fourth field of the row becomes answer 6.
bool PickDestinationFromTable(HeaderFields& fields);
// The value table of the recipient's goods destinations (supplier orders: one table of the user).
QString RecipientDestinationTable();
// Empties every recipient, destination, VAT-number and fiscal-code edit.
void ClearRecipientFields(HeaderFields& fields);
// Leaving the town with "Modifica dati" ticked (not for a foreign recipient): a town found in
// the postcode list fills town, postcode, province and region. True when found.
bool LookUpRecipientTown(HeaderFields& fields);
// Leaving the VAT number or fiscal code: "Partita IVA errata", "Codice Fiscale errato" (not for
// a foreign recipient). True when the text is acceptable.
bool CheckRecipientVatNumber(const QString& text);
bool CheckRecipientFiscalCode(const QString& text);
// The recipient is foreign: its country prefix is filled and not "IT".
bool IsForeignRecipient();
// The "Cognome"/"Nome" labels of a sales recipient that is a person (field 49 yes); empty
// texts when they are hidden.
struct PersonNameLabels {
  bool visible = false;
  QString surname, firstName;
};
PersonNameLabels ShowPersonNameLabels(const HeaderFields& fields);
// "Confermi cambio ...": the recipient chosen again, the typed additional answers kept unless
// "Dati Ag." is ticked. True when a recipient was chosen.
bool ChangeDocumentParty(HeaderFields& fields, bool noQuestion);

}  // namespace entry
