#pragma once
// A data folder that is also the server folder of the shared files, twelve series for every
// kind, control-file retries without waiting, and the current document's context set in one call.
#include "core/custom_parameters.h"
#include "core/multi_user.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "support/data_folder_test.h"

class ServerFolderTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    core::MU().LockRetryWait = [](double) {};
    for (int& c : core::Customisation().SeriesCounts) c = 12;
  }
  static void useContext(int kind, int year, int series, int number) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(series);
    documents::Doc().CurrentDocNumber = number;
  }
};
