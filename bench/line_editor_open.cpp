// Opening a document in the line editor window again and again in one run: documents of 1,000,
// 10,000 and 20,000 lines, each opened five times in a row in the real window (prepare the
// editor, show the lines, let the window settle). Every open must cost what the first does: the
// window of the previous document must not react while the next one's lines are filled.
// Counters: each open's time, and the slowest open against the first (goal: at most 1.3).
// Each open checks that the grid shows the document's lines, the last one included.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "core/custom_parameters.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "support/document_generator.h"
#include "support/widgets_bench_main.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOpens = 5;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// An invoice of 2026 in a data folder of its own.
void StartInvoice(const QString& folder) {
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.DataFolder = wf.SysFolder = wf.TempFolder = folder;
  wf.ArchivesFolder = wf.ServerFolder = wf.DocumentsFolder = folder;
  for (int& c : core::Customisation().SeriesCounts) c = 1;
  documents::Doc().CurrentDocKind = 1;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  documents::SetDocumentParameterDefaults();
  documents::Doc().CurrentDocNumber = 1;
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DGG = 12;
  h.DMM = 12;
  h.DAA = 2026;
}

// The document's lines, numbered from 1.
void FillLines(int lines) {
  static const double kVat[] = {22, 10, 4, 22};
  documents::FreeDocumentLines();
  bench_support::AppendVariedDocumentLines(lines, 1, kVat);
}

void BM_ReopenDocument(benchmark::State& state) {
  const int lines = int(state.range(0));
  QTemporaryDir dir;
  StartInvoice(dir.path() + QLatin1Char('/'));
  entry::TFormMfat3& form = entry::LineEditorForm();
  std::vector<double> opens;
  for (auto _ : state) {
    FillLines(lines);  // not timed: the document as the store would hand it over
    const auto t0 = Clock::now();
    entry::PrepareLineEditorForCurrentDocument();
    form.ShowPreparedDocument();
    form.show();
    QApplication::processEvents();
    const auto t1 = Clock::now();
    opens.push_back(Ms(t1 - t0));
    state.SetIterationTime(Ms(t1 - t0) / 1000);
    const QAbstractItemModel* model = form.JvSg->model();
    const QString last = entry::EditorLines().field(entry::kFieldDescription, lines);
    if (model == nullptr || model->rowCount() < lines || !last.endsWith(QString::number(lines))) {
      state.SkipWithError("the grid does not show the document's lines");
      break;
    }
    form.close();
  }
  form.close();
  documents::FreeDocumentLines();
  if (opens.empty()) return;
  for (size_t i = 0; i < opens.size(); ++i) state.counters["open" + std::to_string(i + 1) + "_ms"] = opens[i];
  const double worst = *std::max_element(opens.begin(), opens.end());
  state.counters["worst_vs_first"] = worst / opens.front();  // goal <= 1.3
  state.counters["lines"] = lines;
}
BENCHMARK(BM_ReopenDocument)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(kOpens)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWidgetBenchmarks(argc, argv); }
