#pragma once
// The master-record form's state on a clients archive of the search fixture.
#include "masters/master_entry.h"
#include "search_fixture.h"
#include "storage/element_list.h"

namespace masters_testing {

class MasterEntryFixture : public SearchTest {
 protected:
  // The form's state on the archive's first element in modify mode.
  static masters::MasterRecordsState& prepareModify(storage::PArchivio a) {
    masters::MasterRecordsState& f = masters::MasterRecords();
    f.FormArchive = a;
    f.Element = a->PE;
    f.Mode = masters::MasterFormMode::Modify;
    storage::ReadElementText(a, a->PE, f.WorkingRecordText);
    masters::LoadMasterGrid();
    return f;
  }
};

}  // namespace masters_testing
