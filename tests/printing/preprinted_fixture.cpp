/*
 * Builds the two-record clients archive, loads it and hangs it on the shared pre-printed form
 * state, so that a test can fill and print values straight away. The base set-up has to come
 * first, and the archive must be written before it is loaded. Place and AmountForm only build
 * values and leave the shared state alone.
 */
#include "preprinted_fixture.h"

#include "printing/preprinted_values.h"
#include "support/layout_archive.h"

namespace preprinted_fixture {

void PreprintedTest::SetUp() {
  ArchiveTest::SetUp();
  const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}, {"Importo", 12, 12}, {"Città", 20}};
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields,
                                      {{"Rossi Srl", "10", "Milano"}, {"Bianchi Spa", "20", "Roma"}}, 2,
                                      storage::AClienti7);
  clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  // The print run goes over the selected records, so all are marked here; a test that wants none
  // clears the flags itself.
  for (storage::PuntElem e = clients->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  clients->PElemtr = clients->PE;
  printing::PreprintedForm().Archive = clients;
}

void PreprintedTest::TearDown() { ArchiveTest::TearDown(); }

printing::RecParModu PreprintedTest::Place(double x, double y, int width) {
  printing::RecParModu p;
  p.Lung1 = width;
  p.x1 = x;
  p.y1 = y;
  p.Size1 = 11;
  p.Cart1 = QStringLiteral("DejaVu Sans");
  return p;
}

printing::PreprintedFormModel PreprintedTest::AmountForm() {
  printing::PreprintedFormModel m;
  m.row(1).ValueTemplate = QStringLiteral("[Importo]");
  m.row(1).Positions[0] = Place(20, 20, 60);
  // Row 2 has a place but no template, because its words are derived from the amount. In row 3
  // "[Nota]" matches no field and stays as written.
  m.row(2).Positions[0] = Place(20, 30, 170);
  m.row(3).ConstantName = QStringLiteral("Cliente");
  m.row(3).ValueTemplate = QStringLiteral("[ragione sociale] [Nota]");
  m.row(3).Positions[0] = Place(20, 40, 170);
  return m;
}

}  // namespace preprinted_fixture
