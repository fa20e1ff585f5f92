// The VAT table of a new company.
#include "masters/default_vat_table.h"

#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/number_format.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/document_lookup.h"
#include "storage/field_access.h"

namespace masters {

// The natures' codes: the plain natures keep the value the received invoices give them
// (-11 for N1 ... -17 for N7); a sub-nature N<a>.<b> is -(10 × a + b).
const std::vector<DefaultVatRow>& DefaultVatRows() {
  // Built on the first call and shared by later ones, in the order WriteDefaultVatTable writes
  // them. The code is the value a line carries, so each row needs its own: N3.5 gives -(10 × 3 +
  // 5) = -35, clear of the plain natures, while a sub-nature N1.1 would give -11, already taken by
  // N1. A rate's nature must be "" and not null, because DefaultVatDescription reads its first
  // character.
  static const std::vector<DefaultVatRow> rows = {
      {22, "", "Aliquota ordinaria 22%"},
      {10, "", "Aliquota ridotta 10%"},
      {5, "", "Aliquota ridotta 5%"},
      {4, "", "Aliquota minima 4%"},
      {-11, "N1", "Escluse ex art. 15 DPR 633/72"},
      {-21, "N2.1", "Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies DPR 633/72"},
      {-22, "N2.2", "Non soggette - altri casi (regime forfettario art. 1 c. 54-89 L. 190/2014)"},
      {-31, "N3.1", "Non imponibili - esportazioni art. 8 c. 1 lett. a) e b) DPR 633/72"},
      {-32, "N3.2", "Non imponibili - cessioni intracomunitarie art. 41 DL 331/93"},
      {-33, "N3.3", "Non imponibili - cessioni verso San Marino art. 71 DPR 633/72"},
      {-34, "N3.4", "Non imponibili - operazioni assimilate alle cessioni all'esportazione art. 8-bis DPR 633/72"},
      {-35, "N3.5", "Non imponibili - a seguito di dichiarazioni d'intento art. 8 c. 1 lett. c) DPR 633/72"},
      {-36, "N3.6", "Non imponibili - altre operazioni che non concorrono al plafond art. 9 DPR 633/72"},
      {-14, "N4", "Esenti art. 10 DPR 633/72"},
      {-15, "N5", "Regime del margine / IVA non esposta in fattura art. 36 DL 41/95"},
      {-61, "N6.1", "Inversione contabile - cessione di rottami e materiali di recupero art. 74 c. 7 e 8 DPR 633/72"},
      {-62, "N6.2", "Inversione contabile - cessione di oro e argento art. 17 c. 5 DPR 633/72"},
      {-63, "N6.3", "Inversione contabile - subappalto nel settore edile art. 17 c. 6 lett. a) DPR 633/72"},
      {-64, "N6.4", "Inversione contabile - cessione di fabbricati art. 17 c. 6 lett. a-bis) DPR 633/72"},
      {-65, "N6.5", "Inversione contabile - cessione di telefoni cellulari art. 17 c. 6 lett. b) DPR 633/72"},
      {-66, "N6.6", "Inversione contabile - cessione di prodotti elettronici art. 17 c. 6 lett. c) DPR 633/72"},
      {-67, "N6.7", "Inversione contabile - prestazioni comparto edile art. 17 c. 6 lett. a-ter) DPR 633/72"},
      {-68, "N6.8",
       "Inversione contabile - settore energetico art. 17 c. 6 lett. d-bis), d-ter), d-quater) DPR 633/72"},
      {-69, "N6.9", "Inversione contabile - altri casi art. 17 c. 2 DPR 633/72"},
      {-17, "N7", "IVA assolta in altro stato UE art. 41 c. 1 lett. b) DL 331/93 e art. 7-sexies DPR 633/72"},
  };
  return rows;
}

QString DefaultVatDescription(const DefaultVatRow& row) {
  const QString text = QString::fromUtf8(row.text);
  // Tests the first character of the nature. The row for -14 becomes "N4 Esenti art. 10 DPR
  // 633/72", while the row for 22, whose nature is empty, keeps its text alone with no leading
  // blank.
  return *row.nature ? QString::fromLatin1(row.nature) + QLatin1Char(' ') + text : text;
}

QString VatTableFilePath(storage::PArchivio articles) {
  const int field = storage::GetPredefinedFieldNumber(articles, documents::kArtVat);
  // Field number 0 means the archive has no such field, and it must not go on to index DatiCampi.
  if (field == 0) return {};
  const QString table = core::TrimControls(articles->DatiCampi[std::size_t(field)].NFTAB);
  return table.isEmpty() ? QString() : core::ValueTableFilePath(table, false);
}

bool WriteDefaultVatTable(storage::PArchivio articles) {
  const QString path = VatTableFilePath(articles);
  // No table named counts as success, so false is left to mean that the write itself failed.
  if (path.isEmpty()) return true;
  // A table already in the folder is left as it is, whatever its rows, so calling this again does
  // not undo changes made to it.
  if (core::FileExistsNoCase(QFileInfo(path).path(), QFileInfo(path).fileName())) return true;
  core::ValueTableRows rows;
  // Each row has two cells, the formatted code and the description. The code follows the
  // VatRateFormat held in the shared tables state at the time of the call, so that format has to
  // be set before a new company's table is written.
  for (const DefaultVatRow& row : DefaultVatRows())
    rows.push_back({core::TrimControls(core::FormatNumber(core::Tables().VatRateFormat, false, row.code)),
                    DefaultVatDescription(row)});
  return core::WriteValueTableFile(path, rows);
}

}  // namespace masters
