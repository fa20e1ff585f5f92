// The list of print models by kind and feature tags.
#include "printing/layout_editor_models.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/clock.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_value.h"
#include "printing/document_print_engine.h"
#include "printing/layout_questions.h"
#include "printing/print_run.h"

namespace printing {

// Lists the print models of a folder, narrows them by the first letter and the hyphenated tags in
// their names, and runs the window that lets the user choose one. The tag table ties each tag to
// the description shown for it, and lookups go both ways through it. While the window is open, a
// shared pointer names the sample document that previews print; without one they print the
// session's current document. The window must be installed before a choice can be made.
const QList<ModelTag>& ModelTags() {
  static const QList<ModelTag> tags = {
      {QStringLiteral("-im-"), QStringLiteral("Fattura Immediata")},
      {QStringLiteral("-ca-"), QStringLiteral("Codice Prodotto")},
      {QStringLiteral("-pg-"), QStringLiteral("Condizioni di Pagamento")},
      {QStringLiteral("-vt-"), QStringLiteral("Vettore")},
      {QStringLiteral("-sz-"), QStringLiteral("Scadenze")},
      {QStringLiteral("-sf-"), QStringLiteral("Sfondo")},
      {QStringLiteral("-um-"), QStringLiteral("Unità di Misura")},
      {QStringLiteral("-sc-"), QStringLiteral("Sconti")},
      {QStringLiteral("-ft-"), QStringLiteral("Foto Prodotti")},
      {QStringLiteral("-cl-"), QStringLiteral("Numero Colli")},
      {QStringLiteral("-cn-"), QStringLiteral("Condizioni di Vendita")},
      {QStringLiteral("-ra-"), QStringLiteral("Ritenuta d'acconto")},
      {QStringLiteral("-ag-"), QStringLiteral("Agente")},
      {QStringLiteral("-sp-"), QStringLiteral("Spese / Trasporto / CONAI")},
      {QStringLiteral("-lt-"), QStringLiteral("Lotti")},
      {QStringLiteral("-pe-"), QStringLiteral("Peso")},
      {QStringLiteral("-cb-"), QStringLiteral("Codice a Barre")},
      {QStringLiteral("-lg-"), QStringLiteral("Logo Azienda")},
      {QStringLiteral("-vs-"), QStringLiteral("Vuoto / Resi")},
      {QStringLiteral("-lo-"), QStringLiteral("Lettura Ottica")},
      {QStringLiteral("-py-"), QStringLiteral("Split Payment")},
      {QStringLiteral("-dp-"), QStringLiteral("Doppi (2 in A4)")},
      {QStringLiteral("-fr-"), QStringLiteral("Firma")},
      {QStringLiteral("-sm-"), QStringLiteral("Seconda Moneta")},
      {QStringLiteral("-el-"), QStringLiteral("Doc. Elettronico")},
      {QStringLiteral("-ms-"), QStringLiteral("Misure / Colonne Aggiuntive")},
  };
  return tags;
}

QStringList ListModelNames(const QString& folder) {
  QStringList names;
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
  for (const QFileInfo& file : files) {
    // The extension is compared in any case, and completeBaseName cuts at the last dot only, so a
    // model name may itself contain dots.
    if (file.suffix().compare(QLatin1String("pdp"), Qt::CaseInsensitive) != 0) continue;
    const QString name = core::CapitalizeText(file.completeBaseName());
    if (!name.trimmed().isEmpty()) names.append(name);
  }
  // Plain QString order goes by character code, so capitals come before small letters.
  std::sort(names.begin(), names.end());
  return names;
}

bool ModelOfKind(const QString& name, ModelKind kind) {
  // The kind's number is the index of its letter: 0 is P, 1 is D, 2 is F, 3 is O. The order of
  // ModelKind and this string must change together, and a new kind without a letter needs its own
  // case, or the index runs past the end.
  static const QString letters = QStringLiteral("PDFO");
  const QChar first = name.isEmpty() ? QChar() : name.at(0);
  switch (kind) {
    case ModelKind::All: return true;
    // Takes names whose first letter is none of the four, an empty name included. The comparison
    // is case-sensitive.
    case ModelKind::Others: return !letters.contains(first) || first.isNull();
    default: return first == letters.at(int(kind));
  }
}

// The added hyphen lets a tag at the very end of the name count: "F-im-ca" becomes "F-im-ca-",
// which contains "-ca-". Neighbouring tags may share a hyphen.
bool ModelHasTag(const QString& name, const QString& tag) { return (name + u'-').contains(tag); }

QStringList FilterModels(const QStringList& names, ModelKind kind, const QStringList& tickedTags, bool exclude) {
  QStringList kept;
  for (const QString& name : names) {
    if (!ModelOfKind(name, kind)) continue;
    // Without exclude a name must carry every ticked tag; with it, none of them. With "-im-" and
    // "-sc-" ticked, "F-im-ca" fails both ways. When nothing is ticked, all names of the kind
    // pass.
    const bool passes = std::all_of(tickedTags.begin(), tickedTags.end(),
                                    [&](const QString& tag) { return ModelHasTag(name, tag) != exclude; });
    if (passes) kept.append(name);
  }
  return kept;
}

QStringList PresentTagDescriptions(const QStringList& names) {
  QStringList present;
  for (const ModelTag& t : ModelTags())
    if (std::any_of(names.begin(), names.end(), [&](const QString& n) { return ModelHasTag(n, t.tag); }))
      present.append(t.description);
  // Sorted by description, no longer in table order, so a choice is turned back into its tag by
  // text through TagOfDescription and descriptions must stay unique.
  present.sort();
  return present;
}

QString TagOfDescription(const QString& description) {
  for (const ModelTag& t : ModelTags())
    if (t.description == description) return t.tag;
  // An unknown description gives an empty string; check for it before filtering, since ModelHasTag
  // finds an empty tag in any name.
  return {};
}

QString DisplayedModelName(const QString& name) {
  if (!name.contains(u'-') || !name.contains(QLatin1String("   "))) return name;
  // A name with a hyphen and a run of three spaces is cut at its first space, even a single one
  // before the run: "F-im-ca   Testo" shows as "F-im-ca".
  return name.left(name.indexOf(u' '));
}

ModelKind DefaultModelKind(bool otherKinds, int documentKind) {
  // The caller's wish for other kinds wins over the document's kind.
  if (otherKinds) return ModelKind::Others;
  switch (documentKind) {
    case 1:
    case 5: return ModelKind::Invoices;
    case 2:
    case 6: return ModelKind::Transport;
    case 3:
    case 7: return ModelKind::Orders;
    case 4: return ModelKind::Quotes;
    default: return ModelKind::Others;
  }
}

namespace {

ModelListWindow& ModelListHook() {
  static ModelListWindow window;  // the window, installed once for the run
  return window;
}

// The saved document the list's previews print while the window is open; none: the editing
// session's document.
const documents::Document*& ModelListSample() {
  // Does not own the document; ChooseFromModelList keeps it alive and clears the pointer on
  // leaving.
  static const documents::Document* sample = nullptr;
  return sample;
}

// The session's document as saved (the first of its files when it has no number yet), read for
// the previews; nothing when it cannot be read.
std::optional<documents::Document> ReadModelListSample() {
  const documents::DocumentState& doc = documents::Doc();
  const int number = doc.CurrentDocNumber > 0 ? doc.CurrentDocNumber : 1;
  const int year =
      doc.CurrentDocYear >= 1 && doc.CurrentDocYear <= 3000 ? doc.CurrentDocYear : core::CurrentDate().year();
  documents::DocumentReadResult read =
      documents::ReadDocument({doc.CurrentDocKind, year, documents::GetCurrentSeriesIndex(), number});
  // A member of a local is not moved by a plain return, so std::move spares a copy of the
  // document.
  return std::move(read.document);
}

}  // namespace

void InstallModelListWindow(ModelListWindow window) { ModelListHook() = std::move(window); }

bool ChooseFromModelList(const QString& defaultName, bool otherKinds, QString& result,
                         const std::optional<documents::DocumentRef>& document) {
  // Set first so that the early return also leaves the default name in the result.
  result = defaultName;
  if (!documents::CheckDocumentAccessWithMessage() || !ModelListHook()) return false;
  std::optional<documents::Document> sample;
  if (document) {
    sample = documents::ReadDocument(*document).document;
    if (!sample) {
      // A requested document that cannot be read becomes an empty one bearing its reference;
      // otherwise the previews would fall back to the session's document.
      sample.emplace();
      sample->ref = *document;
    }
  } else {
    sample = ReadModelListSample();
  }
  const int documentKind = document ? document->kind : documents::Doc().CurrentDocKind;
  // Sets the preview sample for the life of this scope and clears it even when the window throws.
  // Declared after the sample, it is destroyed before it, so the pointer does not outlive the
  // document. A copy would clear the pointer too early, hence no copying.
  struct SampleShown {
    explicit SampleShown(const documents::Document* document) { ModelListSample() = document; }
    ~SampleShown() { ModelListSample() = nullptr; }
    SampleShown(const SampleShown&) = delete;
    SampleShown& operator=(const SampleShown&) = delete;
  } shown(sample ? &*sample : nullptr);
  const bool chosen = ModelListHook()(defaultName, otherKinds, documentKind, result);
  // Previews leave the thumbnail flag as they last set it; without this reset it would carry over
  // to later printing.
  PrintRun().PreviewThumbnail = false;
  // The window writes straight into the result, so a cancelled choice has to be undone here.
  if (!chosen) result = defaultName;
  return chosen;
}

// Prints one model on the list's sample or, without one, on the current document. The thumbnail
// flag stays set after the call; ChooseFromModelList resets it once the window closes.
bool PreviewModel(const QString& name, bool thumbnail) {
  PrintRun().PreviewThumbnail = thumbnail;
  // The list shows names capitalised; the file is opened as it is on disk.
  const QString file = QFileInfo(LayoutFilePath(name)).fileName();
  const DocumentPrintRequest request{.layoutName = file, .showMessages = false};
  // Without a sample of the list, the document on screen by its kind's parameters in the session.
  const PrintOutcome outcome =
      ModelListSample() != nullptr
          ? PrintDocumentWithLayout(*ModelListSample(), request)
          : PrintDocumentWithLayout(documents::CurrentDocumentValue(),
                                    {.layoutName = file, .showMessages = false, .parameters = &documents::DocParams()});
  // Any outcome other than Printed is reported as false, without telling them apart.
  return outcome == PrintOutcome::Printed;
}

}  // namespace printing
