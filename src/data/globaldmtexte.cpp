// Enumeration texts of the global data module: lookup tables, course-type
// texts, grade texts and the regulation corrections of a year group.
#include "data/globaldm.h"
#include "domain/abitypes.h"
#include "domain/rulesettings.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"

#include <QDate>

namespace orvik {


// ---------------------------------------------------------------- lookup tables

void TGlobalDM::fillLookupTables()
{
    // Each table is a child of this module and is deleted with it by Qt. The object name is the
    // key by which LookupTable finds it, so names must be unique.
    const auto make = [this](const char* name, const QList<QPair<int, QString>>& rows) {
        auto* t = new MemoryTable(this);
        t->setObjectName(QString::fromLatin1(name));
        t->addField(QStringLiteral("ID"), QMetaType::Short);
        t->addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 100);
        t->open();
        for (const auto& [id, text] : rows)
            t->appendRecord({id, text});
        t->first();
        m_lookupTables << t;
    };
    // Both bounds are inclusive and the ID is the index in the text array, so the upper bound must
    // stay below the array's size.
    const auto range = [](const auto& texts, int from, int to) {
        QList<QPair<int, QString>> rows;
        for (int i = from; i <= to; ++i)
            rows << qMakePair(i, abiText(texts[std::size_t(i)]));
        return rows;
    };
    make("SprachTypenTable", range(SprachTypenText, 0, 2));
    make("MdlPruefungsArtenTable", range(mdlPruefungsArtenText, 0, 2));
    make("MPAKurzTable", range(mdlPruefungsArtenKurzText, 0, 2));
    make("LatinumArtenTable", range(LatinumArtenText, 0, 3));
    // Starts at 1, so the focus with index 0 is not offered as a row.
    make("SchwerpunktTable", range(TSchwerpunktText, 1, 5));
    make("OptGruppenTable", range(OptGruppenText, 0, 2));
    {
        QList<QPair<int, QString>> kurz, lang;
        for (int i = 0; i <= 12; ++i) {
            // The skipped entry leaves a gap; the other rows keep their own index as ID and are
            // not renumbered.
            if (i == PGK)
                continue;
            kurz << qMakePair(i, abiText(PKennungenKurzText[std::size_t(i)]));
            lang << qMakePair(i, abiText(PKennungenText[std::size_t(i)]));
        }
        make("PKKurzTable", kurz);
        make("PKLangTable", lang);
    }
    make("KursArtenTable", range(KursArtenText, 0, 2));
    make("WahlFunktionenTable", range(WahlFunktionenText, 0, 5));
    // The rows are appended in the order 0, 5, 4, which is not the order of their IDs.
    make("WahlFunktionenMinimalTable",
         {qMakePair(0, abiText(WahlFunktionenText[0])), qMakePair(5, abiText(WahlFunktionenText[5])),
          qMakePair(4, abiText(WahlFunktionenText[4]))});
    make("VerwendungenTable", range(VerwendungenText, 0, 4));
    make("FachKategorienTable", range(FachKategorienText, 0, 35));
    make("WochentageTable", range(WochentagText, 0, 5));
    make("FehlercodesTable", range(FehlerCodesText, 0, 6));
    make("Zeugnis11KategorienTable", range(Zeugnis11KategorienText, 0, 2));
}

MemoryTable& TGlobalDM::LookupTable(const QString& name) const
{
    // The search is exact and case-sensitive. An unknown name throws instead of giving an empty
    // table, and the returned table still belongs to this module.
    for (MemoryTable* t : m_lookupTables)
        if (t->objectName() == name)
            return *t;
    throw Exception(QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(name));
}

QStringList TGlobalDM::LookupTableNames() const
{
    QStringList names;
    for (MemoryTable* t : m_lookupTables)
        names << t->objectName();
    return names;
}

// ---------------------------------------------------------------- texts and tests

bool TGlobalDM::istJahrgang2019Ab2018() const
{
    // The namespace is needed because the plain name would find this member. The answer depends on
    // today's date as well as on FaktJahrgang, so the texts chosen by it can change without a
    // change of year group.
    return orvik::istJahrgang2019Ab2018(FaktJahrgang, QDate::currentDate());
}

QString TGlobalDM::getKTText(int cKursType) const
{
    // The bounds are checked before the index is used; a type outside 0 to KursTypenCount - 1
    // gives an empty text.
    if (cKursType < 0 || cKursType >= KursTypenCount)
        return QString();
    return abiText(istJahrgang2019Ab2018() ? KursTypenKurzText[std::size_t(cKursType)]
                                           : KursTypenKurzText2[std::size_t(cKursType)]);
}

QString TGlobalDM::getKTTextLang(int cKursType) const
{
    if (cKursType < 0 || cKursType >= KursTypenCount)
        return QString();
    return abiText(istJahrgang2019Ab2018() ? KursTypenText[std::size_t(cKursType)]
                                           : KursTypenText2[std::size_t(cKursType)]);
}

QString TGlobalDM::DecodeNote(const QVariant& note, const QString& fach, const QString& /*ergebnis*/, int cSemester,
                              int cSemesterNote)
{
    QString result;
    // Without a subject the grade is ignored, even if one is present.
    if (fach.isEmpty() || fach == QLatin1String("---") || note.isNull() || !note.isValid()) {
        result = QStringLiteral("---");
    } else if (note.typeId() == QMetaType::QString) {
        const QString t = note.toString();
        if (t.isEmpty() || t == QLatin1String("NULL"))
            result = QStringLiteral("---");
        else if (t == QLatin1String("0") || t == QLatin1String("00"))
            result = QStringLiteral("tg");
    } else {
        const int n = note.toInt();
        // Numbers are padded to two digits: 7 becomes 07, while 0 becomes tg.
        result = n == 0 ? QStringLiteral("tg") : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    // A missing grade turns into nt only for a semester already reached. With cSemester = 3, a gap
    // in semester 2 gives nt, while one in semester 4 stays as dashes.
    if (result == QLatin1String("---") && cSemesterNote >= 1 && cSemesterNote <= 4 && cSemesterNote <= cSemester)
        result = QStringLiteral("nt");
    return result;
}

bool TGlobalDM::istAbendGymOderKolleg(int schulart)
{
    return schulart == saAbendGymnasium || schulart == saKolleg;
}

QString TGlobalDM::VOGO2016Name(int schulart)
{
    // Both name arrays are indexed by the same regulation constants, so they must keep the same
    // order.
    return abiText(istAbendGymOderKolleg(schulart) ? VOAKNamen[VOGO2016] : VOGONamen[VOGO2016]);
}

void TGlobalDM::FitPKursToVOGO(const QString& ASchuelerNr, int ASchwerpunkt, int vogo)
{
    QSqlDatabase db = connectionJahrgangDB();
    Transaction t(db);
    // Moves one examination course of the pupil to a new code and course type. If the pupil has no
    // row with the old code, nothing changes, so repeated calls do no harm.
    const auto change = [&](int alt, int neu, int typ) {
        execBound(db, QStringLiteral("UPDATE pkurse SET Kennung = ?, KursTyp = ? WHERE SchuelerNr = ? AND Kennung = ?"),
                  {neu, typ, ASchuelerNr, alt});
    };
    // The two branches are opposite mappings: the older regulation drops the fifth examination
    // course, the later ones add it. For a regulation outside both ranges no row is changed.
    if (vogo == VOGO2002) {
        change(pkP1, PLK1, ktLK);
        change(pkP2, PLK2, ktLK);
        change(pkP3, PP3, ktP3);
        change(pkP4, PP4, ktP4);
        change(pkPErsatz, PP4Ersatz, ktP4);
        execBound(db, QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr = ? AND Kennung = ?"), {ASchuelerNr, int(pkP5)});
    } else if (vogo >= VOGO2005 && vogo <= VOGO2016) {
        change(PLK1, pkP1, ktENiv);
        change(PLK2, pkP2, ktENiv);
        change(PP3, pkP3, ktENiv);
        change(PP4, pkP4, ktGNiv3);
        // The replacement for the fourth course gets the type ktENiv only with the sports focus,
        // otherwise ktGNiv3 like the fourth course itself.
        change(PP4Ersatz, pkPErsatz, ASchwerpunkt == swpSportlich ? ktENiv : ktGNiv3);
        SqlDataset q(db, QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr = :p0 AND Kennung = :p1"));
        q.setParam(QStringLiteral("p0"), ASchuelerNr);
        q.setParam(QStringLiteral("p1"), int(pkP5));
        q.open();
        // The fifth course is inserted only if it is missing, so an existing one keeps its data
        // and a second call adds no duplicate. Its preparation time comes from StandardMdlVZ, or
        // is 30 if that is not set.
        if (q.field(0).value().toInt() == 0) {
            const int vz = jahrgInfoInteger(QStringLiteral("StandardMdlVZ"), 30);
            execBound(db, QStringLiteral("INSERT INTO pkurse (SchuelerNr, Kennung, KursTyp, Vorbereitungszeit, Zuhoerer) "
                                         "VALUES (?, ?, ?, ?, 0)"),
                      {ASchuelerNr, int(pkP5), int(ktGNiv3), vz});
        }
    }
    t.commit();
}

void TGlobalDM::SetzeVOGO2012Auf2008()
{
    const bool ak = istAbendGymOderKolleg(schulart());
    // The type of school selects the name set for both the old and the new value, so only pupils
    // stored under that set's 2012 name are changed.
    const auto& names = ak ? VOAKNamen : VOGONamen;
    execBound(connectionJahrgangDB(), QStringLiteral("UPDATE schueler SET VOGO = ? WHERE VOGO = ?"),
              {abiText(names[VOGO2008]), abiText(names[VOGO2012])});
}

void TGlobalDM::SetzeSchuelerAufVOGO2016()
{
    // Overwrites any regulation already stored for these pupils; umbenennenVerordnungen asks the
    // user before calling it. Rows with no Eintrittsjahr do not match and stay as they are.
    execBound(connectionJahrgangDB(), QStringLiteral("UPDATE schueler SET VOGO = ? WHERE Eintrittsjahr >= 2016"),
              {VOGO2016Name(schulart())});
}

QString TGlobalDM::KategorienSportUndSeminarfach()
{
    // Returns the bare numbers for use inside an SQL IN list, as in vogo2016Anpassen. They must
    // match the values stored in faecher.kategorie.
    return QStringLiteral("%1, %2").arg(int(fkSport)).arg(int(fkSeminar));
}

void TGlobalDM::SetzeSchuelerDauerBildungsgang(int cJahre)
{
    // There is no condition, so the duration is set for every pupil of the year group and
    // individual values are replaced.
    execBound(connectionJahrgangDB(), QStringLiteral("UPDATE schueler SET DauerBildungsgang = ?"), {cJahre});
}

} // namespace orvik
