// Names of an archive and of its elements with their Italian articles, and the small
// services of the engine.
#include "storage/archive_names.h"

#include <QDir>
#include <QRandomGenerator>

#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "storage/archive_paths.h"

namespace storage {

namespace archive_names_detail {

// Turns an archive's stored names into the wording shown to the user, and builds the file names
// and numbers tied to archives and elements. Display names go through NameOrFallback, so a blank
// name is replaced before an Italian article or preposition is chosen from its upper-case letters.
// The singular and plural helpers feed the article functions, which return an empty text when no
// name is left. The remaining functions are independent of each other and read the system data or
// the archives folder when called.
constexpr int kContactsListColour = 16514043;
constexpr int kOtherListColour = 15724527;
constexpr int kLastArchiveNumber = 999;

// A name, else the archive's display name, else its file name ("FORNITOR" is "Fornitori").
QString NameOrFallback(PArchivio a, const QString& name) {
  // The first name that is not blank wins: the one passed in, then the archive's title, then the
  // file name. With all of them blank the result is empty, which the article functions test for.
  QString result = name;
  if (core::IsBlank(result)) result = GetArchiveTitle(a);
  if (core::IsBlank(result)) {
    result = core::TrimUpper(a->NOME_ARCH7) == QLatin1String("FORNITOR") ? QStringLiteral("Fornitori") : a->NOME_ARCH7;
  }
  return core::CapitalizeText(core::TrimControls(result));
}

bool StartsWithVowel(const QString& upper) {
  // H is silent in Italian and so counts as a vowel: "Hotel" becomes "l'Hotel".
  return !upper.isEmpty() && QStringLiteral("AEHIOU").contains(upper.at(0));
}

}  // namespace archive_names_detail

using namespace archive_names_detail;

QString GetArchiveTitle(PArchivio a) {
  return core::IsBlank(a->DAT.NomeFArchivio7) ? QString()
                                              : core::CapitalizeText(core::TrimControls(a->DAT.NomeFArchivio7));
}
QString GetArchiveFileTitle(PArchivio a) { return core::CapitalizeText(core::TrimControls(a->NOME_ARCH7)); }
QString GetArchiveDisplayName(PArchivio a) { return NameOrFallback(a, a->DAT.NomeFArchivio7); }
QString GetElementNameSingular(PArchivio a) { return NameOrFallback(a, a->DAT.NomeElemento1s); }
QString GetElementNamePlural(PArchivio a) { return NameOrFallback(a, a->DAT.NomeElementi2p); }
QString GetArticleNameSingular() { return GetElementNameSingular(ArticlesArchive()); }
QString GetArticleNamePlural() { return GetElementNamePlural(ArticlesArchive()); }
QString GetClientNamePlural() { return GetElementNamePlural(ClientsArchive()); }
QString GetSupplierNamePlural() { return GetElementNamePlural(SuppliersArchive()); }

QString GetElementNameWithArticle(PArchivio a) {
  const QString name = GetElementNameSingular(a);
  const QString upper = core::TrimUpper(name);
  if (upper.isEmpty()) return QString();  // an archive with no name has nothing to put an article before
  // The order of the tests matters: the opening letters decide before the final A does, so "Zona"
  // takes "lo" here and never reaches the "la" test. "Articolo" gives "l'Articolo" and "Cliente"
  // gives "il Cliente".
  if (upper.startsWith(QLatin1Char('Z')) || upper.startsWith(QLatin1String("PS")) ||
      upper.startsWith(QLatin1String("DF")))
    return QStringLiteral("lo ") + name;
  if (StartsWithVowel(upper)) return QStringLiteral("l'") + name;
  if (upper.endsWith(QLatin1Char('A'))) return QStringLiteral("la ") + name;
  return QStringLiteral("il ") + name;
}

QString GetElementNamesWithArticle(PArchivio a) {
  const QString name = GetElementNamePlural(a);
  const QString upper = core::TrimUpper(name);
  if (upper.isEmpty()) return QString();
  // The vowel is tested before the final E, so a feminine plural that opens with a vowel also
  // takes "gli".
  if (StartsWithVowel(upper)) return QStringLiteral("gli ") + name;
  if (upper.endsWith(QLatin1Char('E'))) return QStringLiteral("le ") + name;
  return QStringLiteral("i ") + name;
}

QString GetElementNamesWithPreposition(PArchivio a) {
  const QString name = GetElementNamePlural(a);
  const QString upper = core::TrimUpper(name);
  if (upper.isEmpty()) return QString();
  if (StartsWithVowel(upper)) return QStringLiteral("degli ") + name;
  if (upper.endsWith(QLatin1Char('E'))) return QStringLiteral("delle ") + name;
  return QStringLiteral("dei ") + name;
}

QString GetElementPhotoPath(PArchivio a, PuntElem e) {
  if (e == nullptr) return core::FindFileNoCase(ArchivesFolderPath(), QStringLiteral("Null.jpg"));
  const int code = e->CodiceInt;
  // The last digit of the code spreads the photos over ten folders, d0 to d9; qAbs keeps that
  // digit positive for a negative code. Archive 7 and code 1234 give Dati/d4/F007_000001234.jpg.
  const QString relative = QStringLiteral("Dati/d%1/F%2_%3.jpg")
                               .arg(qAbs(code % 10))
                               .arg(a->NUMARCH, 3, 10, QLatin1Char('0'))
                               .arg(code, 9, 10, QLatin1Char('0'));
  return core::ResolvePathNoCase(ArchivesFolderPath(), relative);
}

QString GetTempPhotoPath() { return core::InTempFolder(QStringLiteral("FotoTemp.jpg")); }

QString GetKindDigit(int kind) {
  switch (kind) {
    case AArticoli78: return QStringLiteral("3");
    case AClienti7: return QStringLiteral("1");
    case APersonale78: return QStringLiteral("4");
    default: return QStringLiteral("2");
  }
}

QString MakeElementFileName(const QString& prefix, int kind, int code) {
  // The kind digit keeps equal codes of different kinds apart: code 25 ends in 325 for an article
  // and in 125 for a client.
  return prefix + GetKindDigit(kind) + QString::number(code);
}

int ChooseFreeArchiveNumber() {
  // Indexed directly by archive number, so slot 0 stays unused.
  bool used[kLastArchiveNumber + 1] = {};
  const QDir dir(ArchivesFolderPath());
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (!name.endsWith(QLatin1String(".A1K"), Qt::CaseInsensitive)) continue;
    QStringList lines;
    // The archive number is on the third line of the .A1K file; a file that can't be read or is
    // shorter reserves no number.
    if (!core::ReadTextLines(dir.filePath(name), lines) || lines.size() < 3) continue;
    bool ok = false;
    const int number = lines.at(2).trimmed().toInt(&ok);
    // The range test also keeps a number read from disk from indexing outside the array.
    if (ok && number >= 1 && number <= kLastArchiveNumber) used[number] = true;
  }
  bool allUsed = true;
  // Only 1 to 998 are looked at, the same range as the draw below; 999 is kept as the answer when
  // they are all taken.
  for (int n = 1; n < kLastArchiveNumber && allUsed; ++n) allUsed = used[n];
  if (allUsed) {
    core::ShowError(QStringLiteral("ATTENZIONE 998 archivi su disco"));
    return kLastArchiveNumber;
  }
  for (;;) {
    // The upper bound is exclusive, so the draw gives 1 to 998. The loop is sure to end because at
    // least one of these was found free above.
    const int n = QRandomGenerator::global()->bounded(1, kLastArchiveNumber);
    if (!used[n]) return n;
  }
}

bool IsMasterArchiveName(const QString& fileName, bool showError) {
  const QString base = core::FileBaseName(fileName);
  const QString upper = core::TrimUpper(base);
  const bool master =
      upper == QLatin1String("CLIENTI") || upper == QLatin1String("FORNITOR") || upper == QLatin1String("ARTICOLI");
  if (master && showError)
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Non è possibile selezionare l'archivio "),
                                        core::CapitalizeText(base));
  return master;
}

int GetArchiveListColour(int kind, bool lighter) {
  int colour = kOtherListColour;
  if (kind == AClienti7)
    colour = core::SystemData().SalesGridColor;
  else if (kind == AFornitori7)
    colour = core::SystemData().PurchaseGridColor;
  else if (kind == APersonale78)
    colour = kContactsListColour;
  return lighter ? int(core::AdjustColorBrightness(quint32(colour), 60)) : colour;
}

bool NoteAppliesToDocumentKind(const QString& kindLetter, const QString& note) {
  // "#T" matches every kind. Only the note is put in upper case, so kindLetter must already be a
  // capital: "F" finds "#f".
  const QString upper = core::UpperText(note);
  return upper.contains(QLatin1String("#T")) || upper.contains(QLatin1Char('#') + kindLetter);
}

QString GetExtraColumnTitle(const QString& defaultPrefix, int column) {
  // Columns count from 1 while the stored names count from 0. A blank third name with prefix "C"
  // gives "C3".
  if (column < 1 || column > 6) return QString();
  const QString title = core::SystemData().ExtraColumnNames[column - 1];
  return core::IsBlank(title) ? defaultPrefix + QString::number(column) : title;
}

QString GetExtraColumnShortTitle(int column) { return GetExtraColumnTitle(QStringLiteral("C"), column); }

QString CheckFieldLength(const QString& text, int maximum) {
  const QString trimmed = core::TrimControls(text);
  // The length is measured after trimming, so surrounding blanks alone cause no error. A longer
  // text is reported and still returned, cut to the maximum.
  if (core::CharacterCount(trimmed) <= maximum) return trimmed;
  core::ShowTranslatedError(QStringLiteral(" Campo troppo lungo"));
  return core::LeftCharacters(trimmed, maximum);
}

QString GetPaymentTableFileName() { return QStringLiteral("TabPag3.tab"); }

}  // namespace storage
