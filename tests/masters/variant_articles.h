#pragma once
// Articles in memory for the size and colour variants: code, barcode, description, size and
// colour (with their tables "TAGLIE" and "COLORI" written in the data folder), price; the entry
// form shows the description and the price.
#include <QString>
#include <vector>

#include "core/value_tables.h"
#include "core/working_folders.h"
#include "masters/variant_entry.h"
#include "storage/archive_types.h"

namespace masters_testing {

// False when a table could not be written.
inline bool SetUpVariantArticles(storage::RecArchivio& articles, const QString& dataFolder) {
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder);
  const char* names[] = {"Codice Articolo", "Codice a Barre", "Descrizione", "Taglia/Misura", "Colore", "Prezzo"};
  const int lengths[] = {20, 13, 60, 6, 20, 10};
  articles.Arita = 6;
  for (int f = 1; f <= 6; ++f) {
    articles.DatiCampi[f].NomeCampo = QString::fromUtf8(names[f - 1]);
    articles.DatiCampi[f].LunghCampo = lengths[f - 1];
    articles.DatiCampi[f].NUMOK = 0;
    articles.DatiCampi[f].ARRNM = 0;
  }
  articles.DatiCampi[4].NFTAB = QStringLiteral("TAGLIE");
  articles.DatiCampi[5].NFTAB = QStringLiteral("COLORI");
  for (int p : {1, 3, 50, 51}) articles.DAT.CorrCampiDef3[p] = p == 1 ? 1 : p == 3 ? 3 : p - 46;
  articles.DAT.InsCodBarAutoOk = false;
  articles.AritaAtt2_0Ana1Ric[0] = 2;
  articles.DatiCampi[1].CorrDaAttANum21_0Ana1Ric[0] = 3;
  articles.DatiCampi[2].CorrDaAttANum21_0Ana1Ric[0] = 6;
  return core::WriteValueTableFile(dataFolder + QStringLiteral("TAGLIE.tab"),
                                   {{"S|", "small"}, {"M|", "medium"}, {"L|", "large"}, {"XL|", "extra"}}) &&
         core::WriteValueTableFile(dataFolder + QStringLiteral("COLORI.tab"),
                                   {{"ROSSO#12|", ""}, {"BLU NOTTE|", ""}, {"VERDE|", ""}});
}

// The article the variants are made of.
inline std::vector<masters::VariantRow> VariantBaseArticle() {
  return {{"MAG01", "", "Maglia girocollo cotone", "", "", "19,90"}};
}

}  // namespace masters_testing
