// Lookup of the articles behind document lines and of the party behind a header, over the
// in-memory lists of the master archives. Every search returns the first match in list order.
#include "documents/document_lookup.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup_index.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/master_file_hooks.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"

namespace documents {

// Turns codes into elements of the article list and ties a document header to its client or
// supplier. Article keys are trimmed and put in capitals, then compared with one fixed-width field
// at a time, through an index for exact code and barcode searches and a list scan otherwise.
// Results travel through shared state: the article cached in the line node, the archive's current
// element, the selection flags and the package factor. Recording a supplier code relies on that
// selection, so an article must be selected first. Party searches go by code, then optionally by
// name, then by asking the user.
DocumentLookupState& Lookup() { return core::StateOf<DocumentLookupState>(); }

namespace document_lookup {

// One search over one field of the articles: the key as the field compares it.
class FieldMatcher {
 public:
  // An exact key is padded to the field's width, so "AB" in a field of 5 becomes "AB" and three
  // blanks and cannot match "ABC". A prefix key stays unpadded, and its own length decides how
  // much of the field is compared.
  FieldMatcher(storage::PArchivio archive, int field, const QString& key, bool prefix) {
    const ArticleFieldForm form = ArticleFieldFormOf(archive, field);
    start_ = form.start;
    length_ = form.length;
    upper_ = form.upper;
    if (prefix) {
      key_ = key;
      valid_ = !key.isEmpty() && key.size() <= length_;
    } else {
      valid_ = key.size() <= length_;  // a key longer than the field never matches
      key_ = key.leftJustified(length_, QLatin1Char(' '));
    }
    if (!form.valid) valid_ = false;
  }

  // The key must already be in capitals, since only the field's text is raised here. A record text
  // that ends before the field does is padded, so missing trailing blanks do not prevent a match.
  bool matches(const storage::ELEM* e) const {
    if (!valid_) return false;
    QString part = e->STR_ELEM.mid(start_, key_.size());
    if (part.size() < key_.size()) part = part.leftJustified(key_.size(), QLatin1Char(' '));
    if (upper_) part = core::UpperText(part);
    return part == key_;
  }

 private:
  int start_ = 0;
  int length_ = 0;
  bool upper_ = false;
  bool valid_ = false;
  QString key_;
};

QString NormalizedKey(const QString& key) { return core::UpperText(core::TrimControls(key)); }

int ArticleField(int predefined) { return storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), predefined); }

// The archive fields of the supplier codes, in order.
std::vector<int> SupplierCodeFields() {
  std::vector<int> fields;
  const storage::PArchivio a = storage::ArticlesArchive();
  const int first = ArticleField(kArtSupplierCode);
  if (first == 0) return fields;
  for (int k = 0; k < a->DAT.NumCodFornit; ++k) {
    const int field = first + k * a->DAT.PasCodFornit;
    if (!storage::IsFieldNumberValid(field, a->Arita)) break;
    fields.push_back(field);
  }
  return fields;
}

// The index of the code or the barcode field; nil for the other fields.
ArticleFieldIndex* IndexOf(int field) {
  if (field == ArticleField(kArtCode)) return &ArticleCodeIndex();
  if (field == ArticleField(kArtBarcode)) return &ArticleBarcodeIndex();
  return nullptr;
}

// The first element (or the skip + 1-th) matching the key in the field.
storage::PuntElem FindInField(int field, const QString& key, bool prefix, int& skip) {
  if (field == 0) return nullptr;
  // The index gives one article per text, so it cannot serve prefix searches or later matches. A
  // miss in it is not final: the scan below still reads the records as they are now.
  ArticleFieldIndex* index = !prefix && skip == 0 ? IndexOf(field) : nullptr;
  if (index != nullptr)
    if (storage::PuntElem e = index->find(field, key)) return e;
  const storage::PArchivio a = storage::ArticlesArchive();
  const FieldMatcher m(a, field, key, prefix);
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (!m.matches(e)) continue;
    if (skip == 0) {
      if (index != nullptr) index->invalidate();  // an article changed in place: the index is old
      return e;
    }
    --skip;
  }
  return nullptr;
}

// The order of the fields is the priority: a match in the first field wins over one in the second,
// even if the second one's article stands earlier in the list.
storage::PuntElem FindInFields(const std::vector<int>& fields, const QString& key, bool prefix, int skip = 0) {
  for (int field : fields)
    if (storage::PuntElem e = FindInField(field, key, prefix, skip)) return e;
  return nullptr;
}

}  // namespace document_lookup

storage::PuntElem FindArticle(const QString& key, int kind) {
  using namespace document_lookup;
  const QString k = NormalizedKey(key);
  // A blank exact key would be padded to blanks and match the first article whose field is empty.
  if (k.isEmpty()) return nullptr;
  const int code = ArticleField(kArtCode);
  const int barcode = ArticleField(kArtBarcode);
  switch (kind) {
    case 1: return FindInFields({code}, k, false);
    case 2: return FindInFields({barcode}, k, false);
    case 3: return FindInFields({barcode, code}, k, false);
    case 4: return FindInFields({ArticleField(kArtDescription)}, k, true);
    case 5: return FindInFields({barcode}, k, true);
    case 6: {
      // The article's own code and barcode go before the supplier codes, so a supplier code equal
      // to another article's code does not hide that article.
      std::vector<int> fields{code, barcode};
      for (int f : SupplierCodeFields()) fields.push_back(f);
      return FindInFields(fields, k, false);
    }
    default: return nullptr;
  }
}

storage::PuntElem FindArticleByInternalCode(int code) {
  return storage::FindElementByCode(storage::ArticlesArchive()->PE, code);
}

bool ArticleCodeExists(const QString& code) { return FindArticle(code, 1) != nullptr; }

namespace document_lookup {

// The cached article, else the code searched by kind, else (when decoding is on) the description.
storage::PuntElem LineArticleByKind(const ARTC* node, int codeKind) {
  if (node->PArtc3 != nullptr) return node->PArtc3;
  storage::PuntElem e = FindArticle(node->REC.CODART, codeKind);
  if (e == nullptr && core::SystemData().DecodeArticlesByDescription) e = FindArticle(node->REC.DSCR, 4);
  node->PArtc3 = e;
  return e;
}

}  // namespace document_lookup

storage::PuntElem GetLineArticle(const ARTC* node) { return document_lookup::LineArticleByKind(node, 1); }
storage::PuntElem GetLineArticleBySupplierCode(const ARTC* node) { return document_lookup::LineArticleByKind(node, 6); }

storage::PuntElem GetLineArticleOrNoStockArticle(ARTC* node) {
  if (storage::PuntElem e = GetLineArticle(node)) return e;
  const Rec_DettFatt2v& r = node->REC;
  if (core::IsZero(r.PRZ) || core::IsZero(r.QTA1) || core::IsZero(LineAmount(node->REC))) return nullptr;
  storage::PuntElem e = FindArticle(kNoStockArticleCode, 1);
  node->PArtc3 = e;
  // Only a blank code is replaced. A line with the unknown code "X9", price 10 and quantity 2
  // keeps "X9", while its cached article becomes the no-stock one. If that article is not in the
  // archive, the line's code stays as it was.
  if (e != nullptr && core::IsBlank(node->REC.CODART)) node->REC.CODART = kNoStockArticleCode;
  return e;
}

bool FindArticleForCode(const QString& code) {
  using namespace document_lookup;
  // Reset before any return, so a factor from an earlier package code cannot be applied to this
  // one.
  Lookup().PackageFactor = 1;
  QString typed = core::TrimControls(code);
  int skip = 0;
  // Without this setting a leading "+" is an ordinary part of the code. With it "++ABC" searches
  // for "ABC" with skip 2, the third distinct article.
  if (core::SystemData().DuplicateSupplierArticleCodes) {
    while (typed.startsWith(QLatin1Char('+'))) {
      typed.remove(0, 1);
      ++skip;
    }
  }
  const QString key = NormalizedKey(typed);
  if (key.isEmpty()) return false;
  const storage::PArchivio a = storage::ArticlesArchive();
  // From here on a failed search leaves no article selected and no current element; a blank code
  // has returned earlier and leaves both untouched.
  storage::SetAllSelected(a->PE, false);
  a->PElemtr = nullptr;
  std::vector<int> fields{ArticleField(kArtCode), ArticleField(kArtBarcode)};
  for (int f : SupplierCodeFields()) fields.push_back(f);
  // With duplicated codes allowed, "+" before the code asks for a later article: one that
  // matched an earlier field is not counted twice.
  storage::PuntElem found = nullptr;
  std::vector<storage::PuntElem> seen;
  // The whole list is searched on one field before the next. For "+K", if A holds K as code and
  // barcode and B as barcode only, A is noted in the code pass, ignored in the barcode pass, and B
  // is taken because one article has been seen.
  for (int field : fields) {
    if (field == 0) continue;
    const FieldMatcher m(a, field, key, false);
    for (storage::ELEM* e = a->PE; e != nullptr && found == nullptr; e = e->Psucc) {
      if (!m.matches(e) || std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
      if (int(seen.size()) == skip) found = e;
      seen.push_back(e);
    }
    if (found) break;
  }
  // Package codes are tried last, so the factor differs from 1 only when no code, barcode or
  // supplier code gave the article.
  if (found == nullptr && ArticlesHaveField(kArtPackageCode)) {
    int packageSkip = skip;
    found = FindInField(ArticleField(kArtPackageCode), key, false, packageSkip);
    if (found != nullptr) {
      double pieces = 1;
      if (!storage::GetElementNumericPredefinedField(a, found, kArtPiecesPerPackage, pieces)) pieces = 1;
      Lookup().PackageFactor = pieces;
    }
  }
  if (found == nullptr) return false;
  a->PElemtr = found;
  found->ValidoSel = true;
  return true;
}

// The report is added to, even for a single match, and ambiguous is set but not cleared, so a
// caller can gather the results of several codes in the same variables.
bool CheckAmbiguousArticleCode(const QString& code, QString& report, bool& ambiguous) {
  using namespace document_lookup;
  const QString key = NormalizedKey(code);
  if (key.isEmpty()) return false;
  const storage::PArchivio a = storage::ArticlesArchive();
  struct Search {
    QString label;
    FieldMatcher matcher;
  };
  std::vector<Search> searches{{QStringLiteral("Cod.Art"), FieldMatcher(a, ArticleField(kArtCode), key, false)},
                               {QStringLiteral("Cod.Bar"), FieldMatcher(a, ArticleField(kArtBarcode), key, false)}};
  int n = 0;
  for (int f : SupplierCodeFields())
    searches.push_back({QStringLiteral("Cod.For") + QString::number(++n), FieldMatcher(a, f, key, false)});
  int matches = 0;
  for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    for (const Search& s : searches) {
      if (!s.matcher.matches(e)) continue;
      ++matches;
      report += QLatin1Char('[') + s.label + QLatin1Char(' ') + storage::GetElementPredefinedField(a, e, kArtCode) +
                QLatin1Char('/') + storage::GetElementPredefinedField(a, e, kArtDescription) + QStringLiteral("]\r\n");
    }
  }
  if (matches > 1) ambiguous = true;
  return matches > 1;
}

// A result of 0 can mean no element, a field that could not be read as a number, or a stored zero.
double GetArticleNumericField(storage::PuntElem element, int predefined) {
  if (element == nullptr) return 0;
  double value = 0;
  if (!storage::GetElementNumericPredefinedField(storage::ArticlesArchive(), element, predefined, value)) return 0;
  return value;
}

QString GetArticleFieldByCode(const QString& code, int predefined) {
  storage::PuntElem e = FindArticle(code, 1);
  return e ? storage::GetElementPredefinedField(storage::ArticlesArchive(), e, predefined) : QString();
}

QString GetArticleDescriptionByCode(const QString& code) { return GetArticleFieldByCode(code, kArtDescription); }
QString GetArticleBarcodeByCode(const QString& code) { return GetArticleFieldByCode(code, kArtBarcode); }

void RecordArticleSupplierCode(const QString& code) {
  const QString key = document_lookup::NormalizedKey(code);
  const storage::PArchivio a = storage::ArticlesArchive();
  if (key.isEmpty() || !ArticlesHaveField(kArtSupplierCode)) return;
  // The article is the first one flagged as selected, as FindArticleForCode leaves it, not the
  // archive's current element.
  storage::PuntElem e = a->PE;
  while (e != nullptr && !e->ValidoSel) e = e->Psucc;
  if (e == nullptr) return;
  const std::vector<int> fields = document_lookup::SupplierCodeFields();
  // Looked for and written in the record as the file holds it: another station may have changed it.
  storage::RewriteStoredElement(a, e, [&](QString& text) {
    int target = 0;
    // The code goes to the first empty field; when none is empty, target ends on the last field
    // and its code is replaced. With "A1" in the first of three fields and the others empty, "B2"
    // goes to the second.
    for (int field : fields) {
      target = field;
      const QString value = core::UpperText(storage::GetField(a, text, field));
      if (value == key) return false;  // already recorded
      if (value.isEmpty()) break;
    }
    if (target == 0) return false;
    storage::SetField(a, text, key, target);
    return true;
  });
}

QString TrimVariableWeightBarcode(const QString& code) {
  const QString t = core::TrimControls(code);
  const storage::REC_DATILOC& dat = storage::ArticlesArchive()->DAT;
  if (!dat.RicCodBarre_PesoOk || t.size() != 13) return t;
  // Empty parts are dropped because every code starts with an empty prefix. With the list "21 22",
  // "2112345006789" becomes "2112345".
  const QStringList prefixes = dat.ListaRicCodBarre_Peso.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& prefix : prefixes)
    if (t.startsWith(prefix)) return t.left(7);
  return t;
}

bool ArchiveHasPredefinedField(storage::PArchivio archive, int predefined) {
  return archive != nullptr && storage::HasPredefinedField(archive, predefined);
}

bool ArticlesHaveField(int predefined) { return ArchiveHasPredefinedField(storage::ArticlesArchive(), predefined); }

bool SuppliersHaveAgentCommissionField() {
  return core::Tables().CashBookModuleEnabled &&
         ArchiveHasPredefinedField(storage::SuppliersArchive(), storage::kPartyAgentRate);
}

namespace {

// The party of a header (of a document of the kind) located; the header and the key take its code.
void LocatePartyOf(storage::PArchivio archive, int kind, Rec_TestFatt2v& h, FILEKEY_TESTFATT2f& key, int code,
                   bool byName) {
  if (archive == nullptr) {
    core::ShowTranslatedError(QStringLiteral("Archivio inesistente"));
    return;
  }
  if (archive->PE == nullptr) {
    core::ShowTranslatedError(QStringLiteral("Archivio vuoto"));
    return;
  }
  storage::PuntElem e = storage::FindElementByCode(archive->PE, code);
  if (e == nullptr && byName) e = storage::FindElementByMainName(archive, h.DestFattNom1.trimmed());
  // kNoPartyLookup as the code suppresses the question, so a caller can try the name alone without
  // stopping for the user.
  if (e == nullptr && code != kNoPartyLookup) {
    const QString who = IsSupplierDocumentKind(kind) ? QStringLiteral("Mittente") : QStringLiteral("Destinatario");
    if (core::AskTranslatedYesNoParts(who + QStringLiteral(" ("), DocumentPartyNameOf(h),
                                      QStringLiteral(") non trovato. Ricercare")) &&
        storage::ChooseElement(archive, who + QStringLiteral(" del documento")))
      e = archive->PElemtr;
  }
  // Set even when nothing was found, so an earlier party does not remain current. The header and
  // key then keep the code they had.
  archive->PElemtr = e;
  if (e == nullptr) return;
  // After a match by name or the user's choice this code can differ from the one searched, so key
  // and header are changed together.
  key.REC.NOMECLIFATT = e->CodiceInt;
  h.NOMECLIFATT = e->CodiceInt;
}

}  // namespace

void LocateDocumentParty(storage::PArchivio archive, int code, bool byName) {
  DocumentState& d = Doc();
  LocatePartyOf(archive, d.CurrentDocKind, d.CurrentDocHeader.REC, d.CurrentDocKey, code, byName);
}

void LocatePartyOfDocument(storage::PArchivio archive, const Document& document, int code, bool byName) {
  // The located code is written to these copies, which are dropped on return; only the archive's
  // current element changes.
  Rec_TestFatt2v header = document.head();
  FILEKEY_TESTFATT2f key = document.key;
  LocatePartyOf(archive, document.ref.kind, header, key, code, byName);
}

void LocateDocumentPartyIn(storage::PArchivio archive, int kind, Rec_TestFatt2v& h, FILEKEY_TESTFATT2f& key, int code,
                           bool byName) {
  LocatePartyOf(archive, kind, h, key, code, byName);
}

void LocateDocumentPartyOf(storage::PArchivio archive, Document& document, int code, bool byName) {
  LocatePartyOf(archive, document.ref.kind, document.head(), document.key, code, byName);
}

// The located party's e-mail, else an address in the goods destination's name.
QString DocumentRecipientEmailOf(storage::PArchivio& archive, Document& document) {
  const int kind = document.ref.kind;
  Rec_TestFatt2v& h = document.head();
  // A user kept to his own documents learns nothing of another's recipient.
  if (!MayAccessDocument(h)) return {};
  archive = IsSupplierDocumentKind(kind) ? storage::SuppliersArchive() : storage::ClientsArchive();
  // An unknown code may ask the user here, and the party chosen is written to the document's
  // header and key.
  LocatePartyOf(archive, kind, h, document.key, h.NOMECLIFATT, false);
  QString email;
  if (archive->PElemtr != nullptr && archive->DAT.iNcEmail > 0)
    email = storage::GetElementField(archive, archive->PElemtr, archive->DAT.iNcEmail);
  // The destination name is used only if it contains "@"; otherwise the result stays empty.
  if (email.isEmpty() && h.DestMercNom.contains(QLatin1Char('@'))) email = h.DestMercNom;
  return email;
}

}  // namespace documents
