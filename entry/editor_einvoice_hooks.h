#pragma once
// What the document editing cycle asks of the e-invoices above it: the FatturaPA step of the
// cycle and its send counter, the lists that answer the e-invoice fields of the document
// parameters, the check of the XML total and the sending to the exchange system. The e-invoices
// install them at start (einvoice::RegisterSeams); one not installed answers as the placeholder
// does and asks nothing of the cycle.
#include <QString>
#include <QStringList>
#include <functional>

namespace documents {
struct Rec_TestFatt2v;
}

namespace entry {

// What the FatturaPA form's commands ask of the cycle.
struct EditorEInvoiceOutcome {
  bool saveWithoutAsking = false;  // an error-free "Crea XML": leaving the document saves it
  bool sendViaPec = false;         // closed to send by certified mail (else to sign)
  int nextStep = 0;                // 4 after "Crea e allega PDF"
};

struct EditorEInvoiceHooks {
  // The form on the document, with the courtesy PDF just made for it to attach (empty: none).
  std::function<EditorEInvoiceOutcome(int& step, const QString& courtesyPdf)> editorStep;
  std::function<void()> resetSendCounter;
  std::function<QStringList(int field)> fieldAnswerItems;
  // The header given and its total due (the document on screen's).
  std::function<void(const documents::Rec_TestFatt2v& header, double documentTotal)> checkXmlTotal;
  std::function<void()> sendToExchange;
};
// Not part of the reset state: the hooks stay installed for the whole run.
EditorEInvoiceHooks& InstalledEditorEInvoiceHooks();

// The FatturaPA form on the current document, its close code added to step; courtesyPdf, the
// courtesy copy made for "Crea e allega PDF", is attached as the form opens.
EditorEInvoiceOutcome RunEditorEInvoiceStep(int& step, const QString& courtesyPdf = {});
// The form's send counter back to 1, as every editing cycle starts it.
void ResetEInvoiceSendCounter();
// The answers offered for an e-invoice field of the document parameters; empty for none.
QStringList EInvoiceFieldAnswerItems(int field);
// The XML total of the document on screen against its own, warned about when they differ.
void CheckXmlTotalAgainstDocument();
// The current document's e-invoice sent to the exchange system.
void SendEInvoiceToExchange();

}  // namespace entry
