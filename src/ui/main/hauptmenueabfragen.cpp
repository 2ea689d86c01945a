/*
 * Turns folders of query files into submenus. Lese reads a folder recursively into sorted nodes,
 * Fuelle makes actions from them and appends each file's path to a list, and Aufbauen does this
 * for each submenu whose folder exists. An action knows only its index into that list, so a menu
 * and its list must be rebuilt together.
 */
#include "ui/main/hauptmenueabfragen.h"

#include <QAction>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <functional>

namespace orvik {

const char* const THauptmenueAbfragen::AbiturOrdner = "Abitur - Vorbereitung";
const char* const THauptmenueAbfragen::Benutzerdefiniert = " (benutzerdefiniert)";

// Equal captions compare as false in both directions, as std::sort requires. The collator is
// created once, on the first comparison, and then reused.
bool THauptmenueAbfragen::Vorher(const Knoten& a, const Knoten& b)
{
    if (a.ordner != b.ordner)
        return a.ordner;
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator.compare(a.caption, b.caption) < 0;
}

QList<THauptmenueAbfragen::Knoten> THauptmenueAbfragen::Lese(const QString& ordner, Art art,
                                                             const QString& ausgeschlossen,
                                                             const QString& standardOrdner,
                                                             const QString& benutzerOrdner)
{
    QList<Knoten> out;
    // Leaving out "." and ".." keeps the recursion from running in circles. Entries with the
    // hidden or system attribute are read as well.
    const QFileInfoList eintraege =
        QDir(ordner).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : eintraege) {
        if (f.isDir()) {
            // The comparison is exact, including case. Callers with nothing to exclude pass ".", a
            // name the listing above never returns.
            if (f.fileName() == ausgeschlossen)
                continue;
            Knoten k;
            k.caption = f.fileName();
            k.ordner = true;
            k.kinder = Lese(f.filePath(), art, ausgeschlossen, standardOrdner, benutzerOrdner);
            // A folder without query files is kept and becomes an empty submenu.
            out << k;
            continue;
        }
        if (f.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0 || !f.fileName().endsWith(
                QLatin1String(".xml"), Qt::CaseInsensitive))
            continue;
        Knoten k;
        // The check above guarantees the four characters of ".xml" at the end, so "Noten.XML"
        // becomes "Noten".
        k.caption = f.fileName().chopped(4);
        k.pfad = f.filePath();
        // With standard folder /s and user folder /u, /s/A/x.xml is looked for as /u/A/x.xml. An
        // empty standard folder must be ruled out first, since replacing an empty string would
        // insert the user folder between all characters.
        if (art == Art::Abitur && !standardOrdner.isEmpty()) {
            QString kopie = k.pfad;
            kopie.replace(standardOrdner, benutzerOrdner, Qt::CaseInsensitive);
            // An unchanged path means that there is no separate copy, so the standard file is not
            // marked as user-defined.
            if (kopie != k.pfad && QFileInfo(kopie).isFile()) {
                k.pfad = kopie;
                k.caption += QString::fromUtf8(Benutzerdefiniert);
            }
        }
        out << k;
    }
    std::sort(out.begin(), out.end(), Vorher);
    return out;
}

// Walks the nodes depth-first with one shared list, so the numbering runs on across submenus: a
// folder with two files followed by a single file gives 0, 1 and 2.
void THauptmenueAbfragen::Fuelle(QMenu* menu, const QList<Knoten>& knoten, QStringList& pfade, bool aktiv,
                                 const QObject* empfaenger, const std::function<void(int)>& oeffnen)
{
    for (const Knoten& k : knoten) {
        if (k.ordner) {
            QMenu* sub = menu->addMenu(k.caption);
            Fuelle(sub, k.kinder, pfade, aktiv, empfaenger, oeffnen);
            continue;
        }
        const int index = int(pfade.size());
        pfade << k.pfad;
        QAction* a = menu->addAction(k.caption);
        a->setData(index);
        a->setEnabled(aktiv);
        // The index and the callback are captured by value because the action outlives this call.
        // The connection ends when empfaenger is destroyed.
        QObject::connect(a, &QAction::triggered, empfaenger, [oeffnen, index] {
            if (oeffnen)
                oeffnen(index);
        });
    }
}

// All four menus must be set, and so must the list of each folder that exists. If a folder is
// missing, its submenu is hidden but keeps its old entries along with their list.
void THauptmenueAbfragen::Aufbauen(const Menues& m, const Listen& l, const QString& benutzerOrdner,
                                   const QString& standardOrdner, bool aktiv,
                                   const std::function<void(Art, int)>& oeffnen)
{
    auto leeren = [](QMenu* menu) {
        // actions() returns a copy, so removing entries does not disturb the loop. Deletion waits
        // for the event loop, in case an action or submenu is still in use.
        for (QAction* a : menu->actions()) {
            menu->removeAction(a);
            if (a->menu())
                a->menu()->deleteLater();
            a->deleteLater();
        }
    };
    // Binds the kind of query, so that oeffnen can tell which list an index belongs to.
    auto oeffner = [oeffnen](Art art) { return std::function<void(int)>([oeffnen, art](int i) { oeffnen(art, i); }); };

    m.benutzer->menuAction()->setVisible(false);
    if (!benutzerOrdner.isEmpty() && QFileInfo(benutzerOrdner).isDir()) {
        m.benutzer->menuAction()->setVisible(true);
        leeren(m.benutzer);
        l.userReports->clear();
        Fuelle(m.benutzer, Lese(benutzerOrdner, Art::Benutzer, QStringLiteral(".")), *l.userReports, aktiv, m.benutzer,
               oeffner(Art::Benutzer));
    }

    m.abitur->menuAction()->setVisible(false);
    m.abiturKopie->menuAction()->setVisible(false);
    const QString abiOrdner = QDir(standardOrdner).filePath(QString::fromUtf8(AbiturOrdner));
    // Without the check for an empty standard folder, abiOrdner would be a relative path and could
    // match a folder in the working directory.
    if (!standardOrdner.isEmpty() && QFileInfo(abiOrdner).isDir()) {
        m.abitur->menuAction()->setVisible(true);
        m.abiturKopie->menuAction()->setVisible(true);
        // Both menus fill the same list, so it is cleared once, before the loop. With three files
        // the first menu gets 0 to 2 and the copy 3 to 5; clearing it per menu would leave the
        // first menu's indices wrong.
        l.abiReports->clear();
        for (QMenu* menu : {m.abitur, m.abiturKopie}) {
            leeren(menu);
            Fuelle(menu, Lese(abiOrdner, Art::Abitur, QStringLiteral("."), standardOrdner, benutzerOrdner),
                   *l.abiReports, aktiv, menu, oeffner(Art::Abitur));
        }
    }

    m.standard->menuAction()->setVisible(false);
    if (!standardOrdner.isEmpty() && QFileInfo(standardOrdner).isDir()) {
        m.standard->menuAction()->setVisible(true);
        leeren(m.standard);
        l.standardReports->clear();
        // The Abitur folder lies inside the standard folder and is left out here because it has
        // submenus of its own.
        Fuelle(m.standard, Lese(standardOrdner, Art::Standard, QString::fromUtf8(AbiturOrdner)), *l.standardReports,
               aktiv, m.standard, oeffner(Art::Standard));
    }
}

} // namespace orvik
