// The editor's state (the editing session's document and parameters) is read only by the units
// listed with their reason; a tree with readers of every kind is reported as it should be.
#include "support/editor_state_rule.h"

#include <gtest/gtest.h>

#include "support/data_folder_test.h"
#include "support/program_sources.h"

namespace {

using testing_support::EditorStateReaders;
using testing_support::EditorStateRuleFailures;
using testing_support::ReadEditorStateAllowList;
using testing_support::TestDataPath;

// Every writer, print, mail, posting, summary, export and register is given its document: only the
// editor and the commands on the document on screen read the session, each listed with its reason.
TEST(EditorStateRuleTest, OnlyTheListedUnitsReadTheEditorsState) {
  const QMap<QString, QStringList> readers = EditorStateReaders(testing_support::ProjectRoot());
  ASSERT_TRUE(readers.contains(QStringLiteral("documents/document_state.cpp")))
      << "no sources found under " << testing_support::ProjectRoot().toStdString();
  const QMap<QString, QString> allowed =
      ReadEditorStateAllowList(TestDataPath(QStringLiteral("editor_state/allowed_readers.txt")));
  for (const QString& failure : EditorStateRuleFailures(readers, allowed)) ADD_FAILURE() << failure.toStdString();
}

// The readers of a fixture tree: a window of the editor, a writer falling back to the session (the
// call written with blanks too), a header reading the session's kind and reference, a writer logging
// through an engine helper that reads the session for its caller (itself through another); not a
// unit naming the session only in comments and texts, nor one whose names only look alike, nor one
// calling only the helper given its document, nor a file that is not a unit.
TEST(EditorStateRuleTest, TheReadersOfATreeAreFound) {
  const QMap<QString, QStringList> readers = EditorStateReaders(TestDataPath(QStringLiteral("editor_state/tree")));
  const QMap<QString, QStringList> expected = {
      {QStringLiteral("einvoice/kind_rules.h"),
       {QStringLiteral("CurrentDocKind"), QStringLiteral("CurrentDocumentRef()")}},
      {QStringLiteral("entry/forms/line_editor_window.cpp"), {QStringLiteral("DocHeader()")}},
      {QStringLiteral("posting/invoice_writer.cpp"),
       {QStringLiteral("CurrentDocKind"), QStringLiteral("Doc()"), QStringLiteral("DocParams()")}},
      {QStringLiteral("documents/session_log.cpp"), {QStringLiteral("DocHeader()")}},
      {QStringLiteral("warehouse/stock_log.cpp"), {QStringLiteral("LogSessionWarning() (reads it for its caller)")}},
  };
  EXPECT_EQ(readers, expected);
}

// A reader not listed fails, and so do an entry without its reason and one that reads nothing any
// more; the listed readers with their reasons pass.
TEST(EditorStateRuleTest, TheListPassesOnlyItsReadersWithTheirReasons) {
  const QMap<QString, QStringList> readers = EditorStateReaders(TestDataPath(QStringLiteral("editor_state/tree")));
  const QString window = QStringLiteral("entry/forms/line_editor_window.cpp");
  const QString writer = QStringLiteral("posting/invoice_writer.cpp");
  const QString kinds = QStringLiteral("einvoice/kind_rules.h");
  QMap<QString, QString> allowed = {{window, QStringLiteral("the line editor's window")},
                                    {writer, QStringLiteral("to be mended")},
                                    {QStringLiteral("documents/session_log.cpp"), QStringLiteral("the session's log")},
                                    {QStringLiteral("warehouse/stock_log.cpp"), QStringLiteral("to be mended")},
                                    {kinds, QStringLiteral("the kind rules of the document on screen")}};
  EXPECT_EQ(EditorStateRuleFailures(readers, allowed), QStringList());

  allowed.remove(writer);
  allowed[kinds].clear();
  allowed.insert(QStringLiteral("summaries/told_only.cpp"), QStringLiteral("the summary's notes"));
  EXPECT_EQ(EditorStateRuleFailures(readers, allowed),
            (QStringList{writer + QStringLiteral(" reads the editor's state (CurrentDocKind, Doc(), DocParams()): give "
                                                 "it the document, its kind and its parameters as arguments, or list "
                                                 "it with its reason if it is the editor's or acts on the document on "
                                                 "screen"),
                         QStringLiteral("an entry of the allow-list without its reason: ") + kinds,
                         QStringLiteral("no longer reads the editor's state, remove it from the allow-list: "
                                        "summaries/told_only.cpp")}));
}

class EditorStateAllowListTest : public testing_support::DataFolderTest {};

// The list's lines: "unit: reason", comments and blank lines passed by, a line without a colon an
// entry without its reason.
TEST_F(EditorStateAllowListTest, TheListIsReadUnitByUnitWithItsReason) {
  const QString list = writeFile(QStringLiteral("readers.txt"),
                                 "# the editor\n\nentry/header_editor.cpp: the header editor: its fields\n"
                                 "  posting/run.cpp  \n");
  const QMap<QString, QString> expected = {
      {QStringLiteral("entry/header_editor.cpp"), QStringLiteral("the header editor: its fields")},
      {QStringLiteral("posting/run.cpp"), QString()}};
  EXPECT_EQ(ReadEditorStateAllowList(list), expected);
}

}  // namespace
