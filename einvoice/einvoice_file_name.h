#pragma once
// The name and place of a document's FatturaPA file: a file once created keeps its name
// (`nf_Xml`); a new name is either year, series and number ("2024_A_00164") or the
// transmitter's country and code with the file progressive ("IT01234567890_TH8BB").
#include <QString>

namespace documents {
struct DocumentRef;
struct Rec_TestFatt2v;
}  // namespace documents

namespace einvoice {

// The name without folder or extension; force makes a new one even when one is stored.
QString GetEInvoiceFileName(bool force);
// The same of the document given (where it is stored, its header).
QString EInvoiceFileNameOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, bool force);
// In the e-invoice folder, with ".xml".
QString GetEInvoiceFilePath(bool force);
QString EInvoiceFilePathOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, bool force);
// The stored name in the e-invoice folder, else in the year folder.
void FindEInvoiceFile(QString& path);
void FindEInvoiceFileOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, QString& path);
// "Assegna nome file xml": the header takes a new name.
void AssignEInvoiceFileName();
// The total written in the XML of the header given against its total due; warns when they differ
// by more than a cent.
void CheckXmlTotalAgainstDocumentOf(const documents::Rec_TestFatt2v& h, double documentTotal);

}  // namespace einvoice
