// The master list written to a text file.
#include "masters/master_list_export.h"

#include <QFileInfo>

#include "core/access_rights.h"
#include "core/ansi_codec.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/tables_codes.h"
#include "core/tables_grid.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"

namespace masters {

namespace master_list_export_detail {

// Turns the loaded grid into one text and writes it to a file. ExportMasterList leads: it checks
// access, may overwrite the list's settings with the standard ones, works out the path, then
// encodes and writes what MasterListExportText builds from the ticked columns. Those settings must
// be final before the text is built, since delimiter, qualifier and layout are read from them.
constexpr int kExportModule = 26;
constexpr int kLineBreakDelimiter = 10;
constexpr int kOtherDelimiter = 11;
const QString kLineBreak = QStringLiteral("\r\n");

// Without a qualifier the delimiter inside a value becomes a blank.
QString ReplaceDelimiter(const QString& value, const QString& delimiter, int qualifier) {
  // A qualifier encloses the value, so a delimiter inside it can stay.
  if (qualifier != 0 || value.isEmpty() || delimiter.isEmpty() || delimiter == QStringLiteral(" ")) return value;
  QString v = value;
  return v.replace(delimiter, QStringLiteral(" "));
}

QString QualifierText(int qualifier) {
  return qualifier == 1 ? QStringLiteral("'") : qualifier == 2 ? QStringLiteral("\"") : QString();
}

}  // namespace master_list_export_detail

using namespace master_list_export_detail;

QString ExportDelimiterText(int index, const QString& other) {
  if (index == kOtherDelimiter) return other;
  if (index == kLineBreakDelimiter) return kLineBreak;
  return core::GetSeparatorByKind(index);
}

void ApplyStandardExportSettings(MasterListSettings& s) {
  s.layout = 0;
  s.qualifier = 0;
  s.delimiter = 2;
  s.numberChoice = 1;
  s.tableChoice = 1;
}

QString MasterListExportText(const MasterList& list) {
  const MasterListSettings& s = list.settings;
  const QString delimiter = ExportDelimiterText(s.delimiter, s.otherDelimiter);
  // Left empty for the line break, so ReplaceDelimiter returns such values unchanged.
  const QString replaced = s.delimiter == kLineBreakDelimiter ? QString() : delimiter;
  const ListColumnWidths widths = ComputeListColumnWidths(list, false, s.minimise);
  const QString q = QualifierText(s.qualifier);
  QString out;
  for (int r = s.fieldNamesFirst ? 0 : 1; r <= list.rowCount(); ++r) {
    // A spacing of 3 puts two empty lines before each row, the first included.
    for (int i = 1; i < list.lineSpacing; ++i) out += kLineBreak;
    for (int c = 0; c < list.columnCount(); ++c) {
      if (!core::IsColumnSelected(list.selection, c)) continue;
      const QString value = list.cell(r, c);
      // Fixed width writes no qualifier, so 0 is passed and the delimiter is blanked whatever the
      // setting. Trimming comes after, to drop a blank made at either end.
      if (s.layout == 1)
        out += core::FitTextLeft(ReplaceDelimiter(value, replaced, 0).trimmed(), widths.widths[size_t(c)]);
      else
        out += q + ReplaceDelimiter(value, replaced, s.qualifier) + q;
      // The delimiter follows the last field too: a and b with ";" give "a;b;".
      out += delimiter;
    }
    // With the line break as delimiter the last field has already ended the line.
    if (!s.oneLine && s.delimiter != kLineBreakDelimiter) out += kLineBreak;
  }
  return out;
}

QString MasterListExportPath(const MasterList& list) {
  const QString name = core::AddExtensionIfMissing(list.settings.exportFile.trimmed(), QStringLiteral("txt"));
  // A name with no folder (the archive's, proposed) goes where "..." looks first.
  if (core::IsBlank(name) || !QFileInfo(name).isRelative()) return name;
  return core::GetExchangeFolderFile(name);
}

bool ExportMasterList(MasterList& list) {
  if (!core::CheckModuleAccess(kExportModule, false, true)) return false;
  // The change is made in the caller's list and stays there after the export.
  if (list.settings.standardExport) ApplyStandardExportSettings(list.settings);
  const QString path = MasterListExportPath(list);
  core::Ui().setBusyCursor(true);
  const bool written = !core::IsBlank(path) && core::WriteFileBytes(path, core::EncodeAnsi(MasterListExportText(list)));
  core::Ui().setBusyCursor(false);
  if (!written) {
    // Sets the fault for the check below, as a blank path fails without any write being tried.
    core::SetIOResult(core::IOWriteFault);
    core::CheckWriteIOResult(QStringLiteral("StampaSuFile"));
    // A file that could not be written is told, not only logged.
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file"), QStringLiteral(": ") + path);
    return false;
  }
  core::ShowTranslatedMessage(QStringLiteral("Stampa su file terminata"));
  return true;
}

}  // namespace masters
