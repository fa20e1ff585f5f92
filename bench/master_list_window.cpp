// "Stampa Anagrafica" of a shop's every article: 30,000 articles of the generator's archive, all
// chosen. BM_MasterListWindow: the list made (every active field of every chosen article read
// into its row) and shown in the real window (grid filled, columns sized, first paint), against
// the same fields read into rows of texts and shown in a plain table view, in the same process,
// alternating (goal: at most 2 times); a resize step and a cursor move (goal: at most a tenth of
// the showing). BM_MasterListSort: "Ordina" by the description, against the keys of that column
// made and sorted alone (goal: at most 2 times). BM_MasterListPeakMemory: the growth of the peak
// resident memory over one showing, each side in a fresh process, in bytes an article (goal: at
// most 2 KB, and the window at most 1.5 times the rows read alone).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "core/forms/text_rows_model.h"
#include "core/sort_keys.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "masters/forms/master_list_form.h"
#include "masters/master_list.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/archive_generator.h"
#include "support/list_window_figures.h"
#include "support/reference_pair.h"

namespace {

constexpr int kArticles = 30000;

// The articles archive of the generator, loaded, every article chosen from the first.
struct Articles {
  QTemporaryDir dir;
  storage::PArchivio archive = nullptr;
  bool made = false;
  Articles() {
    const QString folder = dir.path() + QLatin1Char('/');
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.SysFolder = wf.TempFolder = folder;
    wf.ArchivesFolder = wf.ServerFolder = folder;
    bench_support::GenerateArticlesArchive(folder, QStringLiteral("ARTICOLI"), kArticles);
    archive = storage::ArticlesArchive();
    if (!storage::LoadArchive(archive, QStringLiteral("ARTICOLI"), false, false)) return;
    storage::SetAllSelected(archive->PE, true);
    archive->PElemtr = archive->PE;
    made = archive->AritaAtt2_0Ana1Ric[0] > 0;
  }
};

Articles& TheArticles() {
  static Articles articles;
  return articles;
}

// The reference's rows: the titles, then each chosen article's active fields as read, trimmed.
QList<QStringList> FieldsReadAlone(storage::PArchivio a) {
  std::vector<int> fields;
  QStringList titles{QStringLiteral("N.")};
  for (int p = 1; p <= a->AritaAtt2_0Ana1Ric[0]; ++p) {
    const int field = a->DatiCampi[p].CorrDaAttANum21_0Ana1Ric[0];
    fields.push_back(field >= 1 && field <= a->Arita ? field : 0);
    titles << (fields.back() ? a->DatiCampi[fields.back()].NomeCampo : QString());
  }
  QList<QStringList> rows{titles};
  int n = 0;
  for (storage::ELEM* e = a->PElemtr; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    QStringList row{QString::number(++n)};
    for (const int field : fields)
      row << (field ? core::TrimControls(storage::GetElementField(a, e, field)) : QString());
    rows << row;
  }
  return rows;
}

struct ShownList {
  masters::MasterList list;
  masters::TFormStAnag form;
  explicit ShownList(storage::PArchivio a) {
    masters::PrepareMasterList(list, a, 0);
    form.prepare(list);
    form.resize(1300, 640);
    form.show();
    QCoreApplication::processEvents();
  }
};

void BM_MasterListWindow(benchmark::State& state) {
  Articles& articles = TheArticles();
  if (!bench_support::DataMade(state, articles.made, "the articles were not made")) return;
  std::unique_ptr<ShownList> shown;
  QList<QStringList> alone;
  QString lastCode;  // the last article's first field as the reference read it
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      shown = std::make_unique<ShownList>(articles.archive);
                                                      return shown->list.rowCount() == kArticles;
                                                    },
                                                .reference =
                                                    [&] {
                                                      alone = FieldsReadAlone(articles.archive);
                                                      lastCode = alone.value(kArticles).value(1);
                                                      return alone.size() == kArticles + 1 &&
                                                             bench_support::PlainViewShowMs(alone) >= 0;
                                                    },
                                                .between = [&] { shown.reset(); },
                                                .check = [&] { return shown->list.cell(kArticles, 1) == lastCode; },
                                                .afterReference = [&] { alone.clear(); }});
  if (state.error_occurred()) return;
  shown = std::make_unique<ShownList>(articles.archive);
  state.counters["rows"] = kArticles;
  state.counters["columns"] = shown->list.columnCount();
  bench_support::CountResizeAndCursor(state, shown->form, *shown->form.StringGrid1);
}
BENCHMARK(BM_MasterListWindow)->Arg(kArticles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_MasterListSort(benchmark::State& state) {
  Articles& articles = TheArticles();
  if (!bench_support::DataMade(state, articles.made, "the articles were not made")) return;
  core::AnsweringPort port(1);  // "L'ordinamento può richiedere alcuni minuti. Continuo ?": Si
  core::InstallUiPort(&port);
  ShownList shown(articles.archive);
  // The column sorted: the generator's description, a text of its own in most rows.
  const int column = 2;
  QStringList first;
  bench_support::AlternateWithReference(
      state, {.measured =
                  [&] {
                    shown.form.StringGrid1->setCurrentIndex(shown.form.StringGrid1->model()->index(0, column));
                    shown.form.BitBtn3Click();
                    return shown.list.cell(1, column) == first.value(0);
                  },
              .reference =
                  [&] {
                    // The keys the sort compares, made once a row, and their order.
                    std::vector<QString> keys;
                    keys.reserve(std::size_t(kArticles));
                    for (int r = 1; r <= kArticles; ++r) keys.push_back(core::MakeSortKey(shown.list.cell(r, column)));
                    std::vector<int> order(keys.size());
                    std::iota(order.begin(), order.end(), 0);
                    std::stable_sort(order.begin(), order.end(),
                                     [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
                    first = {shown.list.cell(order.front() + 1, column)};
                    return order.size() == std::size_t(kArticles);
                  }});
  core::InstallUiPort(nullptr);
  state.counters["rows"] = kArticles;
}
BENCHMARK(BM_MasterListSort)->Arg(kArticles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MasterListPeakMemory(benchmark::State& state) {
  bench_support::CountPeakPerRow(state, {QStringLiteral("--peak")}, kArticles, "fields_read");
}
BENCHMARK(BM_MasterListPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the archive loaded before the count starts; the rows read alone, or the list made
// and shown in the window.
int PeakOfOneShowing(bool window) {
  Articles& articles = TheArticles();
  if (!articles.made) return 1;
  QList<QStringList> alone;
  std::unique_ptr<ShownList> shown;
  return bench_support::PrintPeakOf([&](qint64& rows) {
    if (window) {
      shown = std::make_unique<ShownList>(articles.archive);
      rows = shown->list.rowCount();
    } else {
      alone = FieldsReadAlone(articles.archive);
      rows = alone.size() - 1;
    }
    return rows == kArticles;
  });
}

}  // namespace

int main(int argc, char** argv) { return bench_support::RunListWindowBenchmarks(argc, argv, PeakOfOneShowing); }
