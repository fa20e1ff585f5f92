// The VAT table seen by the documents: the value table named by the articles' "IVA" field,
// read as pairs of lines (value, comment) from the archives folder.
#include "documents/vat_routines.h"

#include <QStringList>
#include <vector>

#include "core/file_lookup.h"
#include "core/file_version.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "storage/archive_paths.h"
#include "storage/field_access.h"

namespace documents {

namespace vat_routines {

// Turns a VAT value into the code, description, labels and rate that the VAT table gives it, and
// falls back on the rate of the value itself where the table has no usable code. Lookups go from
// the label and rate functions through GetVatTableEntry to the rows of the table file. Two stores
// save work on the way: the last file read, reused while its path and version are unchanged, and
// the rows and looked-up values kept while a VatTableReadOnce lives. Outside such a scope each
// lookup asks for the rows again.
struct VatEntry {
  double value = 0;
  QString code, description;
};

// The rows and entries are filled only while scopes is above 0. read and found are apart so that a
// failed read is remembered as well as a good one.
struct KeptVatTable {
  int scopes = 0;
  bool read = false;
  bool found = false;
  QList<VatTableRow> rows;
  std::vector<VatEntry> entries;  // the values looked up so far, with what the table gave
};
KeptVatTable& Kept() { return core::StateOf<KeptVatTable>(); }

// The rows are emptied first, so a false result leaves none of the caller's old ones behind.
bool ReadVatTableRows(QList<VatTableRow>& rows) {
  rows.clear();
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int field = storage::GetPredefinedFieldNumber(articles, kArtVat);
  if (field == 0) return false;
  const QString table = core::TrimControls(articles->DatiCampi[std::size_t(field)].NFTAB);
  if (table.isEmpty()) return false;
  const QString path = core::FindFileNoCase(storage::ArchivesFolderPath(), table + QStringLiteral(".tab"));
  // Every document write looks the table up: the file is read again only when it changed.
  struct LastRead {
    QString path;
    core::FileVersion version;
    QList<VatTableRow> rows;
  };
  LastRead& last = core::StateOf<LastRead>();
  const core::FileVersion version = core::FileVersion::Of(path);
  // A missing file never matches, even if its path was the last one read.
  if (version.exists && last.path == path && last.version == version) {
    rows = last.rows;
    return true;
  }
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) return false;
  // Lines "4" and "[N4] Esente // nota" become the value "4" and the comment "[N4] Esente ". A
  // last value without a partner line gets an empty comment.
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    QString comment = i + 1 < lines.size() ? lines[i + 1] : QString();
    const qsizetype note = comment.indexOf(QStringLiteral("//"));
    if (note >= 0) comment.truncate(note);
    rows.append({core::TrimControls(lines[i]), comment});
  }
  // A version that is not settled is not remembered, so the next call reads the file again.
  if (version.Settled()) last = {path, version, rows};
  return true;
}

}  // namespace vat_routines

VatTableReadOnce::VatTableReadOnce() { ++vat_routines::Kept().scopes; }
VatTableReadOnce::~VatTableReadOnce() {
  vat_routines::KeptVatTable& kept = vat_routines::Kept();
  // Only the outermost scope reaches 0; clearing earlier would take the rows from a scope still
  // open around it.
  if (--kept.scopes == 0) kept = vat_routines::KeptVatTable();
}

bool LoadVatTableRows(QList<VatTableRow>& rows) {
  vat_routines::KeptVatTable& kept = vat_routines::Kept();
  if (kept.scopes == 0) return vat_routines::ReadVatTableRows(rows);
  if (!kept.read) {
    kept.found = vat_routines::ReadVatTableRows(kept.rows);
    // Set whatever the outcome: a table that could not be read is not tried again before the scope
    // ends.
    kept.read = true;
  }
  rows = kept.rows;
  return kept.found;
}

namespace vat_routines {

// Without a table or a matching row both texts stay untouched, so the caller clears them first.
void FindVatTableEntry(double vatValue, QString& code, QString& description) {
  QList<VatTableRow> rows;
  if (!LoadVatTableRows(rows)) return;
  // The match is between texts: the value is written with VatRateFormat and must equal the row's
  // spelling. The first matching row wins.
  const QString key = core::TrimControls(core::FormatNumber(core::Tables().VatRateFormat, false, vatValue));
  for (const VatTableRow& row : rows) {
    if (row.value.compare(key, Qt::CaseInsensitive) != 0) continue;
    const qsizetype open = row.comment.indexOf(QLatin1Char('['));
    const qsizetype close = row.comment.indexOf(QLatin1Char(']'));
    // "Esente [N4] art. 10" gives the code "N4" and the description "Esente  art. 10", with both
    // inner spaces. Without a closed pair of brackets the whole comment is the description and the
    // code stays empty.
    if (open >= 0 && close > open) {
      code = row.comment.mid(open + 1, close - open - 1).trimmed();
      description = row.comment.left(open) + row.comment.mid(close + 1);
    } else {
      description = row.comment;
    }
    return;
  }
}

}  // namespace vat_routines

void GetVatTableEntry(double vatValue, QString& code, QString& description) {
  code.clear();
  description.clear();
  // Zero is never looked up, even if the table has a row for it.
  if (core::IsZero(vatValue)) return;
  vat_routines::KeptVatTable& kept = vat_routines::Kept();
  if (kept.scopes == 0) {
    vat_routines::FindVatTableEntry(vatValue, code, description);
    return;
  }
  // A document has a few VAT values: each is looked up in the table once.
  for (const vat_routines::VatEntry& e : kept.entries) {
    if (e.value != vatValue) continue;
    code = e.code;
    description = e.description;
    return;
  }
  vat_routines::FindVatTableEntry(vatValue, code, description);
  // A value not found is kept too, with empty texts, so it is not searched again.
  kept.entries.push_back({vatValue, code, description});
}

QString GetVatDescription(double vatValue) {
  QString code, description;
  GetVatTableEntry(vatValue, code, description);
  return description;
}

QString GetVatTableCode(double vatValue) {
  QString code, description;
  GetVatTableEntry(vatValue, code, description);
  return code;
}

// A table code such as "N4" is shown as it is; without one the label is the formatted rate.
QString FormatVatCodeLabel(double vatValue) {
  const QString code = GetVatTableCode(vatValue);
  if (!code.isEmpty()) return code;
  return core::FormatNumber(core::Tables().VatRateFormat, false, core::GetVatRateOfCode(vatValue));
}

QString FormatVatPercentLabel(double vatValue) {
  const QString label = FormatVatCodeLabel(vatValue).trimmed();
  return label.isEmpty() ? label : label + QLatin1Char('%');
}

// The table code counts as a rate only when it reads as a number other than zero.
double GetVatRateFromTable(double vatValue) {
  const double rate = core::TextToFloatDef0(GetVatTableCode(vatValue), core::Tables().VatRateFormat);
  return core::IsZero(rate) ? core::GetVatRateOfCode(vatValue) : rate;
}

// At a rate of 22 an amount of 122 becomes 100. The result is not rounded, and a second call would
// take the VAT off again.
void RemoveVatInPlaceIf(bool flag, double& amount, double vatValue) {
  if (flag) amount = amount / (1 + core::GetVatRateOfCode(vatValue) / 100);
}

bool ArePricesVatInclusiveForSide(bool sales) {
  return sales ? core::SystemData().SalePricesIncludeVat : core::SystemData().PurchaseCostsIncludeVat;
}

double GetContributionDeductedFromTotal() {
  return ContributionDeductedFromTotalOf(DocHeader(), DocParams().DocManageWithholding);
}

double ContributionDeductedFromTotalOf(const Rec_TestFatt2v& h, bool manageWithholding) {
  return manageWithholding && h.PercContrb3 < 0 ? h.TotaleContrb : 0;
}

}  // namespace documents
