// Pictures of the numbering-books dialog: choosing among a shop's invoice series, and editing
// their list. Each is saved to build/shots/ and must show every text whole.
#include <gtest/gtest.h>

#include "core/custom_parameters.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/forms/series_choice_form.h"
#include "documents/series_choice.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class SeriesChoiceShotsTest : public testing_support::FormsTest {
 protected:
  // The folders and the document kind are set before the test body, since PrepareSeriesChoice is
  // given no kind.
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = wf.SysFolder = wf.TempFolder = dataFolder();
    wf.DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    documents::Doc().CurrentDocKind = 1;
  }
};

TEST_F(SeriesChoiceShotsTest, ChoosingAndEditingTheInvoiceSeries) {
  documents::SeriesChoice c = documents::PrepareSeriesChoice(true, true);
  // The prepared count and first four names are replaced, so these texts don't depend on
  // configured series. The last name is the longest and so the likeliest to be cut.
  c.count = 4;
  const char* const names[] = {"Fatture negozio", "Fatture ingrosso", "Note di credito",
                               "Fatture elettroniche Pubblica Amministrazione"};
  for (int k = 0; k < 4; ++k) c.names[std::size_t(k)] = QString::fromUtf8(names[k]);
  c.eInvoicePosition = 1;
  {
    documents::TFormBolFat form(c);
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormBolFat")));
    EXPECT_EQ(CutTexts(form), "");
  }
  // The same four names are drawn again, now with the list being edited. The first form was
  // destroyed at the end of its block, before this flag changes, and the second is built from the
  // changed choice.
  c.editingList = true;
  documents::TFormBolFat form(c);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormBolFat_Elenco")));
  EXPECT_EQ(CutTexts(form), "");
}

}  // namespace
