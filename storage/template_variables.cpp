// Template variables between square brackets.
#include "storage/template_variables.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/folder_checks.h"
#include "core/reference_date.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "core/workstation.h"
#include "storage/field_access.h"

namespace storage {

namespace template_variables_detail {

// Finds names in square brackets in a text and puts values in their place. The general names get
// theirs from the reference date, the clock, the current user, the workstation and the company
// data; document values come in as arguments and field values are read from a record's text. The
// replacing functions all go through ReplaceTemplateVariable, which compares a capital tag with a
// capital copy of the text. The two query functions only report whether, or for which field, a tag
// is present.
QString DateMovedBy(int days) {
  int day = 0, month = 0, year = 0;
  core::ReferenceDatePlusDays(day, month, year, days);
  return core::DateText(day, month, year);
}

// Field values lose their control characters and every percent sign before they enter a text.
QString Clean(const QString& value) { return core::TrimControls(value).remove(QLatin1Char('%')); }

}  // namespace template_variables_detail

using namespace template_variables_detail;

QString BracketName(const QString& name) {
  if (name.isEmpty()) return {};
  return QLatin1Char('[') + name + QLatin1Char(']');
}

QString BracketUpperName(const QString& name) { return BracketName(core::UpperText(name)); }

// The text may hold the tag in any case, but the name must come in capitals, since only the text
// is converted. An empty name has no tag and returns the text unchanged.
QString ReplaceTemplateVariable(const QString& text, const QString& name, const QString& value) {
  const QString tag = BracketName(name);
  if (tag.isEmpty()) return text;
  // Searched in the capitals of what is left, so a value inserted is never searched again.
  QString result;
  QString rest = text;
  for (;;) {
    // The position found in the capital copy is used to cut the original, so both must have the
    // same length. For "a [data oggi] b" the tag is at 2 and 11 long, which leaves " b" to search.
    const qsizetype at = core::UpperText(rest).indexOf(tag);
    if (at < 0) break;
    result += rest.left(at) + value;
    rest = rest.mid(at + tag.size());
  }
  return result + rest;
}

const QStringList& GeneralVariableNames() {
  static const QStringList names = {QStringLiteral("DATA OGGI"),       QStringLiteral("DATA AVANTIERI"),
                                    QStringLiteral("DATA IERI"),       QStringLiteral("DATA DOMANI"),
                                    QStringLiteral("DATA DOPODOMANI"), QStringLiteral("ORA OGGI"),
                                    QStringLiteral("NOME UTENTE"),     QStringLiteral("NOTE UTENTE"),
                                    QStringLiteral("POSTAZIONE"),      QStringLiteral("NOME AZIENDA")};
  return names;
}

// The comparison is exact, so the name must be in capitals and without brackets.
QString GeneralVariableValue(const QString& name) {
  if (name == QLatin1String("DATA OGGI")) return DateMovedBy(0);
  if (name == QLatin1String("DATA AVANTIERI")) return DateMovedBy(-2);
  if (name == QLatin1String("DATA IERI")) return DateMovedBy(-1);
  if (name == QLatin1String("DATA DOMANI")) return DateMovedBy(1);
  if (name == QLatin1String("DATA DOPODOMANI")) return DateMovedBy(2);
  if (name == QLatin1String("ORA OGGI")) return core::Now().toString(QStringLiteral("HH:mm"));
  if (name == QLatin1String("NOME UTENTE")) return core::GetUserNameByNumber(core::GetCurrentUserNumber());
  if (name == QLatin1String("NOTE UTENTE")) return core::GetUserNoteByNumber(core::GetCurrentUserNumber());
  if (name == QLatin1String("POSTAZIONE")) return core::WS().WorkstationUserName;
  if (name == QLatin1String("NOME AZIENDA")) return core::CompanyNaming().CompanyName;
  return {};
}

QString ReplaceDocumentVariables(const QString& text, const QString& progressive, const QString& documentDate,
                                 const QString& documentNumber, const QString& deliveryDate) {
  if (text.isEmpty()) return text;
  const QString general[] = {
      QStringLiteral("ORA OGGI"),   QStringLiteral("NOME UTENTE"),  QStringLiteral("NOTE UTENTE"),
      QStringLiteral("POSTAZIONE"), QStringLiteral("NOME AZIENDA"), QStringLiteral("DATA AVANTIERI"),
      QStringLiteral("DATA IERI"),  QStringLiteral("DATA DOMANI"),  QStringLiteral("DATA DOPODOMANI")};
  QString s =
      ReplaceTemplateVariable(text, QStringLiteral("DATA OGGI"), GeneralVariableValue(QStringLiteral("DATA OGGI")));
  // Each call works on the result of the one before, so the order of these calls is part of the
  // outcome.
  s = ReplaceTemplateVariable(s, QStringLiteral("DATA DOC"), documentDate);
  s = ReplaceTemplateVariable(s, QStringLiteral("NUM PROG"), progressive);
  s = ReplaceTemplateVariable(s, QStringLiteral("NUM DOC"), documentNumber);
  s = ReplaceTemplateVariable(s, QStringLiteral("DATA CONS"), deliveryDate);
  for (const QString& name : general) {
    // The tag is looked for first so that the user, clock or company data are read only for a name
    // the text really holds.
    if (core::UpperText(s).contains(BracketName(name)))
      s = ReplaceTemplateVariable(s, name, GeneralVariableValue(name));
  }
  return s;
}

// Without an archive no field is replaced, but the bracket groups are still removed.
QString ReplaceFieldVariables(const QString& text, PArchivio archive, const QString& recordText) {
  QString s = text;
  if (archive != nullptr) {
    // Fields count from 1 to Arita. The loop ends early once no "[" is left, which spares the
    // capital conversions for the remaining fields.
    for (int i = 1; i <= archive->Arita && s.contains(QLatin1Char('[')); ++i) {
      const QString name = core::UpperText(archive->DatiCampi[i].NomeCampo);
      if (!core::UpperText(s).contains(BracketName(name))) continue;
      s = ReplaceTemplateVariable(s, name, Clean(GetFieldBeforeComment(archive, recordText, i)));
    }
  }
  return RemoveBracketGroups(s);
}

// Each pass removes one group and shortens the text, so the loop ends. "a [x] b ] c [y]" loses
// "[x]" and then stops, because the first "]" now precedes the first "["; "[y]" stays.
QString RemoveBracketGroups(const QString& text) {
  QString s = text;
  for (;;) {
    const qsizetype open = s.indexOf(QLatin1Char('['));
    const qsizetype close = s.indexOf(QLatin1Char(']'));
    if (open < 0 || close < 0 || close < open) return s;
    s.remove(open, close - open + 1);
  }
}

int FindFirstFieldVariable(PArchivio archive, const QString& text) {
  // Fields are numbered from 1, which leaves 0 free to mean none. A text without both brackets is
  // answered before any field name is converted.
  if (archive == nullptr || !text.contains(QLatin1Char('[')) || !text.contains(QLatin1Char(']'))) return 0;
  const QString upper = core::UpperText(text);
  for (int i = 1; i <= archive->Arita; ++i) {
    if (upper.contains(BracketUpperName(archive->DatiCampi[i].NomeCampo))) return i;
  }
  return 0;
}

bool HasTemplateVariable(const QString& text) {
  if (core::IsBlank(text)) return false;
  // The ten general names plus DATA DOC; other document tags and field names do not count here.
  static const QStringList names = {
      QStringLiteral("DATA OGGI"),    QStringLiteral("DATA DOC"),       QStringLiteral("ORA OGGI"),
      QStringLiteral("NOME UTENTE"),  QStringLiteral("NOTE UTENTE"),    QStringLiteral("POSTAZIONE"),
      QStringLiteral("NOME AZIENDA"), QStringLiteral("DATA AVANTIERI"), QStringLiteral("DATA IERI"),
      QStringLiteral("DATA DOMANI"),  QStringLiteral("DATA DOPODOMANI")};
  const QString upper = core::UpperText(core::TrimControls(text));
  for (const QString& name : names) {
    if (upper.contains(BracketName(name))) return true;
  }
  return false;
}

}  // namespace storage
