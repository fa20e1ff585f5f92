#pragma once
// Showing an invoice or notification file: a PDF or any other file by its program, a signed
// file after its content was written into a temporary file, a FatturaPA file or a notification
// in the electronic-document viewer through its stylesheet.
#include <QString>

namespace einvoice {

void ViewInvoiceFile(const QString& path);
// "Visualizzatore Fatture Elettroniche": an invoice file the user chooses (.xml, .p7m), shown
// by the program's own viewer; nothing when the choice is cancelled.
void ViewChosenInvoiceFile();
// A notification of the year folder with its kind's stylesheet; kinds 0 and 11 are opened by
// their program.
void ViewNotificationFile(int kind, const QString& notificationFileName);
void OpenFileIfExists(const QString& path);
void OpenFileInYearFolder(const QString& fileName);  // nothing for a blank name

}  // namespace einvoice
