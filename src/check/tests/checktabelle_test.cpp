// What the write-back of a check table sees as changed: a value set back to
// the stored one is no change, and a new row of a pupil takes over the key of
// the deleted row it matches; text of a binary collation reads as stored.
#include "checkdm_fixture.h"

#include "check/checkwerte.h"

namespace orvik::testing {
namespace {

using namespace checkwert;

class CheckTabelleTest : public CheckDMTest {
protected:
    // the row's values without its key
    static TCheckZeile ohneSchluessel(const TCheckTabelle& t, int i)
    {
        TCheckZeile z;
        for (const auto& [spalte, wert] : t.zeile(i).alleWerte())
            if (spalte != t.schluessel())
                z.insert(spalte, wert);
        return z;
    }
};

TEST_F(CheckTabelleTest, ValueSetBackToTheStoredOneIsNoChange)
{
    oeffnen(zpSem1);
    TCheckTabelle& st = dm->Daten().schueler;
    const int i = st.finde(QStringLiteral("12001"));
    ASSERT_GE(i, 0);
    const QVariant block1 = st.zeile(i).value(QStringLiteral("Block1"));
    const QVariant fehlertext = st.zeile(i).value(QStringLiteral("Fehlertext"));
    st.setze(i, QStringLiteral("Block1"), block1.toInt() + 7);
    st.setze(i, QStringLiteral("Fehlertext"), QStringLiteral("ein anderer Text"));
    EXPECT_EQ(st.geaenderteSpalten(i), (QStringList{QStringLiteral("Block1"), QStringLiteral("Fehlertext")}));
    st.setze(i, QStringLiteral("Block1"), 0);
    st.setze(i, QStringLiteral("Block1"), block1);
    EXPECT_EQ(st.geaenderteSpalten(i), QStringList{QStringLiteral("Fehlertext")});
    st.setze(i, QStringLiteral("Fehlertext"), fehlertext);
    EXPECT_FALSE(st.hatAenderungenFuer(QStringLiteral("12001")));
    EXPECT_TRUE(st.schluesselEindeutig(i));
    // the former view keeps every column set since the last write
    st.setzeAlleGesetzten(true);
    st.setze(i, QStringLiteral("Block1"), block1.toInt() + 1);
    st.setze(i, QStringLiteral("Block1"), block1);
    EXPECT_TRUE(st.geaenderteSpalten(i).contains(QStringLiteral("Block1")));
}

TEST_F(CheckTabelleTest, TextOfABinaryCollationReadsAsStored)
{
    // (valenzen' themes: VARCHAR with utf8_bin, which the driver hands over as bytes)
    const QString kurs = wert(QStringLiteral("SELECT MIN(KursID) FROM valenzen")).toString();
    sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    sql(QStringLiteral("UPDATE valenzen SET Thema1 = ?, Thema2 = '', Thema3 = NULL WHERE KursID = ?"),
        {QStringLiteral("Tänze "), kurs});
    sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    oeffnen(zpSem1);
    TCheckTabelle& vt = dm->Daten().valenzen;
    const QList<int> zeilen = vt.zeilenVon(kurs);
    ASSERT_FALSE(zeilen.isEmpty());
    for (int i : zeilen) {
        const TCheckZeile& z = vt.zeile(i);
        EXPECT_EQ(text(z, QStringLiteral("Thema1")), QStringLiteral("Tänze "));
        EXPECT_EQ(text(z, QStringLiteral("Thema2")), QString());
        EXPECT_TRUE(istNull(z, QStringLiteral("Thema3")));
        // the same text set again is no change
        vt.setze(i, QStringLiteral("Fach"), text(z, QStringLiteral("Fach")));
        EXPECT_FALSE(vt.geaenderteSpalten(i).contains(QStringLiteral("Fach")));
    }
}

TEST_F(CheckTabelleTest, NewRowTakesTheKeyOfTheDeletedRowItMatches)
{
    oeffnen(zpSem1);
    dm->SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, false);
    oeffnen(zpSem1);
    TCheckTabelle& pt = dm->Daten().schuelerPunkte;
    const QString nr = QStringLiteral("12001");
    const QList<int> zeilen = pt.zeilenVon(nr);
    ASSERT_GE(zeilen.size(), 3);
    const int a = zeilen[0], b = zeilen[1], c = zeilen[2];
    const TCheckZeile wa = ohneSchluessel(pt, a), wb = ohneSchluessel(pt, b), wc = ohneSchluessel(pt, c);
    const QVariant ka = pt.zeile(a).value(pt.schluessel()), kb = pt.zeile(b).value(pt.schluessel()),
                   kc = pt.zeile(c).value(pt.schluessel());
    pt.loesche(a);
    pt.loesche(b);
    pt.loesche(c);
    // made again in another order, the last with one value changed
    const int nb = pt.neu(wb);
    const int na = pt.neu(wa);
    TCheckZeile geaendert = wc;
    geaendert.insert(QStringLiteral("Block2"), ganz(wc, QStringLiteral("Block2")) + 1);
    const int nc = pt.neu(geaendert);
    EXPECT_EQ(pt.neueAufGeloeschte(nr), 3);
    EXPECT_EQ(pt.zeile(na).value(pt.schluessel()), ka);
    EXPECT_EQ(pt.zeile(nb).value(pt.schluessel()), kb);
    EXPECT_EQ(pt.zeile(nc).value(pt.schluessel()), kc);
    EXPECT_TRUE(pt.geaenderteSpalten(na).isEmpty());
    EXPECT_TRUE(pt.geaenderteSpalten(nb).isEmpty());
    EXPECT_EQ(pt.geaenderteSpalten(nc), QStringList{QStringLiteral("Block2")});
    EXPECT_FALSE(pt.hatNeueOderGeloeschte(nr));
}

TEST_F(CheckTabelleTest, KeysAreFoundAsInRowOrderAlsoWhenTheIndexIsMadeLate)
{
    oeffnen(zpSem1);
    TCheckTabelle& kt = dm->Daten().kurse;
    ASSERT_GE(kt.anzahl(), 2);
    // the first live row with the key, case-exact before any other, by a walk over the rows
    const auto gesucht = [&](const QString& k) {
        for (int i = 0; i < kt.anzahl(); ++i)
            if (!kt.geloescht(i) && kt.zeile(i).value(kt.schluessel()).toString() == k)
                return i;
        for (int i = 0; i < kt.anzahl(); ++i)
            if (!kt.geloescht(i) && kt.zeile(i).value(kt.schluessel()).toString().toLower() == k.toLower())
                return i;
        return -1;
    };
    const QString a = kt.zeile(0).value(kt.schluessel()).toString();
    const QString b = kt.zeile(1).value(kt.schluessel()).toString();
    // new rows on existing keys before the first look-up
    TCheckZeile z;
    z.insert(kt.schluessel(), a);
    const int na = kt.neu(z);
    z.insert(kt.schluessel(), b.toUpper());
    const int nb = kt.neu(z);
    for (const QString& k : {a, b, b.toUpper(), a.toUpper(), QStringLiteral("gibtsnicht")})
        EXPECT_EQ(kt.finde(k), gesucht(k)) << k.toStdString();
    EXPECT_FALSE(kt.schluesselEindeutig(0));
    EXPECT_FALSE(kt.schluesselEindeutig(na));
    kt.loesche(0);
    EXPECT_EQ(kt.finde(a), na);
    EXPECT_TRUE(kt.schluesselEindeutig(na));
    EXPECT_EQ(kt.finde(b.toUpper()), b == b.toUpper() ? 1 : nb);
    // the same after a reload, with a row gone before the first look-up
    dm->RefreshAllTables();
    kt.loesche(1);
    for (const QString& k : {a, b, b.toUpper(), QStringLiteral("gibtsnicht")})
        EXPECT_EQ(kt.finde(k), gesucht(k)) << k.toStdString();
}

TEST_F(CheckTabelleTest, ChangesAreTheSameByLiteralOrBuiltNamesAndOutsideTheColumns)
{
    oeffnen(zpSem1);
    TCheckTabelle& st = dm->Daten().schueler;
    const int i = st.finde(QStringLiteral("12001"));
    ASSERT_GE(i, 0);
    const QVariant block1 = st.zeile(i).value(QStringLiteral("Block1"));
    // a name built at run time and the literal are the same column
    const QString gebaut = QStringLiteral("Block") + QString::number(1);
    st.setze(i, gebaut, block1.toInt() + 3);
    EXPECT_EQ(ganz(st.zeile(i), QStringLiteral("Block1")), block1.toInt() + 3);
    st.setze(i, QStringLiteral("Block1"), block1);
    EXPECT_TRUE(st.geaenderteSpalten(i).isEmpty());
    EXPECT_FALSE(st.hatAenderungenFuer(QStringLiteral("12001")));
    // a column the table lacks counts as changed, beside the table's own
    st.setze(i, QStringLiteral("KeineSpalte"), 5);
    st.setze(i, QStringLiteral("Fehlertext"), QStringLiteral("anders"));
    EXPECT_EQ(st.geaenderteSpalten(i), (QStringList{QStringLiteral("Fehlertext"), QStringLiteral("KeineSpalte")}));
    EXPECT_EQ(ganz(st.zeile(i), QStringLiteral("KeineSpalte")), 5);
    EXPECT_TRUE(st.istGeaendert(i));
}

TEST_F(CheckTabelleTest, AChangedPupilColumnMovesTheRow)
{
    oeffnen(zpSem1);
    TCheckTabelle& sld = dm->Daten().sld;
    const QList<int> alle = sld.alle();
    ASSERT_FALSE(alle.isEmpty());
    const int i = alle.front();
    const QString von = text(sld.zeile(i), sld.gruppe());
    QString nach;
    for (int j : alle)
        if (text(sld.zeile(j), sld.gruppe()) != von) {
            nach = text(sld.zeile(j), sld.gruppe());
            break;
        }
    ASSERT_FALSE(nach.isEmpty());
    const qsizetype vorher = sld.zeilenVon(nach).size();
    sld.setze(i, QStringLiteral("SchuelerNr"), nach);
    EXPECT_FALSE(sld.zeilenVon(von).contains(i));
    EXPECT_TRUE(sld.zeilenVon(nach).contains(i));
    EXPECT_EQ(sld.zeilenVon(nach).size(), vorher + 1);
    EXPECT_EQ(sld.geaenderteSpalten(i), QStringList{QStringLiteral("SchuelerNr")});
    // and back by a name built at run time
    sld.setze(i, QStringLiteral("Schueler") + QStringLiteral("Nr"), von);
    EXPECT_TRUE(sld.zeilenVon(von).contains(i));
    EXPECT_FALSE(sld.zeilenVon(nach).contains(i));
    EXPECT_FALSE(sld.istGeaendert(i));
}

} // namespace
} // namespace orvik::testing
