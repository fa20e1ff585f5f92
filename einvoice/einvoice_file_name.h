#pragma once
// The name and place of a document's FatturaPA file: a file once created keeps its name
// (`nf_Xml`); a new name is either year, series and number ("2024_A_00164") or the
// transmitter's country and code with the file progressive ("IT01234567890_TH8BB").
#include <QString>

namespace einvoice {

// The name without folder or extension; force makes a new one even when one is stored.
QString GetEInvoiceFileName(bool force);
// In the e-invoice folder, with ".xml".
QString GetEInvoiceFilePath(bool force);
// The stored name in the e-invoice folder, else in the year folder.
void FindEInvoiceFile(QString& path);
// The stored name in the year folder.
void GetDocumentXmlPath(QString& path);
// "Assegna nome file xml": the header takes a new name.
void AssignEInvoiceFileName();
// The total written in the document's XML against the document's own; warns when they differ
// by more than a cent.
void CheckXmlTotalAgainstDocument();

}  // namespace einvoice
