#pragma once
// The documents a saved document is tied to by transfers: where it went (its own transfer mark)
// and which documents were transferred into it (their marks name it). Deleting a document asks
// first when it has such ties, and deleting a transfer's new document may take back its sources'
// marks, so their goods can be transferred again.
#include <QString>
#include <QStringList>
#include <vector>

namespace documents {

struct DocumentRef;

struct LinkedDocument {
  int kind = 0, year = 0, series = 0, number = 0;
  int target = 0;  // the number of the document of the range its mark names
};

// The ties of documents first..last of the current kind, year and series.
struct DocumentLinks {
  QStringList lines;                    // one line per tied document, for the question
  std::vector<LinkedDocument> sources;  // the documents whose marks name one of them
};
DocumentLinks FindDocumentLinks(int first, int last);
DocumentLinks FindDocumentLinksOf(const DocumentRef& files, int first, int last);  // of the files given

// What the user chose before a deletion of tied documents.
struct LinkedDeletion {
  bool takeBackMarks = false;
  std::vector<LinkedDocument> sources;
};
// Before deleting first..last of the current kind, year and series: nothing is asked when no
// document is tied; otherwise the ties are named and the user confirms, and for the new
// documents of a transfer chooses whether their sources' marks are taken back. False when the
// user gives up. The current document context is kept.
bool ConfirmDeletingLinkedDocuments(int first, int last, LinkedDeletion& choice);
// The same of the files given (kind, year, series; the number unused).
bool ConfirmDeletingLinkedDocumentsOf(const DocumentRef& files, int first, int last, LinkedDeletion& choice);
// After the deletion: the marks of the sources of the documents actually deleted are taken
// back (state, date, target number and series), each header rewritten under its files' lock.
// The current document context is kept.
void FinishLinkedDeletion(const LinkedDeletion& choice);

// DeleteDocumentRange with the question on ties before and the marks taken back after.
void DeleteDocumentRangeWithLinks(int first, int last, bool deleteEInvoiceFiles);
// The same in the files given; the editing session's document is not touched.
void DeleteDocumentRangeWithLinksOf(const DocumentRef& files, int first, int last, bool deleteEInvoiceFiles);

}  // namespace documents
