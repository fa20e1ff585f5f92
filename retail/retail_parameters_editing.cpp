// The retail parameters window's logic: the draft it edits, its grids' texts and the column
// clipboard, and the line-entry settings a loaded set replaces.
#include "retail/retail_parameters_editing.h"

#include "accounts/cash_book_accounts.h"
#include "core/access_rights.h"
#include "core/account_items.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "entry/document_parameters_dialog.h"
#include "masters/masters_services.h"
#include "retail/retail_state.h"
#include "storage/archive_names.h"

namespace retail {

namespace {
// Carries the retail sale settings between the program's variables, a draft that the window edits,
// and the parameter file. ShowRetailParametersSet runs the round: it checks access, loads the set,
// copies it into a draft and hands that to the installed dialog; after "OK",
// ConfirmRetailParameters writes the draft back to the shared states and saves. The remaining
// functions turn stored values into cell texts, lists and column letters and back again. The
// draft's operator arrays count from 0 while the program's count from 1, so copies between them
// shift by one.
RetailParametersDialog* installedParametersDialog = nullptr;
}

std::vector<RetailParametersPageNode> RetailParametersTree() {
  return {{QStringLiteral("Automatismi"), kPageAutomatic, {}},
          {QStringLiteral("Gestione Utenti"), kPageOperators, {}},
          {QStringLiteral("Personalizza"),
           kPageCustomise,
           {{QStringLiteral("Pagamenti"), kPagePayments, {}}, {QStringLiteral("Colonne"), kPageColumns, {}}}}};
}

// Pages not listed, kPageOperators among them, get the users' help, so a new page needs its own
// case here.
QString RetailParametersHelpFile(int page) {
  QString name;
  switch (page) {
    case kPageAutomatic: name = QStringLiteral("automatismi_vdett.html"); break;
    case kPageCustomise: name = QStringLiteral("personalizza_vdett.html"); break;
    case kPagePayments: name = QStringLiteral("pagamenti_vdett.html"); break;
    case kPageColumns: name = QStringLiteral("colonne_vdett.html"); break;
    default: name = QStringLiteral("gestione_ut_vdett.html"); break;
  }
  return QStringLiteral("utilita\\vendita\\") + name;
}

// The draft is a full copy, so edits that are cancelled leave RetailParams() and RetailServices()
// untouched.
RetailParametersDraft CurrentRetailParametersDraft() {
  RetailParametersDraft d;
  d.params = RetailParams();
  const RetailServicesState& ops = RetailServices();
  d.multiOperator = ops.RetailMultiOperator;
  // Operators are numbered 1 to 30 in the services state and sit at 0 to 29 in the draft: operator
  // 1 goes to slot 0, operator 30 to slot 29.
  for (int i = 1; i <= 30; ++i) {
    d.operatorNames[std::size_t(i - 1)] = ops.RetailOperatorNames[i];
    d.operatorActive[std::size_t(i - 1)] = ops.RetailOperatorActive[i];
  }
  return d;
}

// Starts from the member defaults of RetailParameters, not from the running set, which changes
// only if this draft is later confirmed.
RetailParametersDraft DefaultRetailParametersDraft() {
  RetailParametersDraft d;  // no operator: empty names, inactive
  ApplyDerivedRetailDefaults(d.params);
  return d;
}

// A one-way copy: a setting changed later in the document parameters does not come back into the
// retail set, and the next confirmation here overwrites it.
void ApplyRetailLineEntryParameters(const RetailParameters& p) {
  documents::DocumentParameters& d = documents::DocParams();
  d.DocDefaultQuantity = p.DefaultLineQuantity;
  d.DocLineDiscountMode = p.DocLineDiscountMode;
  d.DocEntryStopColumn = p.TypeUpToColumn;
  d.DocWarnNegativeStock = p.DocWarnNegativeStock;
  d.DocTypeArticleDescription = p.TypeDescription;
  d.DocCustomColumnOrder = p.CustomColumnOrder;
  d.DocColumnOrder = p.ColumnOrder;
  d.DocComputeExtraColumns = p.ComputeExtraColumns;
  // The set counts the additional columns from 0 and the document parameters from 1, so column 3
  // is read at [2] and written at [3]. The "default" text of a column becomes its formula.
  for (int c = 1; c <= 6; ++c) {
    d.ExtraColumnRounding[c] = p.ExtraColumnFormats[std::size_t(c - 1)];
    d.ExtraColumnFormulas[c] = p.ExtraColumnDefaults[std::size_t(c - 1)];
  }
  // The names are assigned as a whole array, without the shift by one that the loop above needs.
  core::SystemData().ExtraColumnNames = p.ExtraColumnNames;
}

// The shared states are filled before the save because SaveRetailParametersSet takes no argument
// and works from them. When the file cannot be written the result is false, but the new values
// stay in force in memory. The draft's readOnly is not tested here; ShowRetailParametersSet does
// that before calling.
bool ConfirmRetailParameters(const RetailParametersDraft& draft, bool numericError) {
  core::ReportNumericErrors(numericError, QStringLiteral("Parametri Vendita al Dettaglio"));
  RetailParams() = draft.params;
  RetailServicesState& ops = RetailServices();
  ops.RetailMultiOperator = draft.multiOperator;
  for (int i = 1; i <= 30; ++i) {
    ops.RetailOperatorNames[i] = draft.operatorNames[std::size_t(i - 1)];
    ops.RetailOperatorActive[i] = draft.operatorActive[std::size_t(i - 1)];
  }
  ApplyRetailLineEntryParameters(RetailParams());
  return SaveRetailParametersSet();
}

// Looks at the first character alone, so "Si" is active while "N" or "x" is not. The isEmpty test
// has to come first, since at(0) needs a character.
bool IsOperatorCellActive(const QString& cell) {
  return cell.isEmpty() || cell.at(0) == QLatin1Char(' ') || cell.at(0) == QLatin1Char('S') ||
         cell.at(0) == QLatin1Char('s');
}

QString OperatorCell(bool active) { return active ? QStringLiteral("S") : QStringLiteral("N"); }

QString RetailColumnName(QChar letter) {
  // Turns the letter into a field number from 1: 'C' gives 67 - 65 + 1 = 3, "Quantità". Letters
  // past 'S' match no case or range below and give an empty name.
  const int field = letter.toUpper().unicode() - 'A' + 1;
  // Category list numbers for fields 9 to 12 in that order, the same lists that SaleCategoryList
  // gives for the sale rows.
  static const int kCategoryLists[] = {6, 3, 4, 5};
  switch (field) {
    case 1: return QStringLiteral("Codice");
    case 2: return QStringLiteral("Descrizione");
    case 3: return QStringLiteral("Quantità");
    case 4: return QStringLiteral("%Sc");
    case 5: return QStringLiteral("Prezzo");
    case 6:
      return core::SystemData().SalePricesIncludeVat ? QStringLiteral("Importo iva c.")
                                                     : QStringLiteral("Importo iva e.");
    case 7: return QStringLiteral("IVA");
    case 8: return QStringLiteral("UM");
    case 19: return QStringLiteral("Costo");
    default: break;
  }
  if (field >= 9 && field <= 12) return masters::GetCategoryListCaption(kCategoryLists[field - 9]);
  // Fields 13 to 18 are the additional columns 1 to 6, so field 15 asks for the title of column 3.
  if (field >= 13 && field <= 18) return storage::GetExtraColumnShortTitle(field - 12);
  return {};
}

// A custom order shorter than 19 letters is not used at all, since some columns would have no
// place; the standard A to S is shown instead.
QString ShownRetailColumnOrder(const RetailParameters& p) {
  const QString order = p.CustomColumnOrder && p.ColumnOrder.size() >= kRetailColumnCount
                            ? p.ColumnOrder
                            : QString::fromLatin1(kDefaultColumnLetters);
  return order.left(kRetailColumnCount);
}

QString StoredRetailColumnOrder(bool custom, const QString& gridLetters) {
  const QString standard = QString::fromLatin1(kDefaultColumnLetters);
  if (!custom || gridLetters.size() < kRetailColumnCount) return standard;
  // The letters the grid does not show are added behind its own, so 19 grid letters are followed
  // by "TUVWXYZ" and 26 are stored.
  return gridLetters + standard.mid(gridLetters.size());
}

// An item's index is a grid position, not a field number: with the letters "BAC", item 1 is
// "Descrizione" and item 2 "Codice".
QStringList TypeUpToColumnItems(const QString& gridLetters) {
  QStringList items{QStringLiteral("Nessuno")};
  for (const QChar letter : gridLetters) items << RetailColumnName(letter);
  return items;
}

// Account 9 gives "09 " and its name; zero or a negative number means no account and leaves the
// cell empty.
QString PaymentAccountCell(int account) {
  if (account <= 0) return {};
  return QStringLiteral("%1").arg(account, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
         accounts::GetAccountNameByNumber(account);
}

int AccountOfCell(const QString& cell) { return core::AccountNumberOfItem(cell); }

int TakingsAccountItem(const QStringList& items, int account) {
  const int found = core::AccountItemIndex(items, account);
  // With an empty list the "not found" result is passed on, because there is no first item to fall
  // back to.
  return found >= 0 || items.isEmpty() ? found : 0;
}

// "A|B|" splits into "A", "B" and an empty piece, which is dropped. Blank lines in the middle are
// kept, and an empty stored text gives no lines.
QStringList PreviewHeadingLines(const QString& stored) {
  QStringList lines = stored.split(QLatin1Char('|'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last field's end mark
  return lines;
}

QString StoredPreviewHeading(const QStringList& lines) {
  QString stored;
  // A '|' typed inside a line would split it in two when read back, so it is removed: "A|B" is
  // stored as "AB|". The removal works on a copy, as the list is const.
  for (const QString& line : lines) stored += QString(line).remove(QLatin1Char('|')) + QLatin1Char('|');
  return stored;
}

// The flag set here is what lets PasteRetailColumnSetup work; pasting does not clear it, so one
// copy can be pasted repeatedly.
void CopyRetailColumnSetup(const RetailParameters& p) {
  entry::ParameterFormState& c = entry::ParameterForm();
  c.ColumnSetupCopied = true;
  c.CopiedColumnNames = p.ExtraColumnNames;
  c.CopiedColumnTexts = p.ExtraColumnDefaults;
  c.CopiedColumnRounding = p.ExtraColumnFormats;
  c.CopiedCustomOrder = p.CustomColumnOrder;
  c.CopiedComputeColumns = p.ComputeExtraColumns;
  c.CopiedColumnOrder = p.ColumnOrder;
}

bool PasteRetailColumnSetup(RetailParameters& p) {
  const entry::ParameterFormState& c = entry::ParameterForm();
  if (!c.ColumnSetupCopied) return false;
  p.ExtraColumnNames = c.CopiedColumnNames;
  p.ExtraColumnDefaults = c.CopiedColumnTexts;
  p.ExtraColumnFormats = c.CopiedColumnRounding;
  p.CustomColumnOrder = c.CopiedCustomOrder;
  p.ComputeExtraColumns = c.CopiedComputeColumns;
  p.ColumnOrder = c.CopiedColumnOrder;
  return true;
}

// The number after the bar is the page to open: "Etichetta" on the columns page becomes "Etichetta
// |22". The captions hold accented letters and curly apostrophes, hence the decoding as UTF-8.
QStringList RetailParametersSearchIndex() {
  struct Caption {
    const char* text;
    int page;
  };
  static const Caption kCaptions[] = {
      {"Inizializzare Quantità con il valore", kPageAutomatic},
      {"Utilizza sconto", kPageAutomatic},
      {"Digitare dati fino a", kPageAutomatic},
      {"Utilizzare Listino N.", kPageAutomatic},
      {"Lunghezza minima modulo di stampa", kPageAutomatic},
      {"Numero di copie da stampare", kPageAutomatic},
      {"Spazio vuoto iniziale", kPageAutomatic},
      {"Segnalare se la giacenza di un Prodotto è minore di zero", kPageAutomatic},
      {"digitare la descrizione", kPageAutomatic},
      {"Pagamento di default", kPageAutomatic},
      {"Memorizzare le vendite al dettaglio in uno storico delle vendite", kPageAutomatic},
      {"Cartella dove salvare e/o importare le vendite", kPageAutomatic},
      {"Gestire la \"Lotteria degli Scontrini\"", kPageAutomatic},
      {"Gestire più Utenti nella Vendita al Dettaglio", kPageOperators},
      {"Nome utente", kPageOperators},
      {"Utente Attivo", kPageOperators},
      {"Collegare il numero utente con la categoria ...", kPageOperators},
      {"Associare agli Utenti registrati con password", kPageOperators},
      {"Caratteri Anteprima Scontrino", kPageCustomise},
      {"Intestazione sull'Anteprima Scontrino", kPageCustomise},
      {"Effettuare direttamente la Stampa dell’Anteprima", kPageCustomise},
      {"Nell’Anteprima di Stampa utilizzare sempre il Pag. di default", kPageCustomise},
      {"Chiudere la finestra \"Cassa\" dopo la stampa dall'Anteprima", kPageCustomise},
      {"Conto", kPageCustomise},
      {"Codice  \"Incasso\"", kPageCustomise},
      {"Codice \"Prelievo\"", kPageCustomise},
      {"Somma su Incasso", kPageCustomise},
      {"Somma su Parziale", kPageCustomise},
      {"Differenziare il tipo di Pagamento per la Prima Nota", kPagePayments},
      {"Scegli Conto", kPagePayments},
      {"Scegli Codice Movimento", kPagePayments},
      {"Personalizzate", kPageColumns},
      {"Ripristina l’ordine delle colonne iniziale (default)", kPageColumns},
      {"Calcola il valore delle colonne aggiuntive (formula in inizializza con ...)", kPageColumns},
      {"Etichetta", kPageColumns},
      {"Inizializza con ...", kPageColumns},
      {"Arrotondamento", kPageColumns},
      {"Copia la personalizzazione delle colonne negli appunti", kPageColumns},
      {"Incolla dagli appunti la personalizzazione delle colonne", kPageColumns},
  };
  QStringList index;
  for (const Caption& c : kCaptions)
    index << QString::fromUtf8(c.text) + QStringLiteral("  |") + QString::number(c.page);
  return index;
}

// Replaces the dialog installed before. The pointer is kept as given, so the dialog must outlive
// its use or be replaced by nullptr first.
void InstallRetailParametersDialog(RetailParametersDialog* dialog) { installedParametersDialog = dialog; }

void ShowRetailParametersSet() {
  const core::ModuleAccess access = core::CheckModuleOpening(kRetailParametersModule, true);
  if (access == core::ModuleAccess::Refused) return;
  // Held in a named variable so that it lasts until the function returns, covering the load, the
  // window and the save.
  const accounts::ParkedActiveAccount parked;
  // Reads the file again before the draft is made, so the window starts from stored values. They
  // stay loaded even if the user cancels.
  LoadRetailParametersSet();
  RetailParametersDraft draft = CurrentRetailParametersDraft();
  draft.readOnly = access == core::ModuleAccess::ReadOnly;
  bool numericError = false;
  // Without an installed dialog nothing is shown or saved. A read-only user still sees the window,
  // but an "OK" from it is dropped.
  if (installedParametersDialog && installedParametersDialog->run(draft, numericError) && !draft.readOnly)
    ConfirmRetailParameters(draft, numericError);
}

}  // namespace retail
