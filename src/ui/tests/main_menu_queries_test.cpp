/*
 * Tests how the query submenus are built from folders on disk. A temporary tree of files is
 * created, Aufbauen fills four menus and three path lists from it, and the captions are compared
 * as one string per menu. A triggered entry reports its kind and an index into the path list of
 * that kind, so menus and lists belong together and are rebuilt by the same call.
 */
#include "ui/main/hauptmenueabfragen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

void datei(const QString& path)
{
    // QFile does not create missing folders, so the path has to exist before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<query/>");
}

// Captions of a menu, submenus as "name[...]".
QString inhalt(const QMenu* m)
{
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->menu() ? a->text() + u'[' + inhalt(a->menu()) + u']' : a->text());
    return out.join(u',');
}

TEST(MainMenuQueries, FoldersFirstCopiesOfTheUserAndNoAbiturFolderInTheStandardQueries)
{
    QTemporaryDir tmp;
    const QString std = tmp.filePath(QStringLiteral("standard"));
    const QString user = tmp.filePath(QStringLiteral("benutzer"));
    for (const char* f : {"b.xml", "A.XML", "Übersicht.xml", "notiz.txt", "zeta/x.xml", "Alpha/y.xml",
                          "Abitur - Vorbereitung/p.xml", "Abitur - Vorbereitung/r.xml", "Abitur - Vorbereitung/Teil/s.xml",
                          "zeta/Abitur - Vorbereitung/q.xml"})
        datei(std + u'/' + QString::fromUtf8(f));
    datei(user + QStringLiteral("/Abitur - Vorbereitung/p.xml"));
    datei(user + QStringLiteral("/eigene.xml"));

    QMenu benutzer, abitur, kopie, standard;
    QStringList userReports, abiReports, standardReports;
    QList<QPair<int, int>> geoeffnet;
    auto aufbauen = [&](const QString& userDir, bool aktiv) {
        THauptmenueAbfragen::Aufbauen({&benutzer, &abitur, &kopie, &standard},
                                      {&userReports, &abiReports, &standardReports}, userDir, std, aktiv,
                                      [&](THauptmenueAbfragen::Art art, int i) { geoeffnet.append({int(art), i}); });
    };
    aufbauen(user, false);
    // Folders come before files, and both are sorted without regard to case. The text file is left
    // out, as is the exam folder nested in zeta.
    EXPECT_EQ(inhalt(&standard), QStringLiteral("Alpha[y],zeta[x],A,b,Übersicht"));
    // p exists in both trees: the user's copy wins and is marked, while r comes from the standard
    // tree.
    EXPECT_EQ(inhalt(&abitur), QStringLiteral("Teil[s],p (benutzerdefiniert),r"));
    EXPECT_EQ(inhalt(&kopie), inhalt(&abitur));
    EXPECT_EQ(inhalt(&benutzer), QStringLiteral("Abitur - Vorbereitung[p],eigene"));
    // Three files in two submenus give 6 paths. The first submenu takes indexes 0 to 2 in menu
    // order: s, p, r.
    EXPECT_EQ(abiReports.size(), 6); // every file once per submenu
    EXPECT_EQ(abiReports.at(1), user + QStringLiteral("/Abitur - Vorbereitung/p.xml"));
    EXPECT_EQ(abiReports.at(2), std + QStringLiteral("/Abitur - Vorbereitung/r.xml"));
    for (const QString& p : standardReports)
        EXPECT_FALSE(p.contains(QStringLiteral("Abitur - Vorbereitung"))) << p.toStdString();
    // generated entries stay disabled without a query editor
    EXPECT_FALSE(standard.actions().last()->isEnabled());

    // rebuilt each time: a missing folder hides its submenu; entries open their file
    aufbauen(tmp.filePath(QStringLiteral("fehlt")), true);
    EXPECT_FALSE(benutzer.menuAction()->isVisible());
    EXPECT_TRUE(standard.menuAction()->isVisible());
    EXPECT_EQ(inhalt(&standard), QStringLiteral("Alpha[y],zeta[x],A,b,Übersicht"));
    // Counting from 0: Alpha, zeta, A, b.
    QAction* b = standard.actions().at(3);
    ASSERT_TRUE(b->isEnabled());
    b->trigger();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(standardReports.at(geoeffnet.first().second), std + QStringLiteral("/b.xml"));
    // With the standard exam folder gone both exam submenus disappear, although the user's folder
    // still holds p.xml.
    QDir(std + QStringLiteral("/Abitur - Vorbereitung")).removeRecursively();
    aufbauen(user, true);
    EXPECT_FALSE(abitur.menuAction()->isVisible());
    EXPECT_FALSE(kopie.menuAction()->isVisible());
}

} // namespace
