#pragma once
// The e-mail texts proposed when a document is sent: subject, Cc and Ccn addresses and a
// rich-text body, one file per document kind and series (RisFatDatiEmail.dat ...) and any
// number of named copies (*.Tem). The mail form reads and writes its own texts with the same
// two routines.
#include <QString>

#include "core/state.h"

class QTextDocument;

namespace entry {

// The values of the file last read, shared with the mail form.
struct EmailTextsState {
  bool EmailCcOn = false;
  bool EmailCcnOn = false;
  QString EmailCcAddresses;
  QString EmailCcnAddresses;
  QString EmailRecipient;             // line 6: saved by the mail form
  QString EmailQuickTextDefinitions;  // line 7: the mail form's quick texts, written back unchanged
};
EmailTextsState& EmailTexts();

// Its own marker, not the settings files' one.
inline constexpr char kEmailTextsMarker[] = "ScNf349ilVx9Ukj";

// Clears subject, body and the Cc/Ccn values; a blank name does nothing more. Reads the file:
// true when its subject is not blank. A file that cannot be read is logged ("LeggiDatiEmail")
// and the default texts of the kind given, the kind of the document mailed, are proposed
// (false); kind 0, a mail of no document, is proposed nothing.
bool LoadEmailTexts(const QString& fileName, int kind, QString& subject, QTextDocument& body);

struct EmailTextsToSave {
  QString subject;
  bool ccOn = false;
  QString ccAddresses;
  bool ccnOn = false;
  QString ccnAddresses;
  QString recipient;  // empty from the parameters form
};
// Writes the file whole; a blank name writes nothing (true). False, logged ("SalvaDatiEmail"),
// when the file could not be written: the old file stays as it was.
bool SaveEmailTexts(const QString& fileName, const EmailTextsToSave& texts, const QTextDocument& body);

// The texts proposed for a kind when its file is missing: the body ends with the signature lines
// and the company's data lines.
QString DefaultEmailSubject(int kind);
QString DefaultEmailBody(int kind);

}  // namespace entry
