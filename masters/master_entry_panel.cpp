// The pages, help panel and table comments of the master-record form.
#include "masters/master_entry_panel.h"

#include <QDir>

#include "core/value_tables.h"
#include "core/working_folders.h"
#include "masters/master_entry.h"
#include "masters/record_notes.h"
#include "storage/field_access.h"

namespace masters {

namespace master_entry_panel {

// Information kinds: 3 and 7 put the value on its own line (in red), 5 and 7 add a blank line.
bool ValueOnOwnLine(int kind) { return kind == 3 || kind == 7; }
bool BlankLineAfter(int kind) { return kind == 5 || kind == 7; }

}  // namespace master_entry_panel

FieldPages MasterFieldPages(storage::PArchivio a, const QList<int>& gridFields) {
  FieldPages pages;
  if (!a->DAT.GestNomiPagInsAnagOk) return pages;
  for (int r = 0; r < gridFields.size(); ++r) {
    const int page = a->DatiCampi[gridFields[r]].NumPgVis;
    if (page < 1 || page > 5) continue;
    pages.rows[page].append(r);
    pages.used = true;
  }
  return pages;
}

bool MasterPageShown(storage::PArchivio a, const FieldPages& pages, int page) {
  return pages.used && page >= 1 && page <= 5 && a->DAT.VisPagInsAnagOk[page] && !pages.rows[page].isEmpty();
}

QString FieldHelpLabel(storage::PArchivio a, int field) {
  if (!storage::IsFieldNumberValid(field, a->Arita)) return {};
  return a->DatiCampi[field].LHELP.trimmed().replace(QLatin1Char('#'), QLatin1Char(' ')) + QStringLiteral(" [") +
         QString::number(field) + QLatin1Char(']');
}

QString FieldTableComment(storage::PArchivio a, int field, const QString& value) {
  if (!storage::IsFieldNumberValid(field, a->Arita) || value.trimmed().isEmpty()) return {};
  const storage::INF_CAMPI& d = a->DatiCampi[field];
  if (!d.EsisteTabOk || d.NFTAB.trimmed().isEmpty()) return {};
  core::LoadTableValueList(d.NFTAB);
  QString comment;
  core::LookUpTableComment(QString(), value, QString(), comment);
  return comment;
}

QString FieldTableLabel(storage::PArchivio a, int field, const QString& value) {
  if (!storage::IsFieldNumberValid(field, a->Arita)) return {};
  if (a->DatiCampi[field].EsisteTabOk) return FieldTableComment(a, field, value);
  return a->DatiCampi[field].LFORM.trimmed();
}

QString FieldHelpFilePath(storage::PArchivio a, int field) {
  if (!storage::IsFieldNumberValid(field, a->Arita) || a->DatiCampi[field].NFINF.trimmed().isEmpty()) return {};
  return QDir(core::WorkingFolders().ProgramFolder)
      .filePath(QStringLiteral("Help/") + a->DatiCampi[field].NFINF.trimmed() + QStringLiteral(".rtf"));
}

QString MasterInfoHtml(storage::PArchivio a) {
  namespace p = master_entry_panel;
  QString html;
  for (int n = 1; n <= a->Arita; ++n) {
    const int kind = a->DatiCampi[n].TpInfo;
    if (kind <= 0) continue;
    const QString name = a->DatiCampi[n].NomeCampo.trimmed().toHtmlEscaped();
    const QString value = MasterFieldValue(n).trimmed().toHtmlEscaped();
    if (p::ValueOnOwnLine(kind))
      html += name + QStringLiteral(": <br><font color=\"#ff0000\">") + value + QStringLiteral("</font><br>");
    else
      html += name + QStringLiteral(": ") + value + QStringLiteral("<br>");
    if (p::BlankLineAfter(kind)) html += QStringLiteral("<br>");
  }
  return html;
}

QString MasterNotesText(storage::PArchivio a) {
  const MasterRecordsState& f = MasterRecords();
  if (f.Element == nullptr || (f.Mode != MasterFormMode::Modify && f.Mode != MasterFormMode::View)) return {};
  return LoadRecordNotes(f.Element->CodiceInt, a).join(QLatin1Char('\n'));
}

}  // namespace masters
