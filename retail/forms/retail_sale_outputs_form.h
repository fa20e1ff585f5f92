#pragma once
// The sale screen's outputs: the "Stampa" page (layout choice, print options, preview, print,
// PDF) and the menus of documents, printouts, production, warehouses, analyses and article
// creation.
#include <QString>
#include <functional>

class QMenuBar;
class QWidget;

namespace retail {

struct SaleOutputsContext {
  QWidget* parent = nullptr;
  std::function<int()> currentRow;                        // 1-based, 0 none
  std::function<void(const std::function<void()>&)> run;  // pages read, command, sale shown
  std::function<QString()> caption;                       // the screen's caption
};

QWidget* BuildSaleOutputsPage(const SaleOutputsContext& context);
void AddSaleOutputMenus(QMenuBar& bar, const SaleOutputsContext& context);

}  // namespace retail
