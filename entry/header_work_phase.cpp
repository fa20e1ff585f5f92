// The work type and phase of a document header.
#include "entry/header_work_phase.h"

#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/value_tables.h"
#include "documents/document_kinds.h"

namespace entry {

namespace header_work_phase {

// Reads the typed work type and phase as bounded numbers, describes them with the comments of
// their value tables and lets the user pick them. Argument -1 names the table of types, while a
// type's own number names the table of its phases, so the type has to be known before its phase
// can be described or picked. Typed text is clamped on every read: -3 counts as 0 and 70000 as
// 65025. Both pickers share one helper, which touches the caller's text only after a choice.
int WorkNumber(const QString& text) { return qBound(0, core::TextToIntDef0(text.trimmed()), kLargestWorkNumber); }

// The comment of the value in the table; empty when the table gives none.
QString TableComment(const QString& table, int value) {
  // Zero means that no value is set, so no table is loaded and this part of the label stays empty.
  if (value <= 0) return {};
  // The lookup below is not given the table's name, so the table has to be loaded first.
  core::LoadTableValueList(table);
  QString comment;
  core::LookUpTableComment(QString(), QString::number(value), QString(), comment);
  return comment;
}

bool PickInto(core::ValueTableRequest request, QString& text) {
  QString chosen;
  request.initial = text;
  core::PickTableValueFirstField(std::move(request), chosen);
  // The outcome comes from shared picker state, so it is read right after the call; without a
  // choice the caller's text stays as it was.
  if (!core::ValueTables().TableChoiceMade) return false;
  text = NormalizeWorkNumber(chosen);
  return true;
}

}  // namespace header_work_phase

using header_work_phase::PickInto;
using header_work_phase::TableComment;
using header_work_phase::WorkNumber;

QString NormalizeWorkNumber(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  return core::ReformatIntegerText(text.trimmed(), 0, kLargestWorkNumber);
}

QString WorkPhaseLabel(const QString& type, const QString& phase, bool concluded) {
  const int t = WorkNumber(type);
  QString label = TableComment(documents::GetWorkPhaseTableName(-1), t);
  const QString phaseComment = TableComment(documents::GetWorkPhaseTableName(t), WorkNumber(phase));
  if (!label.isEmpty() && !phaseComment.isEmpty()) label += QStringLiteral(" - ");
  label += phaseComment;
  if (concluded) label += QStringLiteral(" <<< CONCLUSE >>>");
  return label;
}

bool PickWorkType(QString& type) {
  return PickInto({.title = QStringLiteral("Tipo di lavorazione del documento"),
                   .columnTitle = QStringLiteral("Tipo di Lavorazione"),
                   .tableName = documents::GetWorkPhaseTableName(-1)},
                  type);
}

bool PickWorkPhase(const QString& type, QString& phase) {
  const int t = WorkNumber(type);
  QString typeLabel = TableComment(documents::GetWorkPhaseTableName(-1), t);
  // A type without a comment is shown by its number, so type 7 gives a title ending in "(7)".
  if (typeLabel.isEmpty()) typeLabel = QString::number(t);
  return PickInto({.title = QStringLiteral("Fasi di lavorazione del documento(") + typeLabel + QLatin1Char(')'),
                   .columnTitle = QStringLiteral("Numero Fase"),
                   .tableName = documents::GetWorkPhaseTableName(t)},
                  phase);
}

}  // namespace entry
