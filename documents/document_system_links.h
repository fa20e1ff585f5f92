#pragma once
// The values the document model reads from the rest of the program (system data options, the
// user, the master archives, the document parameters), gathered in one place.
#include <QString>

namespace documents {

struct DocumentParameters;

bool CarryRoundingIntoVat();   // "Riportare eventuale arrotondamento di un centesimo nell'imposta"
int CurrentUserNumber();       // the user naming the per-user parameter files (0)
int AuthorUserNumber();        // a new document's author: the logged-in user, else the station
double DefaultLineVatRate();   // default VAT rate of the system data
QString SubtotalCodePrefix();  // the "Parziali" prefix when that option is on, else empty
QString SubtotalCodePrefixOf(const DocumentParameters& p);  // the same by the parameters given
int ClientsArchiveNumber();
int SuppliersArchiveNumber();
bool BomDuplicateInDocuments();           // "duplicare" bills of materials in documents
bool ManageDeliveredQuantity();           // "La quantità consegnata (evasione parziale degli ordini)"
bool EInvoiceForAllDocuments();           // "Formato Elettronico per tutti i documenti"
QString UserKindTitle(int kind);          // the user's title of a sales kind (4, 3, 2, 1); empty when none
QString ClientsPluralName();              // plural element name of the clients archive
QString DocAmountLabels(bool sales);      // the "|" custom labels of the header charges
int DocumentParameterContributionKind();  // 0 "Cassa", 1 "INPS", 2 "Enasarco"
bool AlphanumericNumbering();
bool ConaiOnWeightActive();                               // CONAI on weight: mode 2 and the articles map field 53
bool ConaiOnWeightActiveOf(const DocumentParameters& p);  // the same by the parameters given
QString DocumentsFolderPath();                            // the documents folder, ending with "/"
QString CompanySysFile(const QString& name, const QString& extension);  // a company file of the Sys folder
QString TempFolderPath();
bool SharedAnswerTables();    // the answer tables of the header fields are common to all kinds
int EInvoiceDefaultSeries();  // list position 0 none, 1..12 A..L; other values none        // the program's temporary
                              // folder, ending with "/"

}  // namespace documents
