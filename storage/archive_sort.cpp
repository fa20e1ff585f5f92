// The sort of an archive's elements by one or two fields.
#include "storage/archive_sort.h"

#include <algorithm>

#include "core/ansi_codec.h"
#include "core/number_format_padding.h"
#include "core/sort_keys.h"
#include "storage/archive_compaction.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace storage {

namespace archive_sort {

// Sorts an archive by building a byte key for each element and ordering the elements by it. If
// that order differs from the linked list, the record file is rewritten in the new order and the
// archive loaded again; the list is not relinked here. The remaining functions translate between
// the items of a field chooser and field numbers.
constexpr int kLongestKey = 254;

bool IsNumericField(PArchivio a, int field) { return a->DatiCampi[field].NUMOK == 1; }

QString KeyPart(PArchivio a, PuntElem e, int field, bool anyNumeric) {
  const QString raw = GetElementRawField(a, e, field);
  if (!anyNumeric || !IsNumericField(a, field)) return raw;
  // Padding to the field length makes text order follow numeric order: with length 5, 42 becomes
  // 00042 and sorts before 00100.
  return core::PadLeftZeros(raw.trimmed(), a->DatiCampi[field].LunghCampo);
}

}  // namespace archive_sort

QByteArray ArchiveSortKey(PArchivio a, PuntElem e, const SortFields& how) {
  const bool anyNumeric = archive_sort::IsNumericField(a, how.first) || archive_sort::IsNumericField(a, how.second);
  QString key = archive_sort::KeyPart(a, e, how.first, anyNumeric);
  // The same field chosen twice enters the key once.
  if (how.second != how.first) key += archive_sort::KeyPart(a, e, how.second, anyNumeric);
  // The cut counts encoded bytes, not characters. Elements that differ only beyond it have equal
  // keys.
  key = core::DecodeAnsi(core::EncodeAnsi(key).left(archive_sort::kLongestKey));
  // One numeric field in either place turns this step off, and the whole key is then compared with
  // case.
  if (how.ignoreCase && !anyNumeric) key = core::MakeSortKey(key);
  return core::EncodeAnsi(key);
}

std::vector<PuntElem> SortedElements(PArchivio a, const SortFields& how) {
  struct Keyed {
    QByteArray key;
    PuntElem element;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(std::size_t(ElementCount(a)));
  // Collected in list order, which the stable sort keeps for equal keys in both directions.
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) keyed.push_back({ArchiveSortKey(a, e, how), e});
  // QByteArray compares its bytes as unsigned values, a prefix first.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&how](const Keyed& x, const Keyed& y) { return how.ascending ? x.key < y.key : y.key < x.key; });
  std::vector<PuntElem> order;
  order.reserve(keyed.size());
  for (const Keyed& k : keyed) order.push_back(k.element);
  return order;
}

bool SortArchiveElements(PArchivio a, const SortFields& how, bool& moved) {
  moved = false;
  std::vector<PuntElem> order = SortedElements(a, how);
  std::size_t i = 0;
  // The order has one entry for each list element, so both advance together until the first
  // difference.
  for (ELEM* e = a->PE; e != nullptr && !moved; e = e->Psucc) moved = order[i++] != e;
  if (!moved) return true;
  RecordFileRewrite rewrite;
  rewrite.order = std::move(order);
  // On failure moved is already true, so the return value alone tells whether the sort succeeded.
  if (!RewriteArchiveFileWith(a, rewrite)) return false;
  QString name = a->NOME_ARCH7;
  const qsizetype dot = name.lastIndexOf(u'.');
  // Cuts the name at its last dot, but a dot in first place is left alone.
  if (dot > 0) name.truncate(dot);
  return LoadArchive(a, name, false, true);
}

SortFieldChoice PrepareSortFieldChoice(PArchivio a) {
  SortFieldChoice c;
  const int shown = a->AritaAtt2_0Ana1Ric[0];
  for (int k = 1; k <= shown && k <= kMaxFields; ++k) {
    const int field = a->DatiCampi[k].CorrDaAttANum21_0Ana1Ric[0];
    if (!IsFieldNumberValid(field, a->Arita)) continue;
    c.items << core::IntToTwoDigitsGrouped(k) + QStringLiteral("  ") + a->DatiCampi[field].NomeCampo;
    // Items and fields grow together, so an item's index also finds its field number, even when an
    // invalid field was skipped.
    c.fields.push_back(field);
  }
  const auto indexOf = [&c, a](int stored) {
    // An invalid stored number counts as field 1; a field that is not shown selects the first
    // item.
    const int field = IsFieldNumberValid(stored, a->Arita) ? stored : 1;
    const auto it = std::find(c.fields.begin(), c.fields.end(), field);
    return it == c.fields.end() ? 0 : int(it - c.fields.begin());
  };
  c.firstIndex = indexOf(a->DAT.N1CAMPO_ORDINA);
  c.secondIndex = indexOf(a->DAT.N2CAMPO_ORDINA);
  c.ascending = a->DAT.ORDINA_CRESCENTE_OK;
  return c;
}

int SortFieldOfItem(const SortFieldChoice& c, int index) {
  // An index outside the list, such as -1, gives field 1.
  return index >= 0 && index < int(c.fields.size()) ? c.fields[std::size_t(index)] : 1;
}

}  // namespace storage
