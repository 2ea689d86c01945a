/*
 * Undoes a pupil's latest group change with direct SQL on the year-data rows. A pass reads the
 * rows newest first, clears offices tied to the newest group, then either deletes the newest row
 * and reopens the one before it, or keeps the newest row and resets it. The passes share the row
 * fields, which are read afresh each time because the pass before changed the table. The
 * statements depend on running inside the transaction opened by the entry function at the end. A
 * separate loader gives callers the same rows in the same order as objects.
 */
#include "datamodel/gruppenwechselruecknahme.h"

#include "data/dataqueries.h"
#include "datamodel/applicationdata.h"
#include "datamodel/benutzer.h"
#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"

#include <QRegularExpression>

#include <utility>

namespace orvik {

namespace {

using TParams = QList<std::pair<QString, QVariant>>;

// Shared by both readers so that they agree on which row is the newest. The caller's column list
// goes in front and must end with a comma. IFNULL replaces a missing end date by 99999, which puts
// open rows at the top of the descending order.
const char* const kZeilenEnde = "j.GruppeID from jahrgangsdaten j left outer join gruppe g on (j.GruppeID = g.id) where j.SchuelerID = "
                                ":SchuelerID order by IFNULL(Enddatum,99999) desc";

// A row of the newest-first list.
struct TZeile {
    // The -1 defaults mark a row that was not found; durchgang tests m_vorher.id for it.
    qint64 id = -1;
    int status = -1;
    QVariant kStufe;
    bool kombi = false;
    qint64 gruppe = -1;
    QDateTime ende;
};

// Queries here must use this connection, because RunInTransaction of the same manager opens the
// transaction they belong to.
QSqlDatabase modellDb() { return TPersistenceManager::Instance().Database(); }

// Gets the whole parameter set of a script, though a single statement may use only part of it, and
// the spelling may differ in case (ZielGruppe and :zielgruppe). SetParam has to accept both.
void binden(TVisQuery& q, const TParams& params)
{
    for (const auto& [name, wert] : params)
        q.SetParam(name, wert);
}

// Writes the statement with its parameters into the log table.
void protokollieren(const QString& sql, const TParams& params)
{
    const tBenutzer* b = ApplicationData().Benutzer();
    // Without a logged-in user the entry is written with id 0 and an empty name.
    const qint64 id = b ? b->OID().AsInteger() : 0;
    QStringList zeilen;
    for (const auto& [name, wert] : params)
        zeilen << name + QStringLiteral(" := ") + wert.toString();
    TVisQuery q(modellDb(), QStringLiteral("INSERT INTO log (BenutzerId, Statment, Params) VALUES (:BenutzerId, :Statment, :Params)"));
    q.SetParamInteger(QStringLiteral("BenutzerId"), id);
    q.SetParamString(QStringLiteral("Statment"),
                     QStringLiteral("Benutzer: %1 [ID=%2]").arg(b ? b->Name() : QString()).arg(id) + QLatin1Char('\n') + sql);
    q.SetParamString(QStringLiteral("Params"), zeilen.join(QLatin1Char('\n')));
    q.ExecSQL();
}

// Runs each statement of the script on its own, checked and logged.
void ausfuehren(const QString& script, const TParams& params)
{
    // The split knows nothing of SQL syntax, so a semicolon inside a text literal or an SQL
    // comment would cut a statement in two. The blank piece after the last semicolon is skipped.
    for (const QString& teil : script.split(QLatin1Char(';'))) {
        const QString sql = teil.trimmed();
        if (sql.isEmpty())
            continue;
        TVisQuery q(modellDb(), sql);
        binden(q, params);
        q.ExecSQL();
        // Logged only after the statement succeeded, and in the same transaction, so a rollback
        // removes the log rows together with the changes.
        protokollieren(sql, params);
    }
}

// The statement must name its count column Anz; a result without rows counts as 0.
int anzahl(const QString& sql, const TParams& params)
{
    TVisQuery q(modellDb(), sql);
    binden(q, params);
    q.Open();
    return q.Eof() ? 0 : int(q.FieldAsInteger(QStringLiteral("Anz")));
}

bool istWiederholung(int status) { return status == jgdsNichtVersetzung || status == jgdsWiederholung || status == jgdsZuruecktreten; }

// Joined by commas; an entry with a blank or a comma is quoted.
QString kommaText(const QStringList& l)
{
    QStringList t;
    for (const QString& s : l)
        t << (s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char(',')) ? QLatin1Char('"') + s + QLatin1Char('"') : s);
    return t.join(QLatin1Char(','));
}

class TRuecknahme {
public:
    TRuecknahme(const QString& schuelerId, int modus, bool wiederholen) : m_schueler(schuelerId), m_modus(modus), m_wiederholen(wiederholen) {}

    QString Ausfuehren()
    {
        bool ohneGruppe = false;
        // With m_wiederholen the passes go on until the pupil is without group. Three rows, the
        // newest normal, take three passes: the third row goes and the second reopens, the second
        // goes and the first reopens, then the first loses its group. This relies on the status 0
        // written by zuruecksetzen reading back as jgdsNormal. The message of the last pass is the
        // one returned.
        do
            ohneGruppe = durchgang();
        while (!ohneGruppe && m_wiederholen);
        return m_meldung;
    }

private:
    TParams schuelerParam() const { return {{QStringLiteral("SchuelerID"), m_schueler}}; }

    void zeilenLesen()
    {
        // The fields still hold the rows of the previous pass; without the reset a missing second
        // row would look present.
        m_neu = TZeile();
        m_vorher = TZeile();
        m_wiederholung = false;
        m_stufen.clear();
        TVisQuery q(modellDb(), QStringLiteral("Select j.id, j.Status, g.Jahrgangsstufe as KJahrgangsstufe, j.Jahrgangsstufe as "
                                               "SJahrgangsstufe, j.Enddatum, g.Kombiklasse, ") +
                                    QLatin1String(kZeilenEnde));
        binden(q, schuelerParam());
        q.Open();
        for (int i = 0; !q.Eof(); q.Next(), ++i) {
            TZeile z;
            z.id = q.FieldAsInteger(QStringLiteral("id"));
            z.status = int(q.FieldAsInteger(QStringLiteral("Status")));
            z.kStufe = q.FieldValue(QStringLiteral("KJahrgangsstufe"));
            z.kombi = q.FieldAsBoolean(QStringLiteral("Kombiklasse"));
            // Null becomes -1, the same value zuruecksetzen writes for a pupil without group, so
            // one test for > 0 covers both.
            z.gruppe = q.FieldIsNull(QStringLiteral("GruppeID")) ? -1 : q.FieldAsInteger(QStringLiteral("GruppeID"));
            z.ende = q.FieldAsDateTime(QStringLiteral("Enddatum"));
            if (i == 0)
                m_neu = z;
            else if (i == 1)
                m_vorher = z;
            // The newest row is left out because it is the one being undone. Only a repetition
            // directly before it sets m_wiederholung; older ones just add their level, each level
            // once.
            if (i > 0 && istWiederholung(z.status)) {
                m_wiederholung = m_wiederholung || i == 1;
                if (!z.kStufe.isNull() && !m_stufen.contains(z.kStufe.toString()))
                    m_stufen << z.kStufe.toString();
            }
        }
    }

    void teilnahmenDerZielgruppeLoeschen()
    {
        const TParams p = {{QStringLiteral("SchuelerID"), m_schueler}, {QStringLiteral("ZielGruppe"), m_neu.gruppe}};
        const QString geschwister = QStringLiteral(
            "-- Ermitteln, wieviel Geschwisterkinder in Zielklasse\nselect count(jgd.schuelerid) as Anz from jahrgangsdaten jgd where "
            "jgd.gruppeid = :zielgruppe and jgd.status = 0 and jgd.schuelerid in (select sv2.schuelerid from schuelerverantwortlicher sv1 "
            "inner join schuelerverantwortlicher sv2 on (sv2.verantwortlicherid = sv1.verantwortlicherid) where sv1.schuelerid = :schuelerid)");
        const QString eltern = QStringLiteral("(select sv.verantwortlicherid from schuelerverantwortlicher sv where sv.schuelerid = :schuelerid)");
        QString script;
        const char* tabellen[] = {"fachkonferenzteilnahme", "gesamtkonferenz", "schulvorstand", "klassenkonferenz"};
        // The count includes the pupil's own row, so more than 1 means a sibling is in the group
        // too. The guardians then keep their offices there and only the pupil's own go. With 1 or
        // 0 the guardians' offices and parenthood records are deleted as well.
        if (anzahl(geschwister, p) > 1) {
            for (const char* t : tabellen)
                script += QStringLiteral("delete from %1 where gruppeid = :zielgruppe and personid = :schuelerid; ").arg(QLatin1String(t));
        } else {
            script += QStringLiteral("delete from elternschaft where gruppeid = :zielgruppe and verantwortlicherid in %1; ").arg(eltern);
            for (const char* t : tabellen)
                script += QStringLiteral("delete from %1 where gruppeid = :zielgruppe and (personid = :schuelerid or personid in %2); ")
                              .arg(QLatin1String(t), eltern);
        }
        ausfuehren(script, p);
        if (anzahl(TdataQueries::qryGeschwisterCountSG(), p) <= 1)
            ausfuehren(TdataQueries::qryTeilnahmenSGDelete(), p);
    }

    QString wiederholer(bool mitWiederholung) const
    {
        QStringList l = m_stufen;
        // The repetition of the reopened row no longer counts.
        if (mitWiederholung && !m_vorher.kStufe.isNull())
            l.removeAll(m_vorher.kStufe.toString());
        // Sorts as text, so levels 5 and 10 come out as "10,5".
        l.sort();
        return kommaText(l);
    }

    void zuruecksetzen(const TZeile& z, bool mitWiederholung, bool ohneGruppe)
    {
        QString script = QStringLiteral("Update jahrgangsdaten Set Status = 0 ");
        if (ohneGruppe)
            script += QStringLiteral(", GruppeID= -1, GruppenBezeichnung = NULL ");
        // The pupil's own level survives only in a combined class that the pupil stays in; losing
        // the group clears it in any case.
        if (ohneGruppe || !z.kombi)
            script += QStringLiteral(", Jahrgangsstufe = null ");
        script += QStringLiteral("where id = :ID; Update schueler Set Abgangsdatum = null, Nachschule = '', NachSchulformID = null, "
                                 "Wiederholer = :Wiederholer where id = :SchuelerID; ");
        // Besides the row, the pupil's leaving data are cleared, so this also serves to take back
        // a departure.
        ausfuehren(script, {{QStringLiteral("ID"), z.id},
                            {QStringLiteral("Wiederholer"), wiederholer(mitWiederholung)},
                            {QStringLiteral("SchuelerID"), m_schueler}});
        if (ohneGruppe)
            return;
        const QString eltern = QStringLiteral("(select sv.verantwortlicherid from schuelerverantwortlicher sv where sv.schuelerid = :SchuelerID)");
        QString wieder = QStringLiteral("update elternschaft set Bis = null where Gruppeid = :GruppeID and Bis = :Bis and VerantwortlicherId in %1; ")
                             .arg(eltern);
        for (const char* t : {"schulvorstand", "klassenkonferenz", "gesamtkonferenz", "fachkonferenzteilnahme"})
            wieder += QStringLiteral("update %1 set Bis = null where Gruppeid = :GruppeID and Bis = :Bis and (PersonID = :SchuelerID or PersonID "
                                     "in %2); ")
                          .arg(QLatin1String(t), eltern);
        // Reopens only offices that ended on the same day as the row: for a row ended on 31 July,
        // an office closed on 31 July is open again, one closed on 1 March stays closed. A row
        // without end date binds null, and an SQL comparison with null matches nothing.
        ausfuehren(wieder, {{QStringLiteral("GruppeID"), z.gruppe},
                            {QStringLiteral("Bis"), z.ende.isValid() ? QVariant(z.ende.date()) : QVariant(QMetaType(QMetaType::QDate))},
                            {QStringLiteral("SchuelerID"), m_schueler}});
    }

    QString meldung(const TZeile& z, bool ohneGruppe) const
    {
        const QString liste = QStringLiteral("\"%s\" ist nun in der Liste \"Ohne Gruppenzuordnung\"");
        if (ohneGruppe)
            return liste;
        TVisQuery q(modellDb(), QStringLiteral("Select sj.bezeichnung as Schuljahr, sf.kuerzel as Schulform, j.id, j.Status, j.gruppeid, "
                                               "g.Bezeichnung as KBezeichnung from jahrgangsdaten j left outer join gruppe g on (j.GruppeID = "
                                               "g.id) left outer join schulgliederung sg on (sg.id = g.schulgliederungid) left outer join "
                                               "schuljahr sj on (sj.id = sg.schuljahrid) left outer join schulform sf on (sf.id = "
                                               "sg.schulformid) where j.iD = :ID "));
        q.SetParamInteger(QStringLiteral("ID"), z.id);
        q.Open();
        // The row is read after the updates, so a group id of null, 0 or -1 here means that the
        // pupil now stands in the list without group.
        if (q.Eof() || q.FieldIsNull(QStringLiteral("gruppeid")) || q.FieldAsInteger(QStringLiteral("gruppeid")) <= 0)
            return liste;
        return QStringLiteral("\"%s\" ist nun in der Gruppe ") + q.FieldAsString(QStringLiteral("KBezeichnung")) + QStringLiteral(" [") +
               q.FieldAsString(QStringLiteral("Schuljahr")) + QStringLiteral(" - ") + q.FieldAsString(QStringLiteral("Schulform")) +
               QLatin1Char(']');
    }

    // One pass; whether the pupil is without group afterwards.
    bool durchgang()
    {
        zeilenLesen();
        // Must run before the newest row is deleted, because the sibling count includes that row.
        // With it gone, a pupil and one sibling would count as 1 and the guardians would lose
        // offices they hold through the sibling.
        if (m_neu.gruppe > 0 && m_neu.status == jgdsNormal)
            teilnahmenDerZielgruppeLoeschen();
        // When repeating, modus is ignored: the group is dropped only once a single normal row is
        // left.
        const bool ohneGruppe = m_wiederholen ? (m_vorher.id == -1 && m_neu.status == jgdsNormal) : m_modus == 2;
        const int s = m_neu.status;
        // These statuses mark a departure, so undoing them means setting the same row back to
        // normal. The row and its enrolments are kept.
        const bool bleibt = s == jgdsAbgang || s == jgdsUebergang || s == jgdsUeberweisung || s == jgdsUeberganginnerhalbSchule ||
                            s == jgdsUeberweisungInnerhalbSchule;
        bool entfernt = false;
        if (!bleibt) {
            // Dependent records go before the year-data row they refer to. A pupil who only loses
            // the group keeps the row and its jgdsonderpaed records but not the enrolments.
            QString script = QStringLiteral("Delete from belegung where JahrgangsdatenID = :ID; ");
            if (!ohneGruppe)
                script += QStringLiteral("Delete from jgdsonderpaed where JahrgangsdatenID = :ID; Delete from jahrgangsdaten where id = :ID; ");
            ausfuehren(script, {{QStringLiteral("ID"), m_neu.id}});
            entfernt = !ohneGruppe;
        }
        if (entfernt) {
            zuruecksetzen(m_vorher, m_wiederholung, false);
            // Without a previous row nothing was left to reopen, so the text names the list
            // without group.
            m_meldung = m_vorher.id == -1 ? meldung(m_vorher, true) : meldung(m_vorher, false);
        } else {
            zuruecksetzen(m_neu, false, ohneGruppe);
            m_meldung = meldung(m_neu, ohneGruppe);
        }
        return ohneGruppe;
    }

    QString m_schueler;
    int m_modus;
    bool m_wiederholen;
    TZeile m_neu;
    TZeile m_vorher;
    bool m_wiederholung = false;
    QStringList m_stufen;
    QString m_meldung;
};

} // namespace

int TMyJGDList::CountExtern() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += Items(i)->bExtern ? 1 : 0;
    return n;
}

int TMyJGDList::CountGruppe0() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += Items(i)->bGruppe0 ? 1 : 0;
    return n;
}

// Searches from the end; in a list filled by JahrgangsdatenZeilenLaden, newest first, this finds
// the oldest row without group id.
TMyJGD* TMyJGDList::LastExtern() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->bExtern)
            return Items(i);
    return nullptr;
}

// Appends to the list without clearing it, so a second call on the same list would add the rows
// again.
void JahrgangsdatenZeilenLaden(int personId, TMyJGDList& liste)
{
    TVisQuery q(modellDb(), QStringLiteral("Select j.id as jgdID, j.Status, g.Bezeichnung as GruppenBezeichnung, ") + QLatin1String(kZeilenEnde));
    q.SetParamInteger(QStringLiteral("SchuelerID"), personId);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        auto* z = new TMyJGD;
        z->jgdID = int(q.FieldAsInteger(QStringLiteral("jgdID")));
        z->Status = TJahrgangsdatenStatus(q.FieldAsInteger(QStringLiteral("Status")));
        // Only a null id counts as external. A row that the undo took out of its group holds -1
        // and goes through the other branch, with bExtern left false.
        if (q.FieldIsNull(QStringLiteral("GruppeID"))) {
            z->GruppeID = -2;
            z->bExtern = true;
        } else {
            z->GruppeID = int(q.FieldAsInteger(QStringLiteral("GruppeID")));
            z->bGruppe0 = q.FieldAsString(QStringLiteral("GruppenBezeichnung")) == QLatin1String("0");
        }
        liste.Add(z);
    }
}

QString GruppenwechselRuecknahmeAusfuehren(const QString& schuelerId, int modus, bool wiederholen)
{
    QString ergebnis;
    try {
        // All passes share this one transaction, so a failure in a later pass also takes back the
        // earlier ones.
        TPersistenceManager::Instance().RunInTransaction([&] { ergebnis = TRuecknahme(schuelerId, modus, wiederholen).Ausfuehren(); });
    } catch (const Exception& e) {
        throw EModelError(QStringLiteral("Die Rücknahme des Gruppenwechsels ist fehlgeschlagen:\n") + e.message());
    }
    return ergebnis;
}

} // namespace orvik
