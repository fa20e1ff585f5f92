#pragma once
// A clients archive of two records ("Rossi Srl" owing 10, "Bianchi Spa" owing 20, both selected)
// and a form printing the amount from the record, for the pre-printed form tests.
#include <QString>

#include "printing/preprinted_form.h"
#include "storage/archive_fixture.h"

namespace preprinted_fixture {

class PreprintedTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Row 1 "[Importo]" at y 20, row 2 (words) at y 30, row 3 "[ragione sociale] [Nota]" at y 40.
  static printing::PreprintedFormModel AmountForm();
  static printing::RecParModu Place(double x, double y, int width);
  storage::PArchivio clients = nullptr;
};

}  // namespace preprinted_fixture
