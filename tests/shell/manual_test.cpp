// The shipped manual against the program: every page a window opens is there and in the topic
// index, every link between pages leads to a page, the PDF names every page, the rich-text copies
// read whole, and the menu's manual commands find their files.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include "core/command_routines.h"
#include "core/dialog_services.h"
#include "core/folder_names.h"
#include "core/forms/help_window_form.h"
#include "core/globals.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/rich_text.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "documents/transfer_modes.h"
#include "entry/parameter_form_pages.h"
#include "exchange/master_data_import.h"
#include "masters/master_records.h"
#include "retail/retail_parameters_editing.h"
#include "setup/setup_services.h"
#include "shell/master_archives.h"
#include "storage/archive_structure_editor.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/program_sources.h"
#include "support/required_tools.h"

namespace manual_test {

using testing_support::ProgramSourceTexts;
using testing_support::ProjectRoot;

// A page name as the help window finds it: "/" for "\", ".html" added, any case.
QString PageKey(QString name) {
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
  return core::AddExtensionIfMissing(name, QStringLiteral("html")).toLower();
}

// The pages the program names in full in its sources ("vendite\\incasso_documento.html"), and the
// ends of names it builds ("sconti.html", "_arc.html").
struct LiteralNames {
  QSet<QString> pages;
  QSet<QString> pieces;
};

LiteralNames PageLiterals() {
  static const QRegularExpression literal(QStringLiteral(R"re("((?:[A-Za-z0-9_]+(?:\\\\|/))*[A-Za-z0-9_]+\.html)")re"));
  LiteralNames names;
  for (const QString& text : ProgramSourceTexts()) {
    for (auto it = literal.globalMatch(text); it.hasNext();) {
      QString name = it.next().captured(1);
      name.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
      (name.contains(QLatin1Char('/')) ? names.pages : names.pieces).insert(PageKey(name));
    }
  }
  return names;
}

// The names the program builds from its tables and pieces, over every kind they take.
QSet<QString> BuiltPageNames() {
  QSet<QString> names;
  for (int mode = 0; mode < documents::kTransferModes; ++mode)
    names << PageKey(documents::TransferHelpPage(documents::TransferModeFromNumber(mode)));
  for (int kind = 1; kind <= 7; ++kind)
    for (int page = 0; page < 100; ++page)
      if (const QString name = entry::ParameterHelpPage(kind, page); !name.isEmpty()) names << PageKey(name);
  for (int page = 0; page < 100; ++page) names << PageKey(retail::RetailParametersHelpFile(page));
  for (const int kind : {storage::AArticoli78, storage::AClienti7, storage::AFornitori7, storage::APersonale78})
    for (int page = 0; page <= int(storage::FieldEditorPage::AssignFields); ++page)
      names << PageKey(storage::FieldEditorHelpPage(storage::FieldEditorPage(page), kind));
  for (storage::PArchivio archive : {storage::ArticlesArchive(), storage::ClientsArchive(), storage::SuppliersArchive(),
                                     storage::ContactsArchive()}) {
    if (archive == nullptr) continue;
    for (const masters::MasterFormMode mode : {masters::MasterFormMode::Insert, masters::MasterFormMode::Modify,
                                               masters::MasterFormMode::View, masters::MasterFormMode::Delete})
      names << PageKey(masters::MasterRecordHelpPage(archive, mode));
    for (const bool import : {true, false}) names << PageKey(exchange::MasterImportHelpPage(archive, import));
  }
  return names;
}

// The pages of the topic index, as keys.
QSet<QString> IndexPages() {
  QSet<QString> pages;
  for (const core::HelpTopic& t : core::LoadHelpIndex(core::HelpFilePath(core::kHelpIndexFile)))
    if (!t.page.isEmpty()) pages << PageKey(t.page);
  return pages;
}

QString ShippedManualFolder() { return core::FindShippedFile(QStringLiteral("Manuale")) + QLatin1Char('/'); }

QStringList ShippedPages() {
  QStringList pages;
  const QDir root(ShippedManualFolder());
  QDirIterator it(root.path(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pages << root.relativeFilePath(it.next());
  pages.sort();
  return pages;
}

QString Collapsed(const QString& text) { return text.simplified(); }

class ManualTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The master archives of a new company, whose kinds give the record windows' pages.
    core::OpenMasterArchives();
    ASSERT_FALSE(core::G().ProgramClosing);
  }
};

// Every page a window asks for when its "Help" is pressed, as the program names it in full or
// builds it from its tables, is a page of the shipped manual and a topic of its index; the names
// the program builds from pieces are collected with every kind they take, and a piece of a name
// no builder uses counts as a page at the top of the manual.
TEST_F(ManualTest, EveryPageTheWindowsOpenIsShippedAndInTheIndex) {
  const LiteralNames literals = PageLiterals();
  QSet<QString> names = literals.pages + BuiltPageNames();
  const QSet<QString> full = names;
  for (const QString& piece : literals.pieces) {
    bool part = false;
    for (const QString& name : full)
      part = part || name.endsWith(QLatin1Char('/') + piece) || (piece.startsWith(u'_') && name.endsWith(piece));
    if (!part) names << piece;
  }
  ASSERT_GT(names.size(), 150) << "the page names were not found in the sources under " << ProjectRoot().toStdString();
  EXPECT_TRUE(names.contains(PageKey(core::kHelpStartPage)));

  const QSet<QString> indexed = IndexPages();
  QStringList missing, unindexed;
  for (const QString& name : names) {
    if (!QFileInfo(core::HelpFilePath(name)).isFile())
      missing << name;
    else if (!indexed.contains(name))
      unindexed << name;
  }
  missing.sort();
  unindexed.sort();
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << names.size()
                                 << " pages the program opens are not in the manual (docs/manual/<page>.md, then "
                                    "python3 scripts/make_manual.py):\n"
                                 << missing.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(unindexed.isEmpty()) << "pages missing from IndiceHelp.txt:\n"
                                   << unindexed.join(QLatin1Char('\n')).toStdString();
}

// Every link of every page and every picture it shows leads to a file of the manual, and every
// page is a topic of the index, so the tree reaches it.
TEST_F(ManualTest, EveryLinkBetweenPagesLeadsToAPageAndEveryPageIsInTheIndex) {
  static const QRegularExpression reference(QStringLiteral(R"re((?:href|src)="([^"#]+)")re"));
  const QString root = ShippedManualFolder();
  const QStringList pages = ShippedPages();
  ASSERT_GT(pages.size(), 10) << root.toStdString();
  const QSet<QString> indexed = IndexPages();
  QStringList broken, unindexed;
  for (const QString& page : pages) {
    if (!indexed.contains(PageKey(page))) unindexed << page;
    QByteArray bytes;
    ASSERT_TRUE(core::ReadFileBytes(root + page, bytes)) << page.toStdString();
    const QString html = QString::fromUtf8(bytes);
    for (auto it = reference.globalMatch(html); it.hasNext();) {
      const QString target = it.next().captured(1);
      if (target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"))) continue;
      const QString file = QDir::cleanPath(QFileInfo(root + page).path() + QLatin1Char('/') + target);
      if (!file.startsWith(QDir::cleanPath(root)) || !QFileInfo(file).isFile()) broken << page + " -> " + target;
    }
  }
  EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(unindexed.isEmpty()) << unindexed.join(QLatin1Char('\n')).toStdString();
}

// The PDF manual holds the title of every topic of the index, and the rich-text manual and the
// information files read whole in the program's own rich-text reader, the manual with every title.
TEST_F(ManualTest, ThePdfAndRichTextManualsHoldEveryPageAndTheInformationFilesRead) {
  const std::vector<core::HelpTopic> topics = core::LoadHelpIndex(core::HelpFilePath(core::kHelpIndexFile));
  ASSERT_GT(topics.size(), 10u);

  QTextDocument manual;
  QByteArray rtf;
  ASSERT_TRUE(core::ReadFileBytes(core::GetHelpFolderFile(QStringLiteral("PelmarwMan.rtf")), rtf));
  ASSERT_TRUE(core::ReadRichText(rtf, manual));
  const QString manualText = Collapsed(manual.toPlainText());
  for (const core::HelpTopic& t : topics)
    EXPECT_TRUE(manualText.contains(Collapsed(t.title))) << "rich text: " << t.title.toStdString();
  for (const char* name : {"InfoBRAsst.rtf", "InfoDisinstallaSoftware.rtf", "InfoBRPortable.rtf"}) {
    QTextDocument info;
    ASSERT_TRUE(core::ReadFileBytes(core::GetHelpPFolderFile(QString::fromLatin1(name)), rtf)) << name;
    EXPECT_TRUE(core::ReadRichText(rtf, info)) << name;
    EXPECT_GT(info.toPlainText().size(), 500) << name;
  }

  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  const QString pdfText = Collapsed(testing_support::PdfPageTexts(setup::GetManualPdfFile()).join(u' '));
  ASSERT_FALSE(pdfText.isEmpty());
  for (const core::HelpTopic& t : topics)
    EXPECT_TRUE(pdfText.contains(Collapsed(t.title))) << "PDF: " << t.title.toStdString();
  const QString features = Collapsed(testing_support::PdfPageTexts(setup::GetFeaturesPdfFile()).join(u' '));
  EXPECT_TRUE(features.contains(QStringLiteral("Che cosa non fa")));
}

// "Manuale" opens the help window on the start page with the whole index, logging nothing; the
// two PDF commands of the "Help" menu open the shipped files, whose presence shows them.
TEST_F(ManualTest, TheManualCommandsFindTheStartPageTheIndexAndThePdfDocuments) {
  struct Recorder : core::HelpWindowDialog {
    QString page;
    size_t topics = 0;
    void open(const QString&, const std::vector<core::HelpTopic>& t, const QString& p) override {
      topics = t.size();
      page = p;
    }
  } recorder;
  core::InstallHelpWindowDialog(&recorder);
  core::ShowHelpManual();
  core::InstallHelpWindowDialog(nullptr);
  EXPECT_TRUE(recorder.page.endsWith(QStringLiteral("Manuale/introduzione.html"))) << recorder.page.toStdString();
  EXPECT_TRUE(QFileInfo(recorder.page).isFile());
  EXPECT_EQ(recorder.topics, size_t(IndexPages().size()));
  EXPECT_FALSE(QFileInfo::exists(core::InSysFolder(QStringLiteral("Arg_Help.dat"))));

  // The window shows the start page as the user reads it, accents and pictures included.
  core::TFormHelpHtml form(QStringLiteral("Help"), core::LoadHelpIndex(core::HelpFilePath(core::kHelpIndexFile)));
  form.ShowHelpFile(recorder.page);
  EXPECT_TRUE(form.WebBrowser1->toPlainText().contains(QStringLiteral("Brisoval è il programma gestionale")));
  EXPECT_EQ(form.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Introduzione a Brisoval"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormHelpHtml-Manuale")));
  EXPECT_EQ(testing_support::CutTexts(form), "");

  for (const QString& pdf : {setup::GetManualPdfFile(), setup::GetFeaturesPdfFile()}) {
    EXPECT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    EXPECT_EQ(core::ResolveCommandArgument(QStringLiteral("@HelpP:") + QFileInfo(pdf).fileName()), pdf);
  }
}

}  // namespace manual_test

namespace manual_test {

// A window's "Help" opens the help window on its page with that page's topic highlighted in the
// index (its folders opened), and the highlight follows the page as the user moves on.
TEST_F(ManualTest, TheIndexHighlightsThePageShown) {
  core::HelpWindowDialog* previous = core::InstalledHelpWindowDialog();
  core::InstallHelpWindowForm();
  struct Seen {
    QString first, clicked, back;
    bool folderOpen = false;
  } seen;
  testing_support::ModalScript script({[&seen](QWidget* w) {
    auto* form = qobject_cast<core::TFormHelpHtml*>(w);
    if (form == nullptr) return false;
    QTreeWidgetItem* current = form->TreeView1->currentItem();
    if (current == nullptr) {
      form->close();
      return true;
    }
    seen.first = current->text(0);
    seen.folderOpen = current->parent() != nullptr && current->parent()->isExpanded();
    // A click on another topic, then "Indietro".
    QTreeWidgetItem* start = form->TreeView1->topLevelItem(0);
    form->TreeView1->scrollToItem(start);
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, form->TreeView1->visualItemRect(start).center());
    seen.clicked = form->TreeView1->currentItem()->text(0);
    QTest::mouseClick(form->BitBtn_Ind, Qt::LeftButton);
    seen.back = form->TreeView1->currentItem()->text(0);
    form->close();
    return true;
  }});
  script.start();
  core::ShowHelpPage(QStringLiteral("utilita\\dati_sistema\\fatture_el_dts.html"));
  core::InstallHelpWindowDialog(previous);
  EXPECT_EQ(script.done(), 1u);
  EXPECT_EQ(seen.first, QStringLiteral("Dati di Sistema: Fatture Elettroniche"));
  EXPECT_TRUE(seen.folderOpen);
  EXPECT_EQ(seen.clicked, QStringLiteral("Introduzione a Brisoval"));
  EXPECT_EQ(seen.back, QStringLiteral("Dati di Sistema: Fatture Elettroniche"));
}

// The index shows only titles: no two topics share one ("Invio tramite pec" twice in a row left the
// user to guess which page each opens).
TEST_F(ManualTest, EveryTitleOfTheIndexNamesOnePage) {
  const std::vector<core::HelpTopic> topics = core::LoadHelpIndex(core::HelpFilePath(core::kHelpIndexFile));
  ASSERT_GT(topics.size(), 10u);
  QHash<QString, QString> pageOfTitle;
  QStringList shared;
  for (const core::HelpTopic& t : topics) {
    if (t.page.isEmpty()) continue;
    const auto found = pageOfTitle.constFind(t.title);
    if (found != pageOfTitle.constEnd() && PageKey(*found) != PageKey(t.page))
      shared << t.title + QStringLiteral(": ") + *found + QStringLiteral(", ") + t.page;
    pageOfTitle.insert(t.title, t.page);
  }
  EXPECT_TRUE(shared.isEmpty()) << shared.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualTest, APageFindsTheTopicWhoseLinkNamesIt) {
  core::LoadHelpIndex(core::HelpFilePath(core::kHelpIndexFile));
  const int topic = core::HelpTopicOfFile(core::HelpFilePath(QStringLiteral("vendite/test3_fatture.html")));
  ASSERT_GT(topic, 0);
  EXPECT_EQ(core::HelpLinkOf(topic).toLower(), QStringLiteral("vendite\\test3_fatture.html"));
  EXPECT_EQ(core::HelpTopicOfFile(QStringLiteral("/altrove/nessuna_pagina.html")), 0);
  // A link is a whole name: "fatture.html" is not the page "test3_fatture.html".
  core::SetHelpLink(topic, QStringLiteral("fatture.html"));
  EXPECT_EQ(core::HelpTopicOfFile(QStringLiteral("/m/Manuale/vendite/test3_fatture.html")), 0);
  EXPECT_EQ(core::HelpTopicOfFile(QStringLiteral("/m/Manuale/Fatture.html")), topic);
  // A page's name is not found inside another's ("fatture.html" is not "test3_fatture.html").
  const int invoices = core::HelpTopicOfFile(core::HelpFilePath(QStringLiteral("vendite.html")));
  ASSERT_GT(invoices, 0);
  EXPECT_EQ(core::HelpLinkOf(invoices).toLower(), QStringLiteral("vendite.html"));
}

}  // namespace manual_test
