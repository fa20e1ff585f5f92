// The installed e-invoice steps of the editing cycle, or their placeholders.
#include "entry/editor_einvoice_hooks.h"

#include "core/placeholder.h"
#include "documents/current_document.h"
#include "documents/document_totals.h"

namespace entry {

// Forwards each e-invoice request of the editing cycle to the callable installed for it, or else
// reports it as not yet available. The set of hooks is one static object handed out by reference,
// so installing means assigning its members. Each step looks its hook up when called, so a later
// installation counts from the next call.
EditorEInvoiceHooks& InstalledEditorEInvoiceHooks() {
  static EditorEInvoiceHooks hooks;  // installed once for the run
  return hooks;
}

EditorEInvoiceOutcome RunEditorEInvoiceStep(int& step, const QString& courtesyPdf) {
  // Without a hook, step stays unchanged and the outcome has both flags false and nextStep 0.
  if (const auto& hook = InstalledEditorEInvoiceHooks().editorStep) return hook(step, courtesyPdf);
  core::NotYetAvailable(QStringLiteral("RunEditorEInvoiceStep"));
  return {};
}

void ResetEInvoiceSendCounter() {
  if (const auto& hook = InstalledEditorEInvoiceHooks().resetSendCounter) return hook();
  core::NotYetAvailableQuietly(QStringLiteral("ResetEInvoiceSendCounter"));
}

QStringList EInvoiceFieldAnswerItems(int field) {
  if (const auto& hook = InstalledEditorEInvoiceHooks().fieldAnswerItems) return hook(field);
  core::NotYetAvailableQuietly(QStringLiteral("EInvoiceFieldAnswerItems"));
  return {};
}

void CheckXmlTotalAgainstDocument() {
  // Header and total are fetched only when a hook is installed.
  if (const auto& hook = InstalledEditorEInvoiceHooks().checkXmlTotal)
    return hook(documents::DocHeader(), documents::GetDocumentTotalAmount());
  core::NotYetAvailableQuietly(QStringLiteral("CheckXmlTotalAgainstDocument"));
}

void SendEInvoiceToExchange() {
  if (const auto& hook = InstalledEditorEInvoiceHooks().sendToExchange) return hook();
  core::NotYetAvailable(QStringLiteral("SendEInvoiceToExchange"));
}

}  // namespace entry
