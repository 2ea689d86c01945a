/*
 * Checks the table the main menu is built from, then the menu bar and the rights list that come
 * out of it. The first test reads the static rows alone and needs no window; the other two put a
 * THauptmenue on a fresh menu bar and look its entries up by name. Counts, captions and shortcuts
 * are written out as literals, so adding, removing or renaming an entry means changing the
 * expectations here as well.
 */
#include "data/dmrecht.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/hauptmenuetabelle.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A row is top level when its parent is an empty C string, which *e.parent == 0 tests by the first
// character. The parent pointer itself must not be null.
int count(TMenueArt art, bool topLevel)
{
    int n = 0;
    for (const THauptmenueEintrag& e : THauptmenueTabelle::Eintraege())
        if (e.Art() == art && (*e.parent == 0) == topLevel)
            ++n;
    return n;
}

TEST(MainMenuTable, TenMenusTheirEntriesAndTwoActionLists)
{
    const auto& rows = THauptmenueTabelle::Eintraege();
    EXPECT_EQ(count(TMenueArt::Menue, true), 10);
    // 10 menus and 265 rows below them make 275 rows in all.
    const int below = int(rows.size()) - 10;
    EXPECT_EQ(below, 265);
    EXPECT_EQ(count(TMenueArt::Trenner, false), 46);
    EXPECT_EQ(THauptmenueTabelle::Aktionen().size(), 30u);
    // qstrcmp gives 0 on a match, so each matching list name adds true, that is 1.
    int standard = 0;
    for (const THauptmenueAktion& a : THauptmenueTabelle::Aktionen())
        standard += qstrcmp(a.liste, "actionListDefault") == 0;
    EXPECT_EQ(standard, 5);

    // names are unique; every parent is a menu listed before its entries;
    // every bound action exists
    QSet<QString> names, menus;
    // The parent check comes before the row joins menus. A row that names itself or a later menu
    // as its parent therefore fails.
    for (const THauptmenueEintrag& e : rows) {
        EXPECT_FALSE(names.contains(e.Name())) << e.name;
        names.insert(e.Name());
        if (*e.parent) {
            EXPECT_TRUE(menus.contains(e.Parent())) << e.name;
        }
        if (e.Art() == TMenueArt::Menue)
            menus.insert(e.Name());
        // An empty aktion means that the entry is bound to no action, so there is nothing to look
        // up.
        if (*e.aktion) {
            EXPECT_NE(THauptmenueTabelle::Aktion(QString::fromLatin1(e.aktion)), nullptr) << e.name;
        }
    }
    const char* const topLevel[] = {"&Datei", "Bearbeiten", "Personen", "&Überprüfen", "Abitur",
                                    "Be&richte", "Ansicht", "S&tatistik", "Extras", "&?"};
    // i moves on at top-level rows alone, so the captions are compared in table order and the
    // array needs one caption for each such row.
    int i = 0;
    for (const THauptmenueEintrag& e : rows)
        if (!*e.parent) {
            // The literals contain umlauts and are decoded as UTF-8; read as Latin-1, the Ü would
            // turn into two characters.
            EXPECT_EQ(THauptmenueTabelle::Caption(e), QString::fromUtf8(topLevel[i++]));
        }
}

TEST(MainMenuTable, BuiltBarShowsCaptionsShortcutsAndHiddenEntries)
{
    // Declared first, the window is destroyed last and so outlives the menu object working on its
    // bar.
    QWidget window;
    auto* bar = new QMenuBar(&window);
    THauptmenue menu(bar, &window);
    // name is what is looked up, the rest is expected. An empty shortcut stands for none, because
    // a QKeySequence made from an empty string is empty.
    struct Case {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool visible;
    };
    const Case cases[] = {
        {"NeuerJahrgItem", "&Neuen Jahrgang erstellen", "", true},
        {"KolViSDatenabgleich1", "KolViS Schülerdatenabgleich", "", true},
        {"PPEditorItemP4", "&Editor öffnen", "", true},
        {"Editorffnen1", "&Editor öffnen", "", true},
        {"PGRSetzenItem", "autom. Setzen der &PGR", "", true},
        {"Farbeinstellungen1", "Farbeinstellungen", "", true},
        {"KurskarteiItem", "Kurs-Kartei", "Ctrl+K", true},
        {"AlleDatenaktualisieren1", "Alle Daten aktualisieren", "F5", true},
        {"HilfeInhaltItem", "&Inhalt", "F1", true},
        {"AblageItem", "Jahrgangswechsel... (Ablage)", "", false},
        {"SchuelerKurswahlenItem", "Kurswahlen", "", false},
        {"AktuellenFensterNamenAnzeigen", "Aktuellen Fenster-, Reiternamen anzeigen", "", false},
        {"WiederherstellengesicherterPlanungsdaten", "Wiederherstellen gesicherter Planungsdaten (ZIP)...", "", false},
        // the file type the backup writes
        {"miSaveData", "Datensicherung des akt. Jahrgangs (ZIP-Archiv *.sv9m)...", "", true},
        {"miRestoreData", "Wiederherstellen gesicherter Daten (ZIP-Archiv *.sv9m)...", "", true},
        {"N3", "", "", false},
        {"N6", "", "", true},
    };
    for (const Case& c : cases) {
        QAction* a = menu.Item(QString::fromLatin1(c.name));
        ASSERT_NE(a, nullptr) << c.name;
        // A separator has no caption to compare, but it still goes through the shortcut and
        // visibility checks below.
        if (a->isSeparator())
            EXPECT_TRUE(a->isSeparator());
        else
            EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
    }
    // a hidden entry's key sits on a window action that stands in for it
    const QString stellvertreter[] = {QStringLiteral("AblageItem_Kurzwahl"), QStringLiteral("LogOff1_Kurzwahl"),
                                      QStringLiteral("FensterMechanismusDockingItem_Kurzwahl")};
    for (const QString& n : stellvertreter) {
        QAction* k = window.findChild<QAction*>(n);
        ASSERT_NE(k, nullptr) << n.toStdString();
        // Being a child of the window is not enough: Qt fires an action's shortcut only once the
        // action has been added to a widget.
        EXPECT_TRUE(window.actions().contains(k));
    }
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("AblageItem_Kurzwahl"))->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(bar->actions().size(), 10);
    EXPECT_EQ(menu.Menu(QStringLiteral("Datensicherung1"))->actions().size(), 8);
}

TEST(MainMenuTable, EveryEntryWithACaptionIsRegisteredWithItsMenu)
{
    QWidget window;
    THauptmenue menu(new QMenuBar(&window), &window);
    const QList<TRechtItemEintrag> rows = menu.RechteEintraege(QStringLiteral("KopfForm"));
    // 275 table rows less the 46 separators leave 229.
    EXPECT_EQ(rows.size(), 229);
    // An element that is not found comes back as a default row with an empty element, and the
    // separator check at the end relies on that.
    auto row = [&](const char* element) {
        for (const TRechtItemEintrag& r : rows)
            if (r.element == QLatin1String(element))
                return r;
        return TRechtItemEintrag{};
    };
    // A menu without a parent in the table gets the form name passed to RechteEintraege as its
    // parent.
    EXPECT_EQ(row("DateiItem").parent, QStringLiteral("KopfForm"));
    EXPECT_EQ(row("miRestoreData").parent, QStringLiteral("Datensicherung1"));
    EXPECT_EQ(row("PGRErstellenItem2").caption, QStringLiteral("Prüfungsgruppen &erstellen"));
    EXPECT_FALSE(row("AblageItem").visible);
    EXPECT_TRUE(row("N6").element.isEmpty()); // separators are not registered
}

} // namespace
