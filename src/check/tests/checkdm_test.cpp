#include "checkdm_fixture.h"

#include "platform/log/logger.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orvik;
using namespace orvik::testing;

namespace {

const CheckStaendeSet alleStaende{csPositiv, csNegativ, csUnbekannt};

// ---- the example year group

TEST_F(CheckDMTest, ExampleYearGroupEveryPupilCheckedWithHandFixedOutcomes)
{
    // a handful of pupils made to fail in ways the composers decide alone
    sql("UPDATE schueler SET Schwerpunkt = NULL WHERE SchuelerNr = '12001'");
    sql("UPDATE schueler SET VOGO = 'VOGO1999' WHERE SchuelerNr = '12002'");
    sql("UPDATE sld SET Kurs = NULL WHERE SchuelerNr = '12004' AND Fach = 'MA' AND Elfer = 0");
    sql("UPDATE sld SET Funktion = 2 WHERE SchuelerNr = '12007' AND Fach = 'SF' AND Elfer = 0");
    // sport as the written basic-level exam instead of mathematics
    sql("UPDATE pkurse SET Fach = 'SP' WHERE SchuelerNr = '12005' AND Kennung = 9");
    sql("UPDATE sld SET Typ = 5 WHERE SchuelerNr = '12005' AND Fach = 'SP' AND Elfer = 0");
    const QString sfKurs = wert("SELECT Kurs FROM sld WHERE SchuelerNr = '12007' AND Fach = 'SF' AND Elfer = 0").toString();
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(alleStaende, false);

    EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler WHERE Ueberprueft IS NULL").toInt(), 0);
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("<Übersicht>"), QStringLiteral("Es wurden Schüler negativ überprüft")}));
    struct Fall {
        const char* nr;
        int code;
        QString text;
    };
    const Fall faelle[] = {
        {"12001", fcFalscheDaten, QStringLiteral("Der Schwerpunkt des Schülers wurde nicht angegeben.")},
        {"12002", fcSonstiges, QStringLiteral("Die für den Schüler geltende VOGO ist unbekannt.")},
        {"12004", fcFalscheDaten, QStringLiteral("Es wurde kein Kurs für die MA-Wahl eingetragen.")},
        {"12007", fcFalscheDaten,
         QStringLiteral("Der Kurs ") + sfKurs + QStringLiteral(" ist nicht bewertbar. Es ist jedoch eine Note eingetragen.")},
        // sport may not be the fourth exam subject under the 2016 rules; the
        // rule engine's message ends with a full stop, so two are stored
        {"12005", fcKeineZulassung, QStringLiteral("Sport kann nicht als P4 belegt werden..")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nr);
        EXPECT_EQ(schueler(f.nr, "Ueberprueft").toInt(), 0);
        EXPECT_EQ(schueler(f.nr, "Fehlercode").toInt(), f.code);
        EXPECT_EQ(schueler(f.nr, "Fehlertext").toString(), f.text);
        // the stored result of the number of counted courses: same code, text without the added full stop
        EXPECT_EQ(wert("SELECT Fehlercode FROM schueler_punkte WHERE SchuelerNr = ? AND KurseEingebracht = 36", {f.nr}).toInt(),
                  f.code);
        QString ohnePunkt = f.text;
        ohnePunkt.chop(1);
        EXPECT_EQ(wert("SELECT Fehlertext FROM schueler_punkte WHERE SchuelerNr = ? AND KurseEingebracht = 36", {f.nr}).toString(),
                  ohnePunkt);
    }
    // the unknown regulation did not end the check: later pupils were checked, and 2036 and 2035 went out
    EXPECT_FALSE(schueler("12044", "Ueberprueft").isNull());
    EXPECT_EQ(ctx.ereignisse, (QStringList{QStringLiteral("2036"), QStringLiteral("2035")}));
}

TEST_F(CheckDMTest, IntroductoryPhaseCheckOfPupilsNotYetPromoted)
{
    sql("UPDATE schueler SET Versetzt11 = 0 WHERE SchuelerNr IN ('12001', '12039', '12043', '12044')");
    sql("UPDATE schueler SET Ueberprueft = 0, Fehlertext = 'alt', Fehlercode = 4");
    // 12039 (2014 rules) without music in the introductory phase
    sql("DELETE FROM leistg11 WHERE SchuelerNr = '12039' AND Fach = 'MU'");
    // 12043's German grades of the preliminary course average 3.5
    sql("UPDATE leistvorkurse SET Leistung1 = 3, Leistung2 = 4 WHERE SchuelerNr = '12043' AND Fach = 'DE'");
    oeffnen(zp111);
    dm->SammelSchuelerCheck(alleStaende, false);
    // the courses of the introductory phase meet the 2016 obligations
    EXPECT_EQ(schueler("12001", "Ueberprueft").toInt(), 1);
    EXPECT_TRUE(schueler("12001", "Fehlertext").isNull());
    // the 2014 rules also ask for art and music (or drama)
    EXPECT_EQ(schueler("12039", "Fehlercode").toInt(), int(fc11BelegungNichtErfuellt));
    EXPECT_EQ(schueler("12039", "Fehlertext").toString(),
              QStringLiteral("EPhase: Kunst und Musik oder Darstellendes Spiel wurden nicht ausreichend belegt."));
    // the preliminary course is checked first, in grades 1 to 6
    EXPECT_EQ(schueler("12043", "Fehlercode").toInt(), int(fcVorkursBelegungNichtErfuellt));
    EXPECT_EQ(schueler("12043", "Fehlertext").toString(),
              QStringLiteral("Vorkurs: Der Notendurchschnitt im Fach Deutsch muss mindestes 3,4 sein.."));
    // 12044 meets the preliminary course and the introductory phase
    EXPECT_EQ(schueler("12044", "Ueberprueft").toInt(), 1);
    EXPECT_TRUE(schueler("12044", "Fehlertext").isNull()) << schueler("12044", "Fehlertext").toString().toStdString();
    // promoted pupils are positive without a check; the old error code stays
    EXPECT_EQ(schueler("12002", "Ueberprueft").toInt(), 1);
    EXPECT_EQ(schueler("12002", "Fehlercode").toInt(), 4);
    EXPECT_TRUE(schueler("12002", "Fehlertext").isNull());
}

TEST_F(CheckDMTest, BeforeTheIntroductoryPhaseEveryPupilIsPositiveWithoutRules)
{
    sql("UPDATE schueler SET InfoText = 'alt', Block1 = 300, kurse_eingebracht = 30");
    sql("INSERT INTO schueler_punkte (SchuelerNr, KurseEingebracht, Block1) VALUES ('12001', 36, 300), ('12001', 33, 310), ('12002', 40, 1)");
    oeffnen(zpJahrgAng);
    dm->SammelSchuelerCheck(alleStaende, false);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler WHERE Ueberprueft = 1 AND InfoText IS NULL AND Block1 = 0").toInt(), 44);
    // the result of the number checked and every result outside the range are gone
    EXPECT_EQ(wert("SELECT GROUP_CONCAT(KurseEingebracht) FROM schueler_punkte").toString(), QStringLiteral("33"));
    // a 2016 pupil's stored 30 is outside 32..36 and becomes 36
    EXPECT_EQ(schueler("12001", "kurse_eingebracht").toInt(), 36);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Alle Schüler positiv überprüft")});
}

TEST_F(CheckDMTest, AYearGroupWithoutPupilsIsNotReportedAsChecked)
{
    sql("DELETE FROM schueler");
    for (int zp : {zpJahrgAng, zpSem1}) {
        meldungen.clear();
        oeffnen(zp);
        dm->SammelSchuelerCheck(alleStaende, false);
        EXPECT_EQ(meldungen, QStringList{QStringLiteral("Es gibt keine Schüler, die überprüft werden können.")}) << zp;
    }
}

TEST_F(CheckDMTest, CountedCoursesByRegulation)
{
    sql("UPDATE schueler SET kurse_eingebracht = 30, kurse_eingebracht_automatisch = 0");
    oeffnen(zpSem1);
    // 2016 with a number passed: that number alone
    dm->EinSchuelerCheck(QStringLiteral("12003"), false, 33);
    EXPECT_EQ(schueler("12003", "kurse_eingebracht").toInt(), 33);
    EXPECT_EQ(wert("SELECT GROUP_CONCAT(KurseEingebracht) FROM schueler_punkte WHERE SchuelerNr = '12003'").toString(),
              QStringLiteral("33"));
    // 2016 without a number: every number of the range, the stored 30 becomes 36
    dm->EinSchuelerCheck(QStringLiteral("12001"), false, 0);
    EXPECT_EQ(schueler("12001", "kurse_eingebracht").toInt(), 36);
    EXPECT_EQ(wert("SELECT GROUP_CONCAT(KurseEingebracht ORDER BY KurseEingebracht) FROM schueler_punkte WHERE SchuelerNr = '12001'")
                  .toString(),
              QStringLiteral("32,33,34,35,36"));
    // 2012 regulation: always the maximum, whatever is passed
    dm->EinSchuelerCheck(QStringLiteral("12042"), false, 33);
    EXPECT_EQ(schueler("12042", "kurse_eingebracht").toInt(), 36);
    EXPECT_EQ(wert("SELECT GROUP_CONCAT(KurseEingebracht) FROM schueler_punkte WHERE SchuelerNr = '12042'").toString(),
              QStringLiteral("36"));
    EXPECT_EQ(ctx.ereignisse.count(QStringLiteral("2035")), 3);
}

TEST(CheckDMChoice, AutomaticChoiceOfCountedCourses)
{
    using V = TCheckDM::TPunkteVersuch;
    struct Fall {
        QList<V> versuche;
        int erwartet;
    };
    const Fall faelle[] = {
        // the best Block I wins; failures for missing admission do not count
        {{{32, 400, 0}, {33, 410, 0}, {34, 0, 3}, {35, 405, 0}, {36, 0, 3}}, 33},
        // a later number failing for another reason does not replace a passing best
        {{{33, 410, 0}, {36, 0, 5}}, 33},
        // while nothing passed, the last failure for another reason is kept
        {{{32, 0, 1}, {33, 0, 3}, {34, 0, 4}}, 34},
        // nothing qualifies: the number stays
        {{{32, 0, 3}, {36, 0, 3}}, 35},
        // order of the rows does not matter
        {{{35, 405, 0}, {32, 400, 0}, {33, 410, 0}}, 33},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TCheckDM::WaehleKurseEingebracht(f.versuche, 35), f.erwartet);
}

TEST_F(CheckDMTest, PlainExceptionStoresCodeZeroAndTheNextPupilsAreChecked)
{
    sql("UPDATE schueler SET VOGO = 'VOGO1999' WHERE SchuelerNr = '12003'");
    sql("UPDATE schueler SET Ueberprueft = 1");
    sql("UPDATE schueler SET Ueberprueft = NULL WHERE SchuelerNr IN ('12003', '12010')");
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(CheckStaendeSet{csUnbekannt}, false);
    EXPECT_EQ(schueler("12003", "Fehlercode").toInt(), 0);
    EXPECT_EQ(schueler("12003", "Fehlertext").toString(), QStringLiteral("Die für den Schüler geltende VOGO ist unbekannt."));
    // 12010 is checked after it and passes; the positive pupils were left alone
    EXPECT_EQ(schueler("12010", "Ueberprueft").toInt(), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler WHERE Ueberprueft = 1").toInt(), 43);
}

TEST_F(CheckDMTest, FrozenAndNotAdmittedPupilsAreNeverChecked)
{
    sql("UPDATE schueler SET Ueberprueft = NULL, Zugelassen = 1, Fehlertext = 'alt'");
    sql("UPDATE schueler SET DatenStarr = 1 WHERE SchuelerNr = '12001'");
    sql("UPDATE schueler SET Zugelassen = 0 WHERE SchuelerNr = '12002'");
    oeffnen(zpP4Noten);
    dm->EinSchuelerCheck(QStringLiteral("12001"), false, 0);
    dm->EinSchuelerCheck(QStringLiteral("12002"), false, 0);
    for (const char* nr : {"12001", "12002"}) {
        EXPECT_TRUE(schueler(nr, "Ueberprueft").isNull()) << nr;
        EXPECT_EQ(schueler(nr, "Fehlertext").toString(), QStringLiteral("alt")) << nr;
    }
}

// ---- time points

TEST_F(CheckDMTest, ChangeAktZPResetsByDirectionAndNotifiesInOrder)
{
    // 12001 positive, 12002 negative, 12003 unchecked, 12004 frozen positive, 12005 positive not admitted
    sql("UPDATE schueler SET Ueberprueft = 1, Zugelassen = 1");
    sql("UPDATE schueler SET Ueberprueft = 0 WHERE SchuelerNr = '12002'");
    sql("UPDATE schueler SET Ueberprueft = NULL WHERE SchuelerNr = '12003'");
    sql("UPDATE schueler SET DatenStarr = 1 WHERE SchuelerNr = '12004'");
    sql("UPDATE schueler SET Zugelassen = 0 WHERE SchuelerNr = '12005'");
    oeffnen(zpSem1);
    auto staende = [&] {
        QStringList out;
        for (const char* nr : {"12001", "12002", "12003", "12004", "12005"}) {
            const QVariant v = schueler(nr, "Ueberprueft");
            out << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        return out.join(u' ');
    };
    // forward: only positive ones become unchecked
    dm->ChangeAktZP(zpSem2, false);
    EXPECT_EQ(staende(), QStringLiteral("- 0 - 1 -"));
    EXPECT_EQ(ctx.ereignisse, (QStringList{"lock", "zp13", "unlock", "2034", "2035", "info"}));
    EXPECT_EQ(ctx.zeitpunkt, int(zpSem2));
    EXPECT_EQ(dm->AktZP(), zpSem2);
    // back: negative ones too; above 16 pupils without admission keep their state
    sql("UPDATE schueler SET Ueberprueft = 1 WHERE SchuelerNr IN ('12001', '12005')");
    sql("UPDATE schueler SET Ueberprueft = 0 WHERE SchuelerNr = '12003'");
    dm->RefreshAllTables();
    dm->ChangeAktZP(zpAbgeschlossen, false);
    EXPECT_EQ(staende(), QStringLiteral("- 0 0 1 1"));
    dm->ChangeAktZP(zpP4Noten, false);
    EXPECT_EQ(staende(), QStringLiteral("- - - 1 1"));
    // the same time point: nothing at all
    ctx.ereignisse.clear();
    dm->ChangeAktZP(zpP4Noten, false);
    EXPECT_TRUE(ctx.ereignisse.isEmpty());
}

TEST_F(CheckDMTest, ChangeAktZPReleasesAndNotifiesAlsoOnFailure)
{
    oeffnen(zpSem1);
    ctx.setzenScheitert = true;
    EXPECT_THROW(dm->ChangeAktZP(zpSem2, true), Exception);
    EXPECT_EQ(ctx.ereignisse, (QStringList{"lock", "zp13", "unlock", "2034", "2035", "info"}));
}

TEST_F(CheckDMTest, ChangeAktZPWithCheckChecksTheUncheckedOnes)
{
    sql("UPDATE schueler SET Ueberprueft = 1");
    oeffnen(zpJahrgAng);
    dm->ChangeAktZP(zpVorkurse, true);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM schueler WHERE Ueberprueft = 1").toInt(), 44);
    EXPECT_EQ(ctx.ereignisse, (QStringList{"lock", "zp1", "2036", "2035", "unlock", "2034", "2035", "info"}));
}

// ---- warnings before operations

TEST_F(CheckDMTest, AssertUeberprueft)
{
    sql("UPDATE schueler SET Ueberprueft = 1, Fehlercode = 0");
    oeffnen(zpSem1);
    dm->AssertUeberprueft(FehlerCodesSet{});
    EXPECT_TRUE(meldungen.isEmpty());

    sql("UPDATE schueler SET Ueberprueft = NULL WHERE SchuelerNr = '12001'");
    sql("UPDATE schueler SET Ueberprueft = 0, Fehlercode = 5 WHERE SchuelerNr = '12002'");
    dm->RefreshAllTables();
    antwortJa = true;
    dm->AssertUeberprueft(FehlerCodesSet{fcAbiBedNichtErfuellt});
    EXPECT_EQ(meldungen.last(), QStringLiteral("Es sind nicht alle Schüler überprüft worden.\rWollen Sie die Operation fortsetzen?"));

    antwortJa = false;
    EXPECT_THROW(dm->AssertUeberprueft(FehlerCodesSet{fcFalscheDaten}), ESilentAbort);
    EXPECT_EQ(meldungen.last(), QStringLiteral("Es sind nicht alle Schüler überprüft worden.\rEs existieren Schüler mit "
                                               "ungültigem Fehlercode (z.B. fehlende Daten).\rWollen Sie die Operation fortsetzen?"));
}

// ---- writing and logging

TEST_F(CheckDMTest, OnePupilIsWrittenInOneTransactionWithFewStatements)
{
    oeffnen(zpSem1);
    dm->ZaehlerZuruecksetzen();
    dm->EinSchuelerCheck(QStringLiteral("12003"), false, 36);
    // range delete, 16 table loads (a large one may be read in parts), then
    // begin, the new result row, one UPDATE over the changed tables, commit
    EXPECT_LE(dm->AnzahlStatements(), 5 + dm->Daten().ladeHelfer().zuletztStuecke());
    EXPECT_LE(dm->Daten().ladeHelfer().zuletztStuecke(), 16 + TCheckLadeHelfer::vorgabe());
    EXPECT_GT(dm->RegelNanosekunden(), 0);
}

TEST_F(CheckDMTest, LogLineGoesToTheCheckLogger)
{
    QTemporaryDir dir;
    const QString logFile = dir.filePath("check.log");
    QFile props(dir.filePath("log4d.props"));
    ASSERT_TRUE(props.open(QIODevice::WriteOnly));
    props.write(("log4d.rootLogger=OFF\n"
                 "log4d.logger.sev9.check=INFO, A\n"
                 "log4d.appender.A=log4cplus::FileAppender\n"
                 "log4d.appender.A.File=" + logFile + "\n"
                 "log4d.appender.A.layout=log4cplus::PatternLayout\n"
                 "log4d.appender.A.layout.ConversionPattern=%c %m%n\n").toUtf8());
    props.close();
    ASSERT_TRUE(configureLogging(dir.path()));
    sql("UPDATE schueler SET Schwerpunkt = NULL WHERE SchuelerNr = '12001'");
    oeffnen(zpSem1);
    dm->EinSchuelerCheck(QStringLiteral("12001"), false, 36);
    configureSilentLogging();
    QFile f(logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "sev9.check 12001(2016): \"Der Schwerpunkt des Schülers wurde nicht angegeben\" BlockI:   0 Block2:   0 --")))
        << text.toStdString();
}

} // namespace
