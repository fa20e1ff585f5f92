#pragma once
// The e-invoice data page's refresh of its file fields (path, name, preview and archiving
// commands) and of the line viewer of its "Testo" page, for the units below the page that load,
// name or write a document's e-invoice (they run without the page too: a batch, a summary). The
// page installs the refresh at start (einvoice::RegisterSeams); with none installed it does
// nothing.
#include <functional>

namespace einvoice {

struct DataPageRefreshHooks {
  std::function<void()> refreshXmlFileFields;
  std::function<void()> showTextLine;
};
void InstallDataPageRefreshHooks(DataPageRefreshHooks hooks);
bool DataPageRefreshInstalled();

void RefreshXmlFileFields();
void ShowTextLine();

}  // namespace einvoice
