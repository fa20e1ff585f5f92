#pragma once
// The least work of a printed PDF, as the printing benchmarks' reference: a QPdfWriter on A4,
// one QPainter, each page's texts drawn at fixed places in one font, no measuring.
#include <QPainter>
#include <QString>
#include <functional>

namespace bench_support {

// Writes `pages` pages into path, drawPage(painter, page) drawing each; false when the file was
// not written whole.
bool WriteMinimalPdf(const QString& path, int pages, const std::function<void(QPainter&, int)>& drawPage);

}  // namespace bench_support
