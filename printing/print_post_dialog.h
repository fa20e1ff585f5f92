#pragma once
// The entry of the "Stampa documento" window (print, post, PDF, mail, PEC, XML, export of one
// document or a run of documents) and the set-up of its run state for a kind and purpose.
#include <QString>
#include <functional>

namespace printing {

// What the window is opened for.
struct PrintPostOpening {
  int kind = 1;
  int number = 0;   // 0 or less: the last document of the default series
  int purpose = 1;  // 0 export, 1 print, 2 Filconad/EDI, 3 XML, 4 PEC, 5 post, 6 PDF, 7 e-mail
  int action = 1;   // 1 show, 2 mail at once, 3 PEC at once, 4 PDF attachments, 5 post at once
  QString numberList;
};

// The posting boxes a kind and purpose offer: the warehouse for kinds 1 and 2, the accounts for
// kind 1, under purposes 1 and 5 (or 4 when the kind posts on PEC).
bool WarehouseBoxShown(int kind, int purpose);
bool AccountBoxesShown(int kind, int purpose);

// The kind's parameters, last number and posting defaults into PrintPost(); the single number
// (the last document when number is 0 or less) and the number list.
void SetUpPrintPost(const PrintPostOpening& opening);
// The posting boxes from the kind's defaults; a target whose bit is set in postedBits (255: no
// document) comes up unticked.
void SetPostingTargetDefaults(int kind, int purpose, int postedBits);

// The print-and-post dialog: checks, context kept, the window (or the immediate action).
void RunDocumentPrintDialog(const PrintPostOpening& opening);

// The window behind RunDocumentPrintDialog (installed by the forms layer).
using PrintPostWindow = std::function<void(const PrintPostOpening&)>;
void InstallPrintPostWindow(PrintPostWindow window);
bool PrintPostWindowInstalled();

}  // namespace printing
