/*
 * Checks the rules behind the menu without building one. An entry is looked up by name in
 * THauptmenueTabelle and handed with a TMenueLage to THauptmenueRegeln::Zustand, which returns
 * whether it is enabled, visible and ticked, and its caption. No window or opener is involved, so
 * a failure here points to the table or the rules. The first two tests are tables of cases; the
 * third changes one state step by step and keeps earlier settings.
 */
#include "domain/abitypes.h"
#include "ui/main/hauptmenueregeln.h"
#include "ui/main/hauptmenuetabelle.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

TMenueZustand zustand(const char* name, const TMenueLage& lage)
{
    const THauptmenueEintrag* e = THauptmenueTabelle::Eintrag(QString::fromLatin1(name));
    // Not an ASSERT, because that cannot be used in a function that returns a value. An unknown
    // name is reported and the default state returned, so the remaining cases still run.
    EXPECT_NE(e, nullptr) << name;
    return e ? THauptmenueRegeln::Zustand(*e, lage) : TMenueZustand{};
}

// Leaves everything but these three fields at its default, so a rule that needs more, such as a
// half-year, has to be given it by the test.
TMenueLage offen(int z, bool k = false)
{
    TMenueLage l;
    l.jahrgangOffen = true;
    l.zeitpunkt = z;
    l.kursplaner = k;
    return l;
}

// The time points at which an entry is enabled with a year group open.
TEST(MainMenuRules, TimePointRulesForEveryTimePoint)
{
    struct Case {
        const char* name;
        QSet<int> zeitpunkte;
    };
    // Both ends are included: bis(18, 20) gives 18, 19 and 20.
    auto bis = [](int a, int b) {
        QSet<int> s;
        for (int i = a; i <= b; ++i)
            s.insert(i);
        return s;
    };
    // Each row lists all time points at which its entry is enabled; at the others it must be
    // disabled. EingliedernItem, for example, has to be off at 9, on from 10 to 15 and off again
    // at 16.
    const Case cases[] = {
        {"EingliedernItem", bis(10, 15)},
        {"SemesterzeugnisItem", bis(11, 15)},
        {"QPhaseAbgangszeugnisItem", bis(11, 15)},
        {"QPhaseStudienbuchItem", bis(11, 15)},
        {"ZeugnisDatumItem", bis(18, 21)},
        {"ZeugnisKonfItem", {4}},
        {"VersetzungsKonferenzItem", {9}},
        {"EPhaseZeugnisItem", bis(4, 10)},
        {"EPhaseAbgangszeugnisItem", bis(4, 10)},
        {"EPhaseStudienbuchsItem", bis(4, 10)},
        {"LeistgEPhUebersItem", bis(0, 10)},
        {"SchuelerListeKursweiseItem", bis(6, 21)},
        {"LeistungsUebersItem", bis(6, 21)},
        {"ListePruefungsGruppenweiseItem", bis(6, 21)},
        {"SchuelerUmwahlenItem", bis(11, 21)},
        {"AbgangszeugnisItem", bis(11, 21)},
        {"Niederschrift1PKKonferenzItem", {16}},
        {"PFachUebersichtItem2", {16}},
        {"ZeugnisVorentwurfItem", bis(16, 21)},
        {"PKKonferenz2Item", {18, 19}},
        {"Niederschrift2PKKonferenzItem2", {18, 19}},
        {"SchuelerMitteilungItem", {19}},
        {"WeitereMdlsItem", bis(19, 21)},
        {"MindestpunkteItem", {20}},
        {"PKKonferenz3Item", bis(20, 21)},
        {"Niederschrift3PKKonferenzItem", {21}},
        {"AbiturzeugnisseItem", {21}},
        {"P5PlanItem", {15, 16}},
        {"P5PlanItem2", {15, 16}},
        {"ZusatzpruefungenItem", bis(18, 20)},
        {"ZusatzErgebnisseItem", {20}},
        {"bestandenItem", {21}},
        {"NichtBestandenItem", {21}},
        {"UebersichtDurchschnittsnotenItem", {21}},
        {"NeuerJahrgItem", bis(0, 21)},
    };
    for (const Case& c : cases) {
        // Runs over every time point that exists. If the count grows beyond 22, the NeuerJahrgItem
        // row, which ends at 21, has to grow with it.
        for (int z = 0; z < ZeitPunkteCount; ++z)
            EXPECT_EQ(zustand(c.name, offen(z)).enabled, c.zeitpunkte.contains(z)) << c.name << " at " << z;
        // time points belong to an open year group
        TMenueLage zu;
        // Takes a time point at which the entry would be enabled, so the closed year group is the
        // only reason left for it to be off. Which one is picked does not matter.
        zu.zeitpunkt = *c.zeitpunkte.begin();
        // The one row whose entry works without a year group, since it creates one.
        if (qstrcmp(c.name, "NeuerJahrgItem") != 0) {
            EXPECT_FALSE(zustand(c.name, zu).enabled) << c.name;
        }
    }
}

TEST(MainMenuRules, HalfYearYearGroupAndPlannerRules)
{
    struct Case {
        const char* name;
        bool o, k;
        int semester;
        bool enabled;
    };
    // Rows for the same entry differ in as little as possible, so that a failure names the
    // condition. LeistenItem needs year group and planner together, RefreshKWItem follows the
    // planner alone, and SchuelerListeEPhItem stays off without a year group even in a half-year
    // that suits it.
    const Case cases[] = {
        {"KlassenListeItem", true, false, as111, true},   {"KlassenListeItem", true, false, as112, true},
        {"KlassenListeItem", true, false, as121, false},  {"SchuelerListeEPhItem", true, false, asVorbereitung, false},
        {"SchuelerListeEPhItem", false, false, as111, false},
        {"SchuelerDatenItem", false, false, 0, false},    {"SchuelerDatenItem", true, false, 0, true},
        {"UeberpruefungItem", false, true, 0, false},     {"ListenItem", false, false, 0, false},
        {"StatistikItem", false, false, 0, false},        {"ReligionenItem", false, false, 0, false},
        {"FaecherItem", false, false, 0, false},          {"KlassenItem", false, false, 0, false},
        {"JahrgEinstellungenItem", false, false, 0, false}, {"JahrgEinstellungenItem", true, false, 0, true},
        {"miSaveData", false, false, 0, false},           {"miJahrgangSchliessen", false, false, 0, false},
        {"WiederherstellengesicherterRckgngerdatenZIP1", false, false, 0, false},
        {"miRestoreData", false, false, 0, true},         {"NeuerJahrgItem", false, false, 0, true},
        {"AndererJahrgangItem", false, false, 0, true},   {"BeispielJahrgangffnen1", false, false, 0, true},
        {"DateiItem", false, false, 0, true},             {"BearbeitenItem", false, false, 0, true},
        {"LeistenItem", true, false, 0, false},           {"LeistenItem", true, true, 0, true},
        {"LeistenItem", false, true, 0, false},           {"SchuelerKurswahlenItem", true, true, 0, true},
        {"SchuelerKurswahlenItem", true, false, 0, false}, {"SchuelerWahlUebersItem", true, false, 0, false},
        {"KurseItem", true, false, 0, false},             {"KursUebersItem", true, true, 0, true},
        {"LehrerSperrenItem", true, true, 0, true},       {"RefreshKWItem", false, true, 0, true},
        {"RefreshKWItem", true, false, 0, false},         {"BelegMatrixItem", false, true, 0, true},
        {"KursplanerItem", false, false, 0, false},       {"KWToggle", true, false, 0, true},
        {"PGRErstellenItem", false, false, 0, false},     {"PruefungsraeumeItem2", true, false, 0, true},
        {"KolViSDatenabgleich1", true, false, 0, false},  {"Unterkurserot1", true, false, 0, false},
    };
    for (const Case& c : cases) {
        TMenueLage l;
        l.jahrgangOffen = c.o;
        l.kursplaner = c.k;
        l.semester = c.semester;
        // The message names both flags because several rows share an entry name.
        EXPECT_EQ(zustand(c.name, l).enabled, c.enabled) << c.name << " O=" << c.o << " K=" << c.k;
    }
}

TEST(MainMenuRules, VisibilityTicksAndTheMakerWideInstallation)
{
    TMenueLage l = offen(zpJahrgAng);
    struct Schulart {
        int art;
        bool vorkurs;
    };
    // Two school types without the preliminary course and two with it; only visibility is
    // compared.
    for (const Schulart& s : {Schulart{saGymnasium, false}, Schulart{saIGS, false}, Schulart{saAbendGymnasium, true},
                              Schulart{saKolleg, true}}) {
        l.schulart = s.art;
        EXPECT_EQ(zustand("VorkursZeugnis1", l).visible, s.vorkurs) << s.art;
    }
    // Each flag is tried off and then on. The state is not reset between passes, so after the loop
    // the flags hold their values from the second pass.
    for (bool on : {false, true}) {
        l.abiturMenue = on;
        EXPECT_EQ(zustand("AbiturMenuItem", l).visible, on);
        EXPECT_EQ(zustand("AbiturMenuItem", l).enabled, on);
        l.verhalten11 = on;
        EXPECT_EQ(zustand("ArbeitsVerhaltenItem", l).visible, on);
        EXPECT_EQ(zustand("SozialVerhaltenItem", l).visible, on);
        l.kursplaner = on;
        EXPECT_EQ(zustand("KWToggle", l).checked, on);
        l.direkteUeberp = on;
        EXPECT_EQ(zustand("DirekteUeberpItem", l).checked, on);
        l.docking = on;
        EXPECT_EQ(zustand("FensterMechanismusDockingItem", l).checked, on);
        // The docking entry keeps its tick up to date but is hidden in both passes.
        EXPECT_FALSE(zustand("FensterMechanismusDockingItem", l).visible);
        // the card's actions: enabled while it exists, ticked as its check boxes
        l.karteiOffen = on;
        l.unterkurseRot = on;
        // Set against the other two, so that swapped ticks are noticed: in the second pass this
        // one is off while its neighbours are on.
        l.blockverteilungGelb = !on;
        l.personenEinfaerben = on;
        EXPECT_EQ(zustand("Unterkurserot1", l).enabled, on);
        EXPECT_EQ(zustand("Unterkurserot1", l).checked, on);
        EXPECT_EQ(zustand("Blockverteilunggelb1", l).checked, !on);
        EXPECT_EQ(zustand("Personenbersichteinfrben1", l).checked, on);
    }
    // Checked before the installation flag is set, to show that the flag and nothing earlier
    // switches the entry off.
    EXPECT_TRUE(zustand("MySQLEinstellungenItem", l).enabled);
    EXPECT_EQ(zustand("mnAssistent", l).caption, QStringLiteral("MySQL-Assistent starten..."));
    l.globaleInstallation = true;
    const TMenueZustand mysql = zustand("MySQLEinstellungenItem", l);
    EXPECT_FALSE(mysql.enabled);
    // The reason is added to the caption itself, so the user can see why the entry is greyed out.
    EXPECT_EQ(mysql.caption, QStringLiteral("MySQL-Einstellungen (Deaktiviert: Globale Zeq Installation)"));
    const TMenueZustand assistent = zustand("mnAssistent", l);
    EXPECT_FALSE(assistent.enabled);
    EXPECT_EQ(assistent.caption, QStringLiteral("MySQL-Assistent starten... (Deaktiviert: Globale Zeq Installation)"));
    EXPECT_EQ(zustand("btnPeltoWebsite", l).caption, QStringLiteral("pelto"));
    l.peltoHost = QStringLiteral("pelto.example.org");
    // The host name, once set, replaces the built-in caption.
    EXPECT_EQ(zustand("btnPeltoWebsite", l).caption, QStringLiteral("pelto.example.org"));
    // An open editor outweighs the year group and planner flags that are still set in this state.
    l.ppEditorOffen = true;
    EXPECT_FALSE(THauptmenueRegeln::MenueleisteAktiv(l));
}

} // namespace
