// Journey: a document read from a text file whose layout holds a length that is no number. The
// import window is opened by its menu command on a fresh installation, the layout window from its
// button, the bad length typed in the detail grid and saved; "Leggi e Importa" then asks
// whether to go on. "No" stops the reading part-way through a line: nothing of that document is
// saved and the file stays where it is; "Si" reads the document whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/text_file.h"
#include "documents/document_lines.h"
#include "documents/document_state.h"
#include "documents/document_store_numbers.h"
#include "exchange/forms/document_import_form.h"
#include "exchange/forms/text_document_import_form.h"
#include "exchange/forms/text_layout_view.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"

namespace text_import_layout_error_journey {

using testing_support::ModalScript;
using testing_support::On;
using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

void ClickAtLeft(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

void ClickTab(QTabWidget* tabs, int page) {
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
  QApplication::processEvents();
}

// The detail grid's row of the field whose name begins with `name`, and its column titled `title`.
QModelIndex CellOf(QTableWidget& grid, const QString& name, const QString& title) {
  int column = -1;
  for (int c = 0; c < grid.columnCount(); ++c)
    if (grid.horizontalHeaderItem(c) && grid.horizontalHeaderItem(c)->text().startsWith(title)) column = c;
  for (int r = 0; r < grid.rowCount(); ++r)
    if (grid.item(r, 1) && grid.item(r, 1)->text().startsWith(name)) return grid.model()->index(r, column);
  return {};
}

// In the layout window: the length of "Unità di misura" in the detail grid made "x" by keys, then
// "Salva Parametri".
void TypeBadLengthAndSave(exchange::TFormImpDcsv& w) {
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  ClickTab(w.PageControl1, 1);       // "Campi"
  ClickTab(w.PageControl_Campi, 1);  // "Dettaglio"
  QTableWidget& grid = *w.StringGrid1_D->FieldGrid;
  const QModelIndex cell = CellOf(grid, QStringLiteral("Unità di misura"), QStringLiteral("Lung"));
  ASSERT_TRUE(cell.isValid());
  grid.scrollTo(cell);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
  TypeWhereTheFocusIs(QStringLiteral("x"));
  PressWhereTheFocusIs(Qt::Key_Return);
  ClickAtLeft(w.BitBtn2_Sav);
}

class TextImportLayoutErrorJourney : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    shell::InstallProgramForms();
  }
  // The number the next invoice of the year takes.
  static int NextInvoiceNumber() {
    int next = 0;
    EXPECT_TRUE(documents::NextDocumentNumberOf({.kind = 1, .year = 2026, .series = 0, .number = 0}, next));
    return next;
  }
};

TEST_F(TextImportLayoutErrorJourney, NoToTheLayoutQuestionSavesNothingOfTheDocument) {
  const struct {
    int answer;  // 1 "Si", 2 "No"
    bool saved;
  } cases[] = {{2, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const QString data = dataFolder() + QStringLiteral("fattura%1.csv").arg(c.answer);
    ASSERT_TRUE(core::WriteTextLines(
        data,
        {QStringLiteral(
             "01\t17\tFT-45\tFattura\tEdilizia Moretti S.p.A.\t\tVia dei Mille 8\t24122\tBergamo\tBG\t\t\t\t\t0\t0\t0\t"
             "12/12/2026\t01234560165\t01234560165\t"),
         QStringLiteral("02\t17\tVITE-M6\tVite testa esagonale M6x30\t100,0000\tPZ\t0,2500\t22,0000\t"),
         QStringLiteral("02\t17\tTASS-8\tTassello nylon 8 mm\t250,0000\tPZ\t0,1200\t22,0000\t")}));
    QString numberShown;
    ModalScript script({On<exchange::TFormImpDoc>([&](exchange::TFormImpDoc& f) {
      f.activateWindow();
      QApplication::setActiveWindow(&f);
      ClickTab(f.PageControl1, 1);
      ClickAtLeft(f.CheckBox7);               // "Inserire i nuovi Clienti in modo automatico"
      ClickAtLeft(f.RadioGroup5->button(2));  // "niente" after the import
      ClickTab(f.PageControl1, 0);
      ClickAtLeft(f.RadioGroup_EDI->button(1));  // "Personalizzabile in csv"
      QTimer layout;
      QObject::connect(&layout, &QTimer::timeout, [&] {
        auto* w = dynamic_cast<exchange::TFormImpDcsv*>(QApplication::activeModalWidget());
        if (!w) return;
        layout.stop();
        TypeBadLengthAndSave(*w);
      });
      layout.start(20);
      ClickAtLeft(f.Button_ParCsv);
      layout.stop();
      port.chooseNextFile(data);
      port.answerNext(c.answer);
      ClickAtLeft(f.Button_Importa);
      numberShown = f.Label_NumDoc->text();
    })});
    script.start();
    core::RunMainCommand(core::SalesItemName(1, QStringLiteral("Importa")), view);
    ASSERT_EQ(script.done(), 1u);
    const QStringList boxes = journeys::TakeBoxTexts(port);
    // The length is told bad where it is typed (the second time it is already "x", as saved).
    if (c.answer == 2)
      EXPECT_TRUE(boxes.contains(QStringLiteral("Errore: Valore numerico errato (x)")))
          << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.contains(QStringLiteral("Errore nei dati numerici (Lung=x   ), continuo")))
        << boxes.join(u'\n').toStdString();
    if (c.saved) {
      ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
      EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("Edilizia Moretti S.p.A."));
      EXPECT_EQ(documents::CountDocumentLines(), 2) << "the whole document";
      EXPECT_EQ(NextInvoiceNumber(), 2);
    } else {
      EXPECT_EQ(numberShown, QStringLiteral("Importa nel N. 1")) << "no number taken";
      EXPECT_EQ(NextInvoiceNumber(), 1) << "no invoice saved";
      EXPECT_TRUE(QFile::exists(data)) << "the file stays to be read again";
    }
  }
}

}  // namespace text_import_layout_error_journey
