// The names of the bill-of-materials and journal files and the packed texts of their records.
#include "core/field_lists.h"
#include "core/working_folders.h"
#include "storage/archive_types.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

void GetBomFileName(const QString& extension, QString& path) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int number = articles != nullptr ? articles->NUMARCH : 0;
  path = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("DbaseN_%1.%2").arg(number).arg(extension));
}

void PackBomComponentText(const QString& code, const QString& unit, const QString& formula, QString& text) {
  text.clear();
  core::AppendTildeFieldMax(code, 35, text);
  core::AppendTildeFieldMax(unit, 12, text);
  core::AppendTildeFieldMax(formula, 300, text);
}

QString GetJournalFileName(int year, bool quantityJournal) {
  return core::WorkingFolders().WarehouseJournalFolder.file(
      QStringLiteral("PnotaMag_.%1%2").arg(quantityJournal ? 'q' : 'a').arg(year % 100, 2, 10, QLatin1Char('0')));
}

QString PackJournalText(const QString& code, const QString& description, const QString& unit,
                        const QStringList& more) {
  QString text;
  core::AppendTildeFieldMax(code, 35, text);
  core::AppendTildeFieldMax(description, 160, text);
  core::AppendTildeFieldMax(unit, 12, text);
  for (int i = 0; i < 6; ++i) core::AppendTildeFieldMax(more.value(i), 300, text);
  return text;
}

}  // namespace warehouse
