#pragma once
// The windows of the documents' upkeep, installed by documents/forms when the program binds its
// commands: the services of documents_services.h open them through these handlers and reach
// the placeholder while none is installed (a run with no windows).
#include <functional>

namespace documents {

enum class MaintenanceMode : int;  // delete, update or check (documents_maintenance.h)

// What the invoice and DdT cancellation dialogs are opened with.
struct CancellationDialogRequest {
  int kind = 1;
  bool postingsOnly = false;  // only "Cancella solo gli aggiornamenti" is offered
  bool preset = false;        // series, year and number below are shown
  int series = 0;
  int year = 0;
  int number = 0;
};

struct DocumentWindows {
  std::function<void(int kind, MaintenanceMode mode)> maintenance;  // TFormCancDc
  std::function<void(const CancellationDialogRequest&)> invoice;    // TFormFtCanc
  std::function<void(const CancellationDialogRequest&)> transport;  // TFormDdtCan
  std::function<void(int orderKind, int year)> partialFulfilment;   // TFormMergDoc, the year proposed
};
// Not part of the reset state: the windows stay installed for the whole run.
DocumentWindows& InstalledDocumentWindows();

}  // namespace documents
