// The target of "Salva documento su altro tipo ...": the kinds, the refresh and the context kept.
#include "entry/save_as_other_kind.h"

#include <algorithm>

#include "core/number_format_padding.h"
#include "documents/current_document.h"
#include "documents/document_labels.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"

namespace entry {

namespace {

// Lets the user redirect a save to another document kind by changing the shared document state
// while the choice is being made. ChooseOtherKindForSave first saves the context, then builds a
// view from the current document and hands it to the installed window. RefreshSaveAsTarget writes
// the view's choice into the shared state and reads the resulting number back for display. Unless
// the choice is confirmed, the keeper's destructor restores the saved context. This pointer is not
// owned, so the window must outlive its installation or be removed with nullptr.
SaveAsKindWindow* g_saveAsWindow = nullptr;

QString UserTitleOr(int kind, const QString& standard) {
  const QString title = documents::UserKindTitle(kind);
  return title.isEmpty() ? standard : title;
}

// Puts the context of entry back on every way out but a confirmed one.
class [[nodiscard]] DocumentContextKeeper {
 public:
  // The snapshot is taken at construction, so the keeper must be declared before anything touches
  // the document context.
  DocumentContextKeeper() { documents::SaveDocumentContext(saved_); }
  ~DocumentContextKeeper() {
    if (!kept_) documents::RestoreDocumentContext(saved_);
  }
  // A copy would run the restore a second time, possibly after the context had been kept.
  DocumentContextKeeper(const DocumentContextKeeper&) = delete;
  DocumentContextKeeper& operator=(const DocumentContextKeeper&) = delete;
  void keep() { kept_ = true; }

 private:
  documents::RecParamDocAus saved_;
  bool kept_ = false;
};

}  // namespace

void InstallSaveAsKindWindow(SaveAsKindWindow* window) { g_saveAsWindow = window; }

QStringList SaveAsKindItems() {
  return {UserTitleOr(1, QStringLiteral("Fatture Clienti")),
          UserTitleOr(2, QStringLiteral("DdT Clienti")),
          documents::GetClientOrdersLabel(),
          documents::GetQuotesLabel(),
          QStringLiteral("Fatture Fornitori"),
          QStringLiteral("DdT Fornitori"),
          QStringLiteral("Ordini Fornitori")};
}

QString SaveAsHelpPageOfKind(int kind) {
  static const char* const pages[] = {"vendite\\test3_fatture.html",  "vendite\\test3_ddt.html",
                                      "vendite\\test3_ordini.html",   "vendite\\test3_preventivi_mod.html",
                                      "acquisti\\test3_fat_ac.html",  "acquisti\\test3_ddt_ac.html",
                                      "acquisti\\test3_ord_forn.html"};
  // The range check comes before the table is indexed with kind - 1; kinds outside 1 to 7 have no
  // page.
  if (kind < 1 || kind > 7) return {};
  return QString::fromLatin1(pages[kind - 1]);
}

void RefreshSaveAsTarget(SaveAsKindView& view) {
  documents::DocumentState& doc = documents::Doc();
  const int kind = view.kindItem + 1;
  // The new kind is set before its default series is asked for; with an unchanged kind the user's
  // series stays as picked.
  if (kind != doc.CurrentDocKind) {
    doc.CurrentDocKind = kind;
    view.series = std::clamp(documents::GetDefaultSeriesIndex(), 0, documents::GetLastSeriesIndex());
  }
  doc.CurrentDocYear = view.year;
  view.seriesVisible = !documents::IsSingleSeries();
  if (!view.seriesVisible) view.series = 0;
  // Up to six series fit in one column; from seven on there are two.
  view.seriesColumns = documents::GetSeriesCount() < 7 ? 1 : 2;
  // Kind, year and series must all be current before the next number is requested, since the
  // number shown is read from the shared state afterwards.
  documents::SetCurrentSeriesIndex(view.series);
  documents::GetNextDocumentNumber();
  view.numberText = core::IntToTwoDigitsGrouped(doc.CurrentDocNumber);
}

bool ChooseOtherKindForSave(const QString& helpPage) {
  DocumentContextKeeper keeper;
  const documents::DocumentState& doc = documents::Doc();
  SaveAsKindView view;
  view.kindItem = doc.CurrentDocKind - 1;
  view.year = doc.CurrentDocYear;
  // The kind's default series is proposed, not the series of the document being edited.
  view.series = std::clamp(documents::GetDefaultSeriesIndex(), 0, documents::GetLastSeriesIndex());
  view.helpPage = helpPage.isEmpty() ? SaveAsHelpPageOfKind(doc.CurrentDocKind) : helpPage;
  RefreshSaveAsTarget(view);
  // With no window installed this counts as a cancel, and the keeper restores the context on
  // return.
  if (!g_saveAsWindow || !g_saveAsWindow->run(view)) return false;
  // The view is applied once more after OK, so the context matches the final choice even if the
  // window's last change was not yet applied.
  RefreshSaveAsTarget(view);
  keeper.keep();
  return true;
}

}  // namespace entry
