// The controls the text-import windows share around the grid: the layout options, the
// parameter-file box and the data file; their pictures.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "exchange/forms/text_import_controls.h"
#include "exchange/text_import_files.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

// Drives the shared import controls one by one: the widgets are clicked or set, and the outcome is
// read back from their visibility, from options() and fileName(), or through callbacks the test
// plugs in. File choices are queued in port before the click that needs them. The last test puts
// the three controls on one form, takes its picture and looks for cut texts.
class TextLayoutControlsTest : public testing_support::FormsTest {};

TEST_F(TextLayoutControlsTest, TheDelimiterAndQualifierShowOnlyForDelimitedFiles) {
  exchange::TextLayoutOptionsBox box(exchange::DelimiterSet::MasterData);
  int changes = 0;
  // Counts notifications. The three expected at the end are the "invio" click, the new number of
  // lines and the click on fixed width.
  box.changed = [&] { ++changes; };
  EXPECT_TRUE(box.RadioGroup4_Del->isVisibleTo(&box));
  EXPECT_FALSE(box.SpinEdit2->isVisibleTo(&box));
  // Button ids are delimiter indices, and what an index means depends on the set: 9 is "|" for
  // master data but "^" for documents.
  EXPECT_EQ(box.DelimiterButtons->button(9)->text(), QStringLiteral("| barra"));
  box.DelimiterButtons->button(exchange::kDelimiterInvio)->click();
  EXPECT_TRUE(box.SpinEdit2->isVisibleTo(&box));
  box.SpinEdit2->setValue(3);
  exchange::TextLayoutOptions o = box.options();
  EXPECT_TRUE(o.invio());
  EXPECT_EQ(o.linesPerRecord, 3);
  EXPECT_EQ(o.delimiterSet, exchange::DelimiterSet::MasterData);
  box.KindButtons->button(exchange::kFixedWidthLayout)->click();
  EXPECT_FALSE(box.RadioGroup4_Del->isVisibleTo(&box));
  EXPECT_FALSE(box.RadioGroup5_Qu->isVisibleTo(&box));
  EXPECT_EQ(changes, 3);
}

TEST_F(TextLayoutControlsTest, TheParameterFileIsChosenAndNamed) {
  // The last argument decides whether the folder stays in the name. The extension replaces an
  // existing one (.txt becomes .pid) or is added where there is none.
  EXPECT_EQ(exchange::ParameterFileNameOf(QStringLiteral("/dati/Import/Fornitori.txt"), QStringLiteral("pid"), false),
            QStringLiteral("Fornitori.pid"));
  EXPECT_EQ(exchange::ParameterFileNameOf(QStringLiteral("/dati/Import/Fornitori"), QStringLiteral("pid"), true),
            QStringLiteral("/dati/Import/Fornitori.pid"));
  exchange::ImportParameterFileBox box(QStringLiteral("pid"), QStringLiteral("Inizializza con il nome file di default"),
                                       false);
  QString loaded;
  // Receives the bare name, as the box was built with false for the folder.
  box.load = [&](const QString& name) {
    loaded = name;
    return true;
  };
  box.defaultName = [] { return QStringLiteral("ImpFatA.pid"); };
  EXPECT_FALSE(box.Edit2_NfPar->isEnabled());
  EXPECT_FALSE(box.BitBtn3_LegPar->isVisibleTo(&box));
  box.CheckBox10_Mod->click();
  EXPECT_TRUE(box.Edit2_NfPar->isEnabled());
  EXPECT_TRUE(box.BitBtn3_LegPar->isVisibleTo(&box));
  // Queue the choice first: the click on the next line uses it before returning.
  port.chooseNextFile(dataFolder() + QStringLiteral("Listino.pid"));
  box.BitBtn3_LegPar->click();
  EXPECT_EQ(loaded, QStringLiteral("Listino.pid"));
  EXPECT_EQ(box.fileName(), QStringLiteral("Listino.pid"));
  box.Label10Click();
  EXPECT_EQ(box.fileName(), QStringLiteral("ImpFatA.pid"));
}

TEST_F(TextLayoutControlsTest, ThePictureOfTheSharedControls) {
  QWidget form;
  form.setWindowTitle(QStringLiteral("Importa documenti da file di testo"));
  // The form is the parent of the controls created with new, so Qt deletes them with it.
  auto* options = new exchange::TextLayoutOptionsBox(exchange::DelimiterSet::Documents, &form);
  exchange::TextLayoutOptions o;
  o.delimiterIndex = 3;
  o.qualifier = exchange::kDoubleQuote;
  options->setOptions(o);
  auto* parameters =
      new exchange::ImportParameterFileBox(QStringLiteral("fpi"), QStringLiteral("Inizializza"), true, &form);
  parameters->setFileName(QStringLiteral("Clienti.fpi"));
  parameters->CheckBox10_Mod->setChecked(true);
  auto* data = new exchange::ImportDataFileRow(&form);
  data->setFileName(dataFolder() + QStringLiteral("clienti_2026.csv"));
  port.chooseNextFile(dataFolder() + QStringLiteral("listino_marzo.csv"));
  // The chosen file replaces the one set before, and this row keeps the full path.
  data->Button_Scegli->click();
  EXPECT_EQ(data->fileName(), dataFolder() + QStringLiteral("listino_marzo.csv"));
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(data);
  layout->addWidget(parameters);
  layout->addWidget(options);
  form.resize(720, 520);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TextImportControls")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

}  // namespace
