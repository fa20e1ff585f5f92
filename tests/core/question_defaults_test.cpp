// The button Invio presses in a question: Si unless the question names No, and No in every
// question whose Si posts again, deletes or overwrites, so Invio never doubles the books or
// loses data. The questions are found in the project's sources by their texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "core/messages.h"
#include "core/question_box.h"
#include "support/data_folder_test.h"

namespace question_defaults {

using core::DefaultButton;

// For the questions actually asked, through the scripted port. The checks on the sources further
// down are plain TESTs, as they only read files.
class QuestionDefaultsTest : public testing_support::DataFolderTest {};

// The scripted port records the default button and answers with it on Invio.
TEST_F(QuestionDefaultsTest, AQuestionNamingNoRecordsItAndInvioAnswersNo) {
  const QString existing = pathOf(QStringLiteral("esistente.txt"));
  // The file has to be there for ConfirmOverwrite to have something to ask about.
  writeFile(QStringLiteral("esistente.txt"), "x");
  struct Case {
    const char* what;
    // Brings calls of different signatures to one shape: true when the answer was Si. The
    // functions that return a number are compared with 1, the code of Si.
    std::function<bool()> ask;
    DefaultButton defaultButton;
  };
  // Ask takes this by reference and may write to it, so it needs a variable that outlives the
  // lambdas. Its value is not checked here.
  bool showAgain = true;
  // The first row names no button and is the control: Invio must answer Si there and No in the
  // other rows, so a port that always gave the same answer would fail.
  const Case cases[] = {
      {"AskYesNo", [] { return core::AskYesNo(QStringLiteral("Procedo")); }, DefaultButton::Si},
      {"AskYesNo No", [] { return core::AskYesNo(QStringLiteral("Cancello"), DefaultButton::No); }, DefaultButton::No},
      {"AskTranslatedYesNo No", [] { return core::AskTranslatedYesNo(QStringLiteral("Cancello"), DefaultButton::No); },
       DefaultButton::No},
      {"AskTranslatedYesNoWithDetail No",
       [] {
         return core::AskTranslatedYesNoWithDetail(QStringLiteral("Cancello "), QStringLiteral("x"), DefaultButton::No);
       },
       DefaultButton::No},
      {"AskTranslatedYesNoParts No",
       [] {
         return core::AskTranslatedYesNoParts(QStringLiteral("Cancello "), QStringLiteral("x"), QStringLiteral("?"),
                                              DefaultButton::No);
       },
       DefaultButton::No},
      {"AskQuestion No",
       [] { return core::AskQuestion(QString(), QStringLiteral("Riscrivo"), true, true, DefaultButton::No) == 1; },
       DefaultButton::No},
      {"Ask No",
       [&showAgain] {
         return core::Ask(QString(), QStringLiteral("Riscrivo"), {.defaultButton = DefaultButton::No}, showAgain) == 1;
       },
       DefaultButton::No},
      {"ConfirmDeleteAllRows", [] { return core::ConfirmDeleteAllRows(); }, DefaultButton::No},
      {"ConfirmOverwrite", [&existing] { return core::ConfirmOverwrite(existing); }, DefaultButton::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the boxes of the row before, so that the size of 1 and boxes()[0] below speak of
    // this row.
    port.clear();
    // No fixed answer is queued: the port answers with the default button of the request it
    // receives, which ties the result to what the function passed on.
    port.pressInvioNext();
    EXPECT_EQ(c.ask(), c.defaultButton == DefaultButton::Si);
    // Also guards the indexing below, should a function ask nothing.
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].defaultButton, c.defaultButton);
    EXPECT_FALSE(port.boxes()[0].isMessage);
  }
}

// ---- The questions in the sources ----

QString ProjectRoot() { return QDir(testing_support::TestDataPath(QStringLiteral("../.."))).canonicalPath(); }

// One asking call in a source: where its name starts and where its argument list closes.
struct AskingCall {
  // Indexes into the same source text. The end is that of the closing parenthesis itself, so the
  // whole call is end - start + 1 characters long.
  qsizetype start = 0, end = 0;
  bool helperWithNo = false;  // ConfirmDeleteAllRows and ConfirmOverwrite ask with No themselves
};

// The closing parenthesis of the list opened at `open`, string and character literals skipped.
qsizetype ClosingParenthesis(const QString& text, qsizetype open) {
  // Counts the parentheses still open. In f(g("a)"), x) it goes 1, 2, passes over the one in the
  // string, then 1, and reaches 0 at the last, whose index is returned.
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    const QChar c = text[i];
    // The opening quote is kept in c, so an apostrophe inside a string does not end it.
    if (c == u'"' || c == u'\'') {
      // Stops on the closing quote, and the outer loop then steps past it. A backslash skips the
      // character after it, so \" inside a string does not close it either.
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == u'\\') ++i;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')' && --depth == 0) {
      // The depth goes down only on a closing parenthesis, because && tests the character first.
      return i;
    }
  }
  // A list that never closes runs to the end of the text.
  return text.size();
}

// Finds the calls by name, in the order they stand in the text; the search for a known question
// relies on that order. Matching goes on right after the opening parenthesis, so a call inside
// another's arguments is listed as well, after the outer one.
QList<AskingCall> AskingCalls(const QString& text) {
  // The parenthesis must follow the name directly. This also lets the short names stand before the
  // longer ones: for AskTranslatedYesNoWithDetail( the alternative AskTranslatedYesNo fails at the
  // parenthesis and the longer one is tried.
  static const QRegularExpression kCall(
      QStringLiteral("\\b(AskYesNo|AskTranslatedYesNo|AskTranslatedYesNoWithDetail|AskTranslatedYesNoParts|AskQuestion|"
                     "ConfirmDeleteAllRows|ConfirmOverwrite)\\("));
  QList<AskingCall> calls;
  for (auto it = kCall.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The match ends just after the parenthesis, so one back is the parenthesis itself.
    const qsizetype open = m.capturedEnd() - 1;
    const bool helper = m.captured(1).startsWith(QStringLiteral("Confirm"));
    // A declaration or definition is no question.
    const QString before = text.mid(qMax<qsizetype>(0, m.capturedStart() - 6), 6);
    // The return type just before the name tells them apart: "bool AskYesNo(" is left out, while
    // "return AskYesNo(" and "core::AskYesNo(" are kept.
    if (before.endsWith(QStringLiteral("bool ")) || before.endsWith(QStringLiteral("int "))) continue;
    calls.append({m.capturedStart(), ClosingParenthesis(text, open), helper});
  }
  return calls;
}

// The default has to be spelled out between the parentheses: a button passed through a variable
// would not count. With a namespace before it, as in core::DefaultButton::No, it is still found.
bool AsksWithNo(const QString& text, const AskingCall& call) {
  return call.helperWithNo || text.mid(call.start, call.end - call.start).contains(QStringLiteral("DefaultButton::No"));
}

QString ReadSource(const QString& relative) {
  // Decoded as UTF-8 because the questions hold accented letters and typographic apostrophes,
  // which the anchors must match exactly. A file that cannot be opened gives an empty text.
  QFile f(ProjectRoot() + u'/' + relative);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One row for each question to check. The anchor is compared with the source as written, not with
// the text the user sees: a quote inside a literal is a backslash and a quote there, which is why
// such anchors are raw strings.
struct KnownQuestion {
  // Relative to the project's root.
  const char* file;
  const char* anchor;  // the question's text, or where a question held in a variable is made
};

// Every question whose Si posts again, deletes or overwrites: its call names No. The anchor is
// found once in the file; the call is the one around it, else the first after it.
const KnownQuestion kKnownQuestions[] = {
    {"accounts/cash_book_choosers.cpp", "Conti Prima Nota non definiti. Continuo"},
    {"accounts/forms/code_group_form.cpp", R"(Confermi cancellazione \")"},
    {"accounts/forms/code_group_form.cpp", "Confermi riassegnazione sottogruppi"},
    {"accounts/forms/collection_kinds_form.cpp", "Confermi la cancellazione di tutti i dati contenuti nella Tabella"},
    {"accounts/forms/deadline_list_form.cpp", "Incollo i dati degli appunti sulla tabella delle scadenze"},
    {"accounts/forms/quick_modification_form.cpp", "Confermi azzeramento tabella"},
    {"accounts/forms/standard_entries_form.cpp", "Confermi la cancellazione di tutti i dati contenuti nella Tabella"},
    {"accounts/forms/statement_form.cpp", "Cancello tutte le operazioni dell’Estratto Conto"},
    {"accounts/money_receipt.cpp", "Confermi aggiornamento numero progressivo relativo all'anno "},
    {"core/column_edit.cpp", "moltiplicatore uguale a zero. Confermi variazione prezzi"},
    {"core/file_dialogs.cpp", "Confermi l’importazione dei Dati di Sistema"},
    {"core/forms/named_file_form.cpp", R"(Confermi cancellazione \")"},
    {"core/forms/named_file_form.cpp", "Confermi la cancellazione dei primi "},
    {"core/forms/value_table_form.cpp", "Confermi la cancellazione di tutti i dati contenuti nella Tabella"},
    {"core/messages.cpp", "Confermi la cancellazione di tutte le righe"},
    {"core/messages.cpp", R"(QStringLiteral("Confermi riscrittura"))"},
    {"core/named_configurations.cpp", R"(QStringLiteral("Confermi riscrittura"))"},
    {"core/parameter_file.cpp", "non è stato letto al caricamento. Sovrascriverlo "},
    {"documents/document_cancellation.cpp", "Confermi la cancellazione di tutti i documenti relativi all'anno "},
    {"documents/document_links.cpp", R"(QStringLiteral("Confermi la cancellazione"))"},
    {"documents/document_links.cpp", "Togliere la spunta di trasferito ai documenti di origine"},
    {"documents/document_store_history_archive.cpp", "Cancello il file importato: "},
    {"documents/document_transfer.cpp", " con destinatario diverso, verrà sovrascritto il documento. Continuo"},
    {"documents/document_transfer.cpp", R"(QStringLiteral(" esiste già, "))"},
    {"documents/einvoice_register.cpp", "Confermi comunque la creazione del documento in Xml."},
    {"documents/forms/invoice_cancellation_form.cpp", "Confermi impostazionidi default"},
    {"documents/forms/invoice_cancellation_form.cpp", "Conti Prima Nota non definiti. Continuo"},
    {"documents/posting_cancellation.cpp", "non contabilizzato. Confermi l’eliminazione della contabilizzazione"},
    {"einvoice/fatturapa_form.cpp", "Confermi l’azzeramento della tabella"},
    {"einvoice/forms/email_form.cpp", R"(Confermi il salvataggio come \"Default\" della presente email)"},
    {"einvoice/forms/portal_import_form.cpp", "Cancello il file importato: "},
    {"einvoice/signing_wizard.cpp", " risulta già inviato. Lo invio di nuovo"},
    {"entry/article_list_files.cpp", "void CreateList("},
    {"entry/article_list_files.cpp", "void DeleteList("},
    {"entry/article_list_files.cpp", "Confermi l’importazione del dettaglio dal precedente documento"},
    {"entry/document_parameters_dialog.cpp", "Confermi importazione dati del bollettario "},
    {"entry/document_parameters_dialog.cpp", R"(Confermi \"Ripristino\" parametri di default)"},
    {"entry/document_save_as.cpp", "esiste già dove si vuole salvare la copia. Lo sovrascrivo"},
    {"entry/forms/cash_book_posting_frame.cpp", "Confermi azzeramento campi"},
    {"entry/line_editor_form_rules.cpp", "Confermi la cancellazione dei soli dati relativi alla Fattura Elettronica"},
    {"entry/linked_files.cpp", "Cancellare il collegamento con il File"},
    {"entry/party_lines_handover.cpp", "Confermi l’aggiornamento del Listino Personale"},
    {"entry/purchase_posting.cpp", "Conti Prima Nota non definiti. Continuo"},
    {"exchange/archive_restore.cpp", "Il ripristino degli archivi comporta la cancellazione"},
    {"exchange/data_conversion.cpp", R"(QStringLiteral("Confermi riscrittura "))"},
    {"exchange/document_import.cpp", "Cancello il file documento importato: "},
    {"exchange/document_import.cpp", "Documento simile presente con il N. progressivo "},
    {"exchange/forms/filconad_forms.cpp", "Confermi azzeramento tabelle"},
    {"masters/forms/lookup_table_form.cpp", "Confermi la cancellazione di tutti i dati contenuti nella Tabella"},
    {"masters/forms/price_table_form.cpp", "Confermi la cancellazione di tutti i dati contenuti nella Tabella"},
    {"masters/forms/price_table_form.cpp", R"(QStringLiteral("Confermi la cancellazione della "))"},
    {"masters/search_results.cpp", "Confermi la riscrittura della tabella relativa al campo"},
    {"posting/forms/posting_settings_page.cpp", "Confermi azzeramento campi"},
    {"posting/print_post_dialog_run.cpp", " già scaricato. Confermi nuovo scarico"},
    {"posting/print_post_filconad.cpp", R"(QStringLiteral(" file \""))"},
    {"printing/forms/form_leggi_pdp.cpp", "Confermi cancellazione modello "},
    {"retail/forms/retail_parameters_form.cpp", R"(Confermi \"Ripristino\" parametri di default)"},
    {"retail/retail_sale_posting.cpp", "Conti Prima Nota non definiti. Continuo"},
    {"setup/company_list_page.cpp", "Confermi la cancellazione dell’Azienda "},
    {"setup/company_setup.cpp", "Il cambio di Attività comporta l'azzeramento"},
    {"setup/letter_binders.cpp", "Confermi cancellazione del modello: "},
    {"setup/letter_models.cpp", "Confermi scrittura Modello"},
    {"setup/system_data_account_pages.cpp", "Confermi azzeramento campi"},
    {"setup/system_data_session.cpp", R"(Confermi \"Ripristino\" parametri di default)"},
    {"shell/forms/users_form.cpp", "Confermi cancellazione archivio Accessi"},
    {"shell/main_commands_routines.cpp", "Confermi una nuova configurazione iniziale del programma"},
    {"shell/main_commands_routines.cpp", "Confermi la trasformazione dei dati della versione precedente"},
    {"shell/master_archives.cpp", "Confermi sblocco archivi"},
    {"storage/archive_choice.cpp", R"(Confermi cancellazione archivio \")"},
    {"storage/archive_compaction.cpp", "L'archivio non ha elementi; confermi aggiornamento"},
    {"storage/archive_duplication.cpp", R"(\" esiste già. Sostituirlo?)"},
    {"storage/archive_load.cpp", " eliminando i cancellati."},
    {"storage/field_properties.cpp", "Confermi trasformazione: "},
    {"storage/forms/archive_parameters_form.cpp", R"(Confermi \"Ripristino\" parametri di default)"},
    {"storage/forms/archive_structure_form.cpp", "Confermi cancellazione campo"},
    {"storage/forms/field_activation_form.cpp", "Sovrascrivere il file "},
    {"storage/forms/quick_modification_form.cpp", "const QString question = QuickModificationQuestion("},
    {"summaries/agent_commissions_summary.cpp", "Confermi il calcolo della provvigione su tutti i documenti"},
    {"summaries/agent_commissions_summary.cpp", "Confermi il calcolo della provvigione sul documento N. "},
    {"summaries/forms/summary_export_form.cpp", "Confermi azzeramento tabelle"},
    {"summaries/ordered_quantities.cpp", "Confermi solo l'Azzeramento della quantità "},
    {"summaries/summary_row_actions.cpp", "Confermi la cancellazione del documento N."},
    {"warehouse/forms/bom_editor_form.cpp", "ConfirmDeleteAllRows()"},
    {"warehouse/forms/posting_edit_form.cpp", "Confermi la cancellazione della presente registrazione di prima nota"},
    {"warehouse/forms/production_form.cpp", "ConfirmDeleteAllRows()"},
};

TEST(QuestionDefaultsSourceTest, EveryQuestionThatPostsAgainDeletesOrOverwritesAsksWithNo) {
  for (const KnownQuestion& q : kKnownQuestions) {
    SCOPED_TRACE(testing::Message() << q.file << ": " << q.anchor);
    const QString text = ReadSource(QString::fromLatin1(q.file));
    // A missing file or anchor ends the whole test at that row, so a renamed source or a reworded
    // question has to be brought into the table. A wrong default further down is only noted, and
    // the remaining rows still run.
    ASSERT_FALSE(text.isEmpty()) << "source not found";
    const QString anchor = QString::fromUtf8(q.anchor);
    const qsizetype at = text.indexOf(anchor);
    ASSERT_GE(at, 0) << "question not found";
    // indexOf gives the first place only. With the text there twice, the second question could
    // default to Si and go unnoticed, so the anchor must be made longer until it is unique.
    ASSERT_EQ(text.indexOf(anchor, at + 1), -1) << "the text is in the file more than once";
    const QList<AskingCall> calls = AskingCalls(text);
    // Points into calls, which is not changed after this.
    const AskingCall* call = nullptr;
    // The loop does not stop at the first hit: with nested calls the last one around the anchor is
    // kept, which is the innermost, as the list goes by starting position.
    for (const AskingCall& c : calls)
      if (c.start <= at && at <= c.end) call = &c;
    // Reached when no call surrounds the anchor, as with "void CreateList(" or a text put in a
    // variable first. The question is then the next one asked, so a new question placed between
    // the two would be checked in its stead.
    for (qsizetype i = 0; call == nullptr && i < calls.size(); ++i)
      if (calls[i].start > at) call = &calls[i];
    // Must end the test here, since the next line reads through the pointer.
    ASSERT_NE(call, nullptr) << "no question asked";
    EXPECT_TRUE(AsksWithNo(text, *call)) << text.mid(call->start, call->end - call->start + 1).toStdString();
  }
}

// A question added later whose text says it deletes, overwrites or does again asks with No too.
TEST(QuestionDefaultsSourceTest, NoQuestionThatSaysItDeletesOverwritesOrRepeatsDefaultsToSi) {
  // Matching is by case, hence both spellings of azzeramento. Stems such as "Sovrascriv" take in
  // several endings, Sovrascrivere and Sovrascriverlo among them, while the blank after "Cancello"
  // asks for the whole word.
  static const QRegularExpression kWords(QStringLiteral(
      "cancellazione|Cancello |Cancellare|riscrittura|Riscrivo|Sovrascriv|sovrascritt|azzeramento|Azzeramento|"
      "Ripristino|Sostituir|eliminazione|di nuovo|nuovo scarico"));
  const QString root = ProjectRoot();
  // Counts the files read: with a wrong root the list of faults would be empty too, and the test
  // would pass having looked at nothing.
  int scanned = 0;
  QStringList defaultSi;
  for (QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    // The folders are filtered on the path from the root, so where the project itself lies has no
    // effect. "build" has no slash after it and so also leaves out names that merely begin with
    // it, such as build-debug.
    const QString relative = QDir(root).relativeFilePath(path);
    if (relative.startsWith(QStringLiteral("tests/")) || relative.startsWith(QStringLiteral("build")) ||
        relative.startsWith(QStringLiteral("bench/")))
      continue;
    const QString text = ReadSource(relative);
    ++scanned;
    for (const AskingCall& c : AskingCalls(text)) {
      // The words are looked for inside the call alone. A question whose text is made beforehand
      // and passed in a variable does not show here, and needs its own row in the table above.
      const QString call = text.mid(c.start, c.end - c.start + 1);
      // Failures are gathered instead of reported one at a time, so a single run lists them all.
      // simplified() brings a call spread over several lines down to one.
      if (kWords.match(call).hasMatch() && !AsksWithNo(text, c))
        defaultSi << relative + QStringLiteral(": ") + call.simplified();
    }
  }
  // A floor, not an exact count, so that adding or removing a few sources does not break it.
  EXPECT_GT(scanned, 500);
  EXPECT_TRUE(defaultSi.isEmpty()) << defaultSi.join(u'\n').toStdString();
}

}  // namespace question_defaults
