#pragma once
// The additional data of a document header ("Dati aggiuntivi utilizzabili nel solo documento
// cartaceo"): the used questions in their order, their answers, the warning about empty
// answers, copy and paste of all answers and a table value spread over rows.
#include <QString>
#include <vector>

#include "storage/archive_types.h"

namespace documents {
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace entry {

struct AdditionalRow {
  int question = 0;  // 1..33
  QString label;     // column 0
  QString answer;    // column 1
};

// One row per used question, in the parameters' order, from the current header; field
// variables of the answers filled from the recipient's current record when one holds "[".
std::vector<AdditionalRow> FillAdditionalRows();
// The same of a header given, by its kind's parameters, its recipient in the archive given (a
// stored document the e-invoice window shows); the session is not read.
std::vector<AdditionalRow> FillAdditionalRowsOf(const documents::Rec_TestFatt2v& h,
                                                const documents::DocumentParameters& p, storage::PArchivio recipients);
// Rows back into the header: labels always, answers when the group is shown; trimmed and
// stripped of control characters.
void AdditionalRowsToHeader(const std::vector<AdditionalRow>& rows, bool groupShown);
// The group is shown when questions are used, unless an electronic document hides it.
bool AdditionalGroupShown(bool electronic, bool showTicked);
// The warning about questions marked "Avvisare se vuoto" left blank (the save goes on).
void CheckAdditionalDataDefined(const std::vector<AdditionalRow>& rows, bool groupShown);
// All answers as '|'-terminated fields, and back (missing fields give empty answers).
QString JoinAdditionalAnswers(const std::vector<AdditionalRow>& rows);
void SetAdditionalAnswers(std::vector<AdditionalRow>& rows, const QString& text);
// A table value of '|'-separated parts into the row and those below; empty parts leave a row.
void SpreadTableValue(std::vector<AdditionalRow>& rows, int row, const QString& value);
// A typed answer: control characters trimmed; over 180 characters it is cut after an error.
QString CleanTypedAnswer(const QString& text);

// The answer table of a row ("Tabella", double click): the table of the recipient's field that
// the question's default answer names (the deadline table for a deadline-code field), else the
// question's own answer table; the chosen value, document variables filled, spread from the
// row down. True when the answers changed.
bool PickAdditionalAnswer(std::vector<AdditionalRow>& rows, int row);
// Copy and paste of all answers through the program's clipboard under the editor's name;
// the paste is false when nothing was copied.
void CopyAdditionalAnswers(const std::vector<AdditionalRow>& rows);
bool PasteAdditionalAnswers(std::vector<AdditionalRow>& rows);
// "Aggiorna i dati aggiuntivi del documento decodificando le chiavi": the rows into the header,
// the default answers' placeholders filled from the recipient's record, the rows again.
std::vector<AdditionalRow> RefreshAdditionalData(const std::vector<AdditionalRow>& rows, bool groupShown);
// The header's answers whose defaults hold placeholders (date, time, the recipient's fields)
// filled again now; the document is marked modified when an answer changed. True when one did.
bool RefreshHeaderAdditionalData();

}  // namespace entry
