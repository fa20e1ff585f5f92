// The cash book of a new company.
#include "accounts/default_cash_book.h"

#include <QDir>
#include <QFile>

#include "accounts/text_append.h"

namespace accounts {

namespace default_cash_book {

struct NamedLine {
  const char* key;
  const char* text;
};

// Numbered by position: the built-in posting rows name 04 to 07, the collections' mirror 08,
// the retail payments 09.
constexpr NamedLine kAccounts[] = {
    {"C01", "Cassa"},
    {"B02", "Banca"},
    {"B03", "C/C Postale"},
    {"C04", "Imponibile"},
    {"C05", "IVA"},
    {"C06", "Totale Fatture Emesse"},
    {"C07", "Totale Fatture Acquisto"},
    {"C08", "Incassi e Pagamenti"},
    {"C09", "Corrispettivi"},
};

// The codes of the built-in posting rows, the collections and the retail payments (one per
// payment kind of the counter, in its order).
constexpr NamedLine kCodes[] = {
    {"EIF01", "Fatture Emesse"},
    {"EIV01", "Vendite al Dettaglio"},
    {"EVC01", "Incassi Vendite"},
    {"EV101", "Corrispettivi in Contanti"},
    {"EV102", "Corrispettivi con Carta di Credito"},
    {"EV103", "Corrispettivi con Bancomat"},
    {"EV104", "Corrispettivi con Assegno"},
    {"EV105", "Corrispettivi non Riscossi"},
    {"EV106", "Corrispettivi con Ticket"},
    {"UPF01", "Fatture di Acquisto"},
};

template <std::size_t N>
QStringList PairLines(const NamedLine (&table)[N]) {
  QStringList lines;
  for (const NamedLine& l : table) lines << QString::fromUtf8(l.key) << QString::fromUtf8(l.text);
  return lines;
}

}  // namespace default_cash_book

QStringList DefaultAccountLines() { return default_cash_book::PairLines(default_cash_book::kAccounts); }

QStringList DefaultMovementCodeLines() { return default_cash_book::PairLines(default_cash_book::kCodes); }

bool WriteDefaultCashBook(const QString& folder) {
  const QDir dir(folder);
  if (folder.isEmpty() || !dir.exists()) return false;
  bool whole = true;
  const auto writeMissing = [&](const char* name, const QStringList& lines) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!QFile::exists(path)) whole = RewriteTextFileChecked(path, lines) && whole;
  };
  writeMissing("Conti.Dat", DefaultAccountLines());
  writeMissing("CodCassa.cmv", DefaultMovementCodeLines());
  writeMissing("CodBanca.cmv", DefaultMovementCodeLines());
  return whole;
}

}  // namespace accounts
