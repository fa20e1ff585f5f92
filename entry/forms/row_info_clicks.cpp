// The row information's labels and lists, and the warehouse labels, clicked.
#include "entry/forms/row_info_clicks.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <utility>

#include "entry/forms/line_editor_commands.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_choices.h"
#include "masters/customer_price_list.h"

namespace entry {

namespace {

constexpr const char* kPriceLabels[] = {"Label_InfoPrezzo1", "Label_InfoPrezzo2", "Label_InfoPrezzo3",
                                        "Label_InfoPrezzo4", "Label_InfoPrezzo5", "Label_InfoPrzMedio"};
constexpr const char* kPersonalPriceLabel = "Label_InfoPers";
constexpr const char* kStockLabels[] = {"Label_Qta", "Label_QtaMin", "Label_Mag", "Label_InfoMag"};
constexpr const char* kPriceListLabels[] = {"Label_InfoListino", "Cap_Label_InfoListino"};
// The warehouse labels of the button panel and the command a click on each runs.
constexpr std::pair<const char*, const char*> kWarehouseLabels[] = {{"Label1_Mm", "SceltaMagazzinoAttivo1"},
                                                                    {"Label3_Mm", "SceltaMagazzinoAttivo1"},
                                                                    {"Label2_Mm", "SceltaMagazzini1"}};

const char* WarehouseLabelCommand(const QString& name) {
  for (const auto& [label, command] : kWarehouseLabels)
    if (name == QLatin1String(label)) return command;
  return nullptr;
}

template <std::size_t N>
bool NamedIn(const QString& name, const char* const (&names)[N]) {
  for (const char* n : names)
    if (name == QLatin1String(n)) return true;
  return false;
}

class RowInfoClicks : public QObject {
 public:
  explicit RowInfoClicks(TFormMfat3& form) : QObject(&form), form_(form) {
    for (QLabel* label : form.findChildren<QLabel*>()) {
      const QString name = label->objectName();
      if (NamedIn(name, kPriceLabels) || name == QLatin1String(kPersonalPriceLabel) || NamedIn(name, kStockLabels) ||
          NamedIn(name, kPriceListLabels) || WarehouseLabelCommand(name) != nullptr)
        label->installEventFilter(this);
    }
    for (int i = 0; i < int(form.CategoryCombos.size()); ++i)
      connect(form.CategoryCombos[std::size_t(i)], &QComboBox::activated, this, [this, i] { takeCategory(i + 1); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QString name = watched->objectName();
    if (event->type() == QEvent::MouseButtonDblClick) {
      if (NamedIn(name, kPriceLabels)) return takePrice(static_cast<QLabel*>(watched)->text());
      if (name == QLatin1String(kPersonalPriceLabel)) return takePrice(masters::CustomerPrices().LastCustomerPriceText);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      if (NamedIn(name, kStockLabels)) {
        // With several warehouses the labels choose them; otherwise they show the quantities.
        RunLineEditorCommand(form_, IsControlVisible(QStringLiteral("MultiMagazzino1"))
                                        ? QStringLiteral("SceltaMagazzini1")
                                        : QStringLiteral("QuantitaDisponibile1"));
        return true;
      }
      if (NamedIn(name, kPriceListLabels)) {
        RunLineEditorCommand(form_, QStringLiteral("SceltaListino1"));
        return true;
      }
      if (const char* command = WarehouseLabelCommand(name)) {
        RunLineEditorCommand(form_, QLatin1String(command));
        return true;
      }
    }
    return false;
  }

 private:
  bool takePrice(const QString& price) {
    if (!price.trimmed().isEmpty() && SetRowPriceFromInfo(EditorLines(), form_.CurrentRow(), price)) {
      SetEditorTitle(true);
      form_.RefreshAfterLinesChanged();
    }
    return true;
  }
  void takeCategory(int combo) {
    if (!EditorLines().editable) return;
    const QString text = form_.CategoryCombos[std::size_t(combo - 1)]->currentText();
    if (ApplyCategoryChoice(EditorLines(), form_.CurrentRow(), combo, text).isEmpty()) return;
    SetEditorTitle(true);
    form_.RefreshAfterLinesChanged();
  }

  TFormMfat3& form_;
};

}  // namespace

void InstallRowInfoClicks(TFormMfat3& form) { new RowInfoClicks(form); }

}  // namespace entry
