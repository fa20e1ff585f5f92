#include "einvoice/data_page_refresh.h"

#include <utility>

namespace einvoice {
namespace {

// Not part of the reset state: installed once for the whole run.
DataPageRefreshHooks& Installed() {
  static DataPageRefreshHooks hooks;
  return hooks;
}

}  // namespace

void InstallDataPageRefreshHooks(DataPageRefreshHooks hooks) { Installed() = std::move(hooks); }

bool DataPageRefreshInstalled() { return Installed().refreshXmlFileFields && Installed().showTextLine; }

void RefreshXmlFileFields() {
  if (const auto& hook = Installed().refreshXmlFileFields) hook();
}

void ShowTextLine() {
  if (const auto& hook = Installed().showTextLine) hook();
}

}  // namespace einvoice
