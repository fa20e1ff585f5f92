/*
 * Gives each test a working set of parameters on disk and in the session. SetUp points the working
 * folders at the test's data folder, selects the first series and only then loads kind 1, because
 * loading depends on both. Tests switch kind with use(), may fill in a shop's values with
 * fillShopValues(), and check what was written through linesOf(). The parameters are shared state,
 * so a call to use() replaces those of the kind before.
 */
#pragma once
// A shop's document parameters in a temporary data folder, for the parameters form's tests.
#include <QStringList>

#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "support/data_folder_test.h"

class DocumentParametersFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.SysFolder = wf.TempFolder = wf.DataFolder = dataFolder();
    wf.DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    wf.InstallationState = 1;
    documents::SetCurrentSeriesIndex(0);
    use(1);
  }
  // The kind's parameters loaded (and so written with their defaults).
  static void use(int kind) {
    documents::Doc().CurrentDocKind = kind;
    documents::LoadCurrentDocumentParameters();
  }
  // Values a shop would have set, saved as the kind's file.
  static void fillShopValues() {
    documents::DocumentParameters& p = documents::DocParams();
    const char* questions[] = {"Pagamento",         "Banca/Annotazioni", "Annotazioni", "Codice Agente",
                               "Causale trasporto", "Trasporto a mezzo", "Porto",       "N. colli"};
    const char* answers[] = {"[Pagamento]", "[Banca]", "", "[Agente]", "Vendita", "Mittente", "Franco", ""};
    // The parameters count from 1 and the arrays from 0: question 1, "Pagamento", comes from
    // questions[0] and gets the answer "[Pagamento]". Questions 3 and 8 keep an empty answer.
    for (int i = 1; i <= 8; ++i) {
      p.DocParamQuestions[i] = QString::fromLatin1(questions[i - 1]);
      p.DocParamAnswers[i] = QString::fromLatin1(answers[i - 1]);
    }
    p.DocParamWarnIfEmpty[1] = true;
    p.DocFEAnswers[2] = QStringLiteral("EUR");
    p.DocFEAnswers[7] = QStringLiteral("TP02");
    p.DocFEAnswers[8] = QStringLiteral("[ModPagFE]");
    p.DocFEWarnIfEmpty[8] = true;
    p.DocDefaultTransport = 12.5;
    p.DocDefaultTransportVat = 22;
    p.DocWithholdingPercent = 20;
    p.DocContributionPercent = 4;
    p.DocPrintModule2 = QStringLiteral("Fattura Logo");
    p.DocPrintModule3 = QStringLiteral("Fattura Accomp");
    // The set is a sum of bits, here 48.
    p.DocPrintModuleSet = 32 | 16;
    p.DocAutoStampDuty = true;
    p.DocStampPerMille = 2;
    p.DocStampKeyPhrase = QStringLiteral("ESENTE IVA");
    p.ExtraColumnFormulas[1] = QStringLiteral("QTA*2");
    p.ExtraColumnRounding[2] = 12;
    p.DocCustomColumnOrder = true;
    p.DocColumnOrder = QStringLiteral("ABHCEDFGIJKLMNOPQRSTUVWXYZ");
    p.DocPecCcAddresses = QStringLiteral("fatture@pec.negozio.it");
    // These names and the signatures belong to the system data, not to the kind's parameters.
    core::SystemData().ExtraColumnNames = {
        QStringLiteral("Lotto"), QStringLiteral("Scadenza"), QStringLiteral("Colore"), QString(), QString(), QString()};
    core::SystemData().SignatureTexts = {QStringLiteral("Mario Rossi"), QStringLiteral("Ferramenta Rossi S.r.l."),
                                         QStringLiteral("Tel. 0521 123456")};
    // The file name is part of the loaded parameters, so the values go to the kind last given to
    // use().
    documents::SaveDocumentParameters(documents::DocParams().DocParamFileName);
  }
  // Indexes count from 0: linesOf(path)[112] is the 113th line of the file.
  QStringList linesOf(const QString& path) const {
    QStringList lines;
    core::ReadTextLines(path, lines);
    return lines;
  }
};
