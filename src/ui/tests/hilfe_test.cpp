/*
 * Checks how the help finds its pages, from a dialog name, an old help file name or a window, and
 * that the pages link to one another correctly. Each test gets its own HilfeRecorder, which points
 * THilfe at the page directory and collects the bare file names of the pages opened. The mapping
 * tests also look for the file on disk, because a recorded name does not prove that the page
 * exists.
 */
#include "hilfe_fixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

class HilfeTest : public ::testing::Test {
protected:
    orvik::testing::HilfeRecorder rec;
    // Refers into rec and must therefore be declared after it, as members are initialised in the
    // order of declaration.
    QStringList& seiten = rec.seiten;
};

TEST_F(HilfeTest, NamesOpenTheirPagesAndUnknownOnesTheContents)
{
    const struct {
        const char* name;
        const char* seite;
    } faelle[] = {{"AbiZeugnDlg", "AbiZeugnDlg.html"},
                  {"ZeugnBemerkDlg", "ZeugnBemerkDlg.html"},
                  {"StudienbuchAbgangszeugnisDrucken", "StudienbuchAbgangszeugnisDrucken.html"},
                  {"Unbekannt", "index.html"},
                  {"", "index.html"},
                  {"../index", "index.html"}};
    for (const auto& f : faelle) {
        // The recorder appends, so clearing it lets the comparison also prove that one call opens
        // exactly one page.
        seiten.clear();
        THilfe::Zeigen(QString::fromLatin1(f.name));
        EXPECT_EQ(seiten, QStringList{QString::fromLatin1(f.seite)}) << f.name;
        EXPECT_TRUE(QFileInfo::exists(THilfe::Seite(QString::fromLatin1(f.name)))) << f.name;
    }
}

TEST_F(HilfeTest, TheHelpFilesOfTheEntriesHavePages)
{
    const struct {
        const char* datei;
        const char* name;
    } faelle[] = {{"Sevr_11.chm", "Einfuehrungsphase"}, {"Kurse.chm", "Kursplanung"},
                  {"abi-hilfe.chm", "index"},           {"Sevrano.chm", "index"}};
    // NameZuDatei returns a name without an ending: "Sevr_11.chm" becomes "Einfuehrungsphase", and
    // the page looked for is "Einfuehrungsphase.html".
    for (const auto& f : faelle) {
        const QString name = THilfe::NameZuDatei(QString::fromLatin1(f.datei));
        EXPECT_EQ(name, QString::fromLatin1(f.name)) << f.datei;
        EXPECT_TRUE(QFileInfo::exists(QDir(THilfe::Verzeichnis()).filePath(name + QStringLiteral(".html")))) << f.datei;
    }
}

TEST_F(HilfeTest, EveryLinkOfThePagesLeadsToAPage)
{
    const QDir dir(THilfe::Verzeichnis());
    const QStringList pages = dir.entryList({QStringLiteral("*.html")});
    ASSERT_GT(pages.size(), 1);
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    for (const QString& p : pages) {
        QFile f(dir.filePath(p));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"de\">"))) << p.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // The whole href value is taken as a file name relative to the page directory, so a
            // link with a "#" part or a web address would fail here.
            EXPECT_TRUE(dir.exists(target)) << p.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST_F(HilfeTest, AWindowOpensThePageOfItsHelpName)
{
    QDialog dlg;
    // The name carries a suffix, yet the page expected is AbiZeugnDlg.html without "_1".
    dlg.setObjectName(QStringLiteral("AbiZeugnDlg_1"));
    auto* tabs = new QTabWidget(&dlg);
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Seite"));
    auto* feld = new QLineEdit(seite);
    tabs->addTab(seite, QStringLiteral("Seite"));
    THilfe::FensterHilfe(&dlg);
    // a tab without a page of its own: the contents
    THilfe::FensterHilfe(&dlg, feld);
    EXPECT_EQ(seiten, (QStringList{QStringLiteral("AbiZeugnDlg.html"), QStringLiteral("index.html")}));
}

} // namespace
