/*
 * Writes a clients, a suppliers and an articles archive of one record each, then loads them
 * together for the editor's grids. The values of a record follow the order of its field list, and
 * clients and suppliers share one list, so a field added there needs a value in both.
 */
#include "layout_editor_fixture.h"

#include <gtest/gtest.h>

#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "support/layout_archive.h"

namespace layout_editor_fixture {

void WriteShopArchives() {
  const testing_support::LayoutField parties[] = {
      {"Ragione Sociale", 30}, {"Indirizzo", 30}, {"Città", 20}, {"Cap", 5}, {"Partita IVA", 11}};
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), parties,
                                      {{"Rossi Forniture S.r.l.", "Via Roma 12", "Milano", "20121", "01234567890"}}, 2,
                                      storage::AClienti7);
  testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), parties,
                                      {{"Verdi Ingrosso S.p.A.", "Via Po 1", "Torino", "10121", "09876543210"}}, 3,
                                      storage::AFornitori7);
  const testing_support::LayoutField articles[] = {
      {"Codice Articolo", 13}, {"Descrizione", 40}, {"Unità di misura", 3}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), articles, {{"ART01", "Vite a testa piana", "PZ"}}, 1,
                                      storage::AArticoli78);
  // Loading comes last, once the three archives are written. ASSERT_TRUE returns on failure, so
  // the function has to stay void.
  ASSERT_TRUE(storage::EnsureArchivesLoaded(storage::AArtCliFor7));
}

}  // namespace layout_editor_fixture
