// The loads of the check tables against a plain read of every value: a reload
// with the whole numbers packed reads what a plain one reads, also at the
// ends of the number ranges and after a change of the columns.
#include "checkdm_fixture.h"

#include "check/checkgepacktespalten.h"

#include <QSqlField>
#include <QSqlRecord>

#include <limits>

namespace orvik::testing {
namespace {

// the value as the check wants it, made step by step from the driver's value
QVariant referenzWert(const QSqlField& f, const QVariant& v)
{
    const int typ = v.typeId();
    // CHAR and VARCHAR of a binary collation come as bytes
    if (typ == QMetaType::QByteArray && (f.typeID() == 253 || f.typeID() == 254))
        return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromUtf8(v.toByteArray()));
    const bool ganz = typ == QMetaType::Short || typ == QMetaType::UShort || typ == QMetaType::UInt ||
                      typ == QMetaType::LongLong || typ == QMetaType::ULongLong;
    if (v.isNull())
        return ganz ? QVariant(QMetaType::fromType<int>()) : v;
    if (ganz) {
        const qlonglong n = v.toLongLong();
        const bool passt = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() &&
                           (typ != QMetaType::ULongLong || v.toULongLong() == qulonglong(n));
        return passt ? QVariant(int(n)) : v;
    }
    if (typ != QMetaType::QString)
        return v;
    QString s = v.toString();
    while (!s.isEmpty() && s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

class CheckLadenTest : public CheckDMTest {
protected:
    // every row and value of the table as loaded equals a plain read's
    void wieGelesen(const TCheckTabelle& t)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM `%1` ORDER BY %2").arg(t.name(), ordnung(t))));
        const QSqlRecord rec = q.record();
        ASSERT_EQ(t.spalten().size(), rec.count()) << t.name().toStdString();
        int i = 0;
        while (q.next()) {
            ASSERT_LT(i, t.anzahl()) << t.name().toStdString();
            const TCheckZeile& z = t.zeile(i);
            for (int c = 0; c < rec.count(); ++c) {
                const QString spalte = rec.fieldName(c);
                const QString wo = t.name() + QLatin1Char('.') + spalte + QStringLiteral(" row %1").arg(i);
                if (spalte == QLatin1String("lastmodified")) {
                    EXPECT_FALSE(z.contains(spalte)) << wo.toStdString();
                    continue;
                }
                const QVariant soll = referenzWert(rec.field(c), q.value(c));
                const QVariant* ist = z.wert(spalte);
                ASSERT_NE(ist, nullptr) << wo.toStdString();
                EXPECT_EQ(ist->typeId(), soll.typeId()) << wo.toStdString();
                EXPECT_EQ(ist->isNull(), soll.isNull()) << wo.toStdString();
                EXPECT_EQ(*ist, soll) << wo.toStdString();
            }
            ++i;
        }
        EXPECT_EQ(i, t.anzahl()) << t.name().toStdString();
    }
    // the ORDER BY of the table, as the check loads it
    static QString ordnung(const TCheckTabelle& t)
    {
        static const QHash<QString, QString> o{
            {QStringLiteral("schueler"), QStringLiteral("`SchuelerNr`")},
            {QStringLiteral("schueler_punkte"), QStringLiteral("`SchuelerNr`, `KurseEingebracht`, `id`")},
            {QStringLiteral("pkurse"), QStringLiteral("`SchuelerNr`, `Kennung`, `id`")},
            {QStringLiteral("sprachen"), QStringLiteral("`SchuelerNr`, `id`")},
            {QStringLiteral("sld"), QStringLiteral("`SchuelerNr`, `SortKey`, `ID`")},
            {QStringLiteral("wahlinfo"), QStringLiteral("`SchuelerNr`")},
            {QStringLiteral("valenzen"), QStringLiteral("`KursID`, `SortKey`, `Anfang`")},
            {QStringLiteral("belfaecher"), QStringLiteral("`SchuelerNr`, `SortKey`")},
            {QStringLiteral("tzr"), QStringLiteral("`TagZeitRaum`")},
            {QStringLiteral("leistg11"), QStringLiteral("`SchuelerNr`, `ID`")},
            {QStringLiteral("leistvorkurse"), QStringLiteral("`SchuelerNr`, `ID`")},
        };
        return o.value(t.name(), QStringLiteral("`Kuerzel`"));
    }
    void alleWieGelesen()
    {
        for (TCheckTabelle* t : dm->Daten().alleTabellen())
            wieGelesen(*t);
    }
    int gepackte()
    {
        int n = 0;
        for (TCheckTabelle* t : dm->Daten().alleTabellen())
            n += t->zuletztGepackt();
        return n;
    }
    void neuLaden() { dm->RefreshAllTables(); }
};

TEST_F(CheckLadenTest, PackedReloadReadsWhatAPlainReadReads)
{
    // the ends of the ranges and NULLs in whole-number columns of several kinds
    const QString nr = wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM sld")).toString();
    sql(QStringLiteral("UPDATE sld SET Von = -32768, Bis = 32767, Eingebracht1 = NULL WHERE SchuelerNr = ?"), {nr});
    sql(QStringLiteral("UPDATE schueler SET Latinum = -128, Graecum = -128, Hebraicum = NULL, Block1 = -1, kurse_eingebracht = 2147483647 WHERE SchuelerNr = ?"), {nr});
    oeffnen(zpSem1);
    alleWieGelesen();
    EXPECT_EQ(gepackte(), 0);
    neuLaden();
    EXPECT_TRUE(dm->Daten().sld.zuletztGepackt());
    EXPECT_TRUE(dm->Daten().schueler.zuletztGepackt());
    alleWieGelesen();
    // a change between two reloads is read
    sql(QStringLiteral("UPDATE sld SET Von = 3, Bis = NULL WHERE SchuelerNr = ?"), {nr});
    neuLaden();
    EXPECT_TRUE(dm->Daten().sld.zuletztGepackt());
    alleWieGelesen();
}

TEST_F(CheckLadenTest, ChangedColumnsAreReadPlainlyAndPackedAgainLater)
{
    oeffnen(zpSem1);
    neuLaden();
    ASSERT_TRUE(dm->Daten().sld.zuletztGepackt());
    sql(QStringLiteral("ALTER TABLE sld ADD COLUMN Zusatz SMALLINT NULL DEFAULT 7"));
    neuLaden();
    EXPECT_FALSE(dm->Daten().sld.zuletztGepackt());
    EXPECT_TRUE(dm->Daten().sld.spalten().contains(QStringLiteral("Zusatz")));
    alleWieGelesen();
    neuLaden();
    EXPECT_TRUE(dm->Daten().sld.zuletztGepackt());
    alleWieGelesen();
    // a whole-number column that becomes text
    sql(QStringLiteral("ALTER TABLE sld MODIFY COLUMN Zusatz VARCHAR(10) NULL DEFAULT ' 7 '"));
    sql(QStringLiteral("UPDATE sld SET Zusatz = '12 '"));
    neuLaden();
    EXPECT_FALSE(dm->Daten().sld.zuletztGepackt());
    alleWieGelesen();
    EXPECT_EQ(dm->Daten().sld.zeile(0).value(QStringLiteral("Zusatz")), QVariant(QStringLiteral("12")));
    // a packed column that is gone
    neuLaden();
    ASSERT_TRUE(dm->Daten().sld.zuletztGepackt());
    sql(QStringLiteral("ALTER TABLE sld DROP COLUMN FHREingebr4"));
    neuLaden();
    EXPECT_FALSE(dm->Daten().sld.zuletztGepackt());
    EXPECT_FALSE(dm->Daten().sld.spalten().contains(QStringLiteral("FHREingebr4")));
    alleWieGelesen();
}

TEST_F(CheckLadenTest, ReloadSeesWhatOthersCommitted)
{
    oeffnen(zpSem1);
    neuLaden();
    const QString nr = wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM sld")).toString();
    sql(QStringLiteral("UPDATE sld SET Typ = 5 WHERE SchuelerNr = ?"), {nr});
    dm->ZaehlerZuruecksetzen();
    neuLaden();
    ASSERT_TRUE(dm->Daten().sld.zuletztGepackt());
    // one statement per table, as a plain reload
    EXPECT_EQ(dm->AnzahlStatements(), (long long)(dm->Daten().alleTabellen().size()));
    for (int i : dm->Daten().sld.zeilenVon(nr))
        EXPECT_EQ(dm->Daten().sld.zeile(i).value(QStringLiteral("Typ")), QVariant(5));
}

TEST_F(CheckLadenTest, EmptiedTableReadsEmpty)
{
    oeffnen(zpSem1);
    neuLaden();
    ASSERT_TRUE(dm->Daten().pkurse.zuletztGepackt());
    sql(QStringLiteral("DELETE FROM pkurse"));
    neuLaden();
    EXPECT_EQ(dm->Daten().pkurse.anzahl(), 0);
    EXPECT_TRUE(dm->Daten().pkurse.zeilenVon(wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler")).toString()).isEmpty());
    alleWieGelesen();
}

// ---- the packed text alone

struct Fall {
    const char* text;
    bool gut;
};

QVariant nurAlsInt(QVariant v)
{
    return v.isNull() && v.typeId() == QMetaType::Short ? QVariant(QMetaType::fromType<int>()) : v;
}

TEST(CheckGepackteSpalten, TextOfAnotherFormIsRefused)
{
    QSqlRecord rec;
    rec.append(QSqlField(QStringLiteral("a"), QMetaType(QMetaType::Short)));
    rec.append(QSqlField(QStringLiteral("t"), QMetaType(QMetaType::QString)));
    rec.append(QSqlField(QStringLiteral("b"), QMetaType(QMetaType::Char)));
    rec.append(QSqlField(QStringLiteral("c"), QMetaType(QMetaType::Int)));
    TCheckGepackteSpalten p;
    p.planen(rec, -1, 1000, &nurAlsInt);
    EXPECT_TRUE(p.lohnt());
    EXPECT_EQ(p.einzelne(), std::vector<int>{1});
    EXPECT_EQ(p.auswahl({QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("c")}),
              QStringLiteral("t.`t`,CONCAT_WS(',', IFNULL(t.`a`, 'N'),IFNULL(t.`b`, 'N'),IFNULL(t.`c`, 'N'))"));
    const Fall faelle[] = {
        {"1,2,3", true},         {"-32768,N,2147483647", true}, {"N,N,N", true},   {"0,-0,-2147483648", true},
        {"1,2", false},          {"1,2,3,", false},             {"1,2,3,4", false}, {"1,,3", false},
        {"", false},             {"1, 2,3", false},             {"1,2,x", false},  {"1,2,2147483648", false},
        {"1,2,-2147483649", false}, {"NN,1,2", false},          {"-,1,2", false},  {"1,2,123456789012345", false},
    };
    for (const Fall& f : faelle) {
        auto index = std::make_shared<TSpaltenIndex>();
        index->insert(QStringLiteral("a"), 0);
        index->insert(QStringLiteral("t"), 1);
        index->insert(QStringLiteral("b"), 2);
        index->insert(QStringLiteral("c"), 3);
        TCheckZeile z(index);
        const QString text = QString::fromLatin1(f.text);
        EXPECT_EQ(p.auspacken(QVariant(text), z), f.gut) << f.text;
        TCheckZeile zb(index);
        EXPECT_EQ(p.auspacken(QVariant(text.toUtf8()), zb), f.gut) << f.text;
        if (!f.gut)
            continue;
        const QStringList teile = text.split(u',');
        for (int k = 0; k < 3; ++k) {
            const QString spalte = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}[k];
            const QVariant v = z.value(spalte);
            if (teile[k] == QLatin1String("N")) {
                EXPECT_TRUE(v.isNull()) << f.text;
                // a NULL keeps the kind the plain read gives it
                EXPECT_EQ(v.typeId(), k == 1 ? int(QMetaType::Char) : int(QMetaType::Int)) << f.text;
            } else {
                EXPECT_EQ(v.typeId(), int(QMetaType::Int)) << f.text;
                EXPECT_EQ(v.toInt(), teile[k].toInt()) << f.text;
            }
        }
        EXPECT_FALSE(z.contains(QStringLiteral("t")));
    }
    // too few rows or whole-number columns: read plainly
    p.planen(rec, -1, 10, &nurAlsInt);
    EXPECT_FALSE(p.lohnt());
}

} // namespace
} // namespace orvik::testing
