// Visitors of the two group pickers: the group of a pupil and the groups
// of a pupil or guardian.
#include "datamodel/applicationdata.h"
#include "datamodel/gruppeauswahlliste.h"
#include "datamodel/gruppevonschueler.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"
#include "platform/util/exception.h"

namespace orvik {

namespace {

// The joins from a pupil's year records to the school year.
QString jahrJoins(const QString& jahrgangsBedingung)
{
    // The condition lands in the ON clause of the year records and must bring its own AND: an
    // empty string gives (ja.Schuelerid = s.id ), while AND ja.Status = 0 joins only records with
    // that status.
    return QStringLiteral("\r\n left outer join jahrgangsdaten ja on (ja.Schuelerid = s.id %1)"
                          "\r\n left outer join gruppe g on g.id = ja.GruppeID"
                          "\r\n left outer join schulgliederung sg on sg.id = g.SchulgliederungID"
                          "\r\n left outer join schuljahr sj on sj.id = sg.schuljahrid")
        .arg(jahrgangsBedingung);
}

class TVisGruppevonSchueler_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<tGruppeVonSchueler>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("select g.id GruppeID from schueler s") + jahrJoins(QString()) +
               QStringLiteral("\r\n where sj.aktuell = 1 and s.id = :SchuelerID");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        q.SetParamInteger(QStringLiteral("SchuelerID"), static_cast<const tGruppeVonSchueler&>(*Visited).SchuelerID);
    }
    // The WHERE on sj drops pupils for whom the outer joins found no current year. Without a row
    // GruppeID keeps its former value; with several rows the last one wins.
    void MapRowToObject(TVisQuery& q) override
    {
        static_cast<tGruppeVonSchueler&>(*Visited).GruppeID = int(q.FieldAsInteger(QStringLiteral("GruppeID")));
    }
};

QString auswahlSQL(bool schueler, bool inGliederung)
{
    QString sql = schueler ? QStringLiteral("select  s.id, s.ID, g.id GruppeID, g.Bezeichnung  from schueler s")
                           : QStringLiteral("select  v.id, sv.SchuelerID, g.id GruppeID, g.Bezeichnung  from verantwortlicher v"
                                            "\r\n left outer join schuelerverantwortlicher sv on sv.verantwortlicherID = v.id"
                                            "\r\n left outer join schueler s on s.id = sv.schuelerid");
    // Without a division, status 0 and the current year narrow the result. With one, its id alone
    // selects, so records of any status and year records outside the current year can match.
    sql += jahrJoins(inGliederung ? QString() : QStringLiteral("AND ja.Status = 0"));
    sql += schueler ? QStringLiteral("\r\n where s.id = :PersonID") : QStringLiteral("\r\n where v.id = :PersonID");
    return sql + (inGliederung ? QStringLiteral(" and sg.id = :SchulgliederungID") : QStringLiteral(" and sj.aktuell = 1"));
}

class tVisGruppeAuswahlListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<tGruppeAuswahlListe>(o, posEmpty); }
    QString SQL() const override
    {
        const auto& l = static_cast<const tGruppeAuswahlListe&>(*Visited);
        // -1 stands for not set. Verantwortlicher 7 with Schulgliederung -1 gives
        // auswahlSQL(false, false): the current groups of that guardian's pupils.
        return auswahlSQL(l.Verantwortlicher == -1, l.Schulgliederung != -1);
    }
    // Gives all four texts without touching Visited, whereas SQL() can answer only for the list
    // being visited.
    QStringList Statements() const override
    {
        return {auswahlSQL(true, false), auswahlSQL(true, true), auswahlSQL(false, false), auswahlSQL(false, true)};
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& l = static_cast<const tGruppeAuswahlListe&>(*Visited);
        q.SetParamInteger(QStringLiteral("PersonID"), l.Verantwortlicher == -1 ? l.Schueler : l.Verantwortlicher);
        // Must follow the same test as SQL(), because only the division variants contain this
        // placeholder.
        if (l.Schulgliederung != -1)
            q.SetParamInteger(QStringLiteral("SchulgliederungID"), l.Schulgliederung);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* g = new TGruppe;
        // A row that fails with an Exception costs only itself: the item is deleted, a warning is
        // logged and the method returns normally. AddItem stands outside the try, so an item
        // already handed to the list is not deleted here.
        try {
            BeginItem(*g);
            g->OID() = TtiOID::FromVariant(q.FieldValue(QStringLiteral("GruppeId")));
            g->SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
        } catch (const Exception& e) {
            delete g;
            ApplicationData().Log().warn(e.message());
            return;
        }
        AddItem(static_cast<tGruppeAuswahlListe&>(*Visited), g);
    }
};

} // namespace

void RegisterVisGruppeAuswahlRead(TPersistenceManager& m)
{
    RegisterVisitorClass<tVisGruppeAuswahlListe_Read>(m, "StandardTask_Read", "tVisGruppeAuswahlListe_Read");
    RegisterVisitorClass<TVisGruppevonSchueler_Read>(m, "StandardTask_Read", "TVisGruppevonSchueler_Read");
}

} // namespace orvik
