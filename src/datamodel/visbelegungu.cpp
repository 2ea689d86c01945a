// Visitors of the enrolments of year records (table belegung) with their
// two assessments.
#include "datamodel/aktivebelegung.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/belegungsinhaber.h"
#include "datamodel/faecherliste.h"
#include "datamodel/gespeichertebelegung.h"
#include "datamodel/kursbelegungref.h"
#include "datamodel/kurseliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Kind and value of one assessment, both NULL outside the enrolment's half-years.
void bindBewertung(TVisQuery& q, const TBewertung& b, bool geschrieben, int nr)
{
    // Both names are built from nr, so nr 1 addresses BewertungsArt1 and BewertungsWert1. They
    // have to match the column names in kSpalten, from which the statements take their parameters.
    const QString art = QStringLiteral("BewertungsArt%1").arg(nr);
    const QString wert = QStringLiteral("BewertungsWert%1").arg(nr);
    if (geschrieben)
        q.SetParamInteger(art, int(b.Art()));
    else
        q.SetParamNull(art, QMetaType::Int);
    // The value is stored for kind baWert alone. With another kind the column becomes NULL, and
    // mapBewertung sets 0 for it on reading without looking at the column.
    if (geschrieben && b.Art() == baWert)
        q.SetParamInteger(wert, b.Wert());
    else
        q.SetParamNull(wert, QMetaType::Int);
}

// Binds a parameter for each column in kSpalten, for insert and update alike; the id, the counters
// and the year record are left to the callers. The concrete class of the enrolment decides how
// course, subject and course name are stored.
void bindBelegung(TVisQuery& q, const TBelegung& b)
{
    q.SetParamInteger(QStringLiteral("Von"), b.Von());
    q.SetParamInteger(QStringLiteral("Bis"), b.Bis());
    q.SetParamInteger(QStringLiteral("Art"), int(b.Art()));
    // The half-years decide which assessments are written. With Von 1 and Bis 1 the first is
    // stored and both columns of the second become NULL; with Von 2 and Bis 2 it is the other way
    // round; Von 1 and Bis 2 stores both. The index counts from 0, the column suffix from 1.
    bindBewertung(q, b.GetBewertung(0), b.Von() == 1, 1);
    bindBewertung(q, b.GetBewertung(1), b.Bis() == 2, 2);
    q.SetParamInteger(QStringLiteral("FremdsprachenTyp"), int(b.FremdsprachenTyp()));
    q.SetParamInteger(QStringLiteral("Niveau"), int(b.Niveau()));
    const TFach* fach = b.Fach();
    const QVariant fachId = fach ? fach->OID().AsVariant() : TtiOID().AsVariant();
    if (const auto* a = dynamic_cast<const TAktiveBelegung*>(&b)) {
        // Course and subject exclude each other in the row: with a course, KursId is filled and
        // FachId gets the empty id, because the subject can then be had from the joined kurs row
        // as KFachId. Without a course the enrolment's own subject is stored.
        q.SetParam(QStringLiteral("KursId"), a->Kurs() ? a->Kurs()->OID().AsVariant() : TtiOID().AsVariant());
        q.SetParam(QStringLiteral("FachId"), a->Kurs() ? TtiOID().AsVariant() : fachId);
        if (a->Kurs())
            q.SetParamString(QStringLiteral("KursBezeichnung"), a->Kurs()->Bezeichnung());
        else
            q.SetParamNull(QStringLiteral("KursBezeichnung"));
    } else if (const auto* g = dynamic_cast<const TGespeicherteBelegung*>(&b)) {
        // This kind is written without a link to a course. Its course name and subject stand in
        // the row itself, so reading it back needs no row of kurs.
        q.SetParam(QStringLiteral("KursId"), TtiOID().AsVariant());
        q.SetParam(QStringLiteral("FachId"), fachId);
        q.SetParamString(QStringLiteral("KursBezeichnung"), g->Kursbezeichnung());
    } else {
        // A further subclass of TBelegung must get its own branch here and in the readers; until
        // then saving it ends in this exception instead of writing a row with unbound columns.
        throw EModelError(QStringLiteral("Fehler beim Speichern einer belegung. Unbekannte Art der belegung \"%1\"").arg(b.ClassName()));
    }
}

// Kind 4 or more (or NULL) counts as none in the list read; the single
// read passes it to the setter.
void mapBewertung(TVisQuery& q, TBewertung& b, int nr, bool geprueft)
{
    int art = int(q.FieldAsInteger(QStringLiteral("BewertungsArt%1").arg(nr)));
    // Negative kinds are caught as well, while baUnbekannt itself still passes. The replacement
    // happens before SetArt, so the setter never sees the rejected number.
    if (geprueft && (art < 0 || art > int(baUnbekannt)))
        art = baKeine;
    b.SetArt(art);
    // Asks the object for its kind after SetArt rather than testing the raw number, so value and
    // kind agree whatever the setter made of it.
    b.SetWert(b.Art() == baWert ? int(q.FieldAsInteger(QStringLiteral("BewertungsWert%1").arg(nr))) : 0);
}

// Common end of both readers, so both SELECTs must deliver all the columns named here. The flag
// geprueft affects the two assessments and nothing else.
void mapWerte(TVisQuery& q, TBelegung& b, bool geprueft)
{
    // This count is what a later update compares with the row, so it has to come from the same
    // read as the other values.
    b.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    b.SetVon(int(q.FieldAsInteger(QStringLiteral("Von"))));
    b.SetBis(int(q.FieldAsInteger(QStringLiteral("Bis"))));
    b.SetArt(int(q.FieldAsInteger(QStringLiteral("Art"))));
    b.SetFremdsprachenTyp(int(q.FieldAsInteger(QStringLiteral("FremdsprachenTyp"))));
    mapBewertung(q, b.GetBewertung(0), 1, geprueft);
    mapBewertung(q, b.GetBewertung(1), 2, geprueft);
    b.SetNiveau(int(q.FieldAsInteger(QStringLiteral("Niveau"))));
}

// The course by its id in the owner's division, else the subject.
void mapKursOderFach(TVisQuery& q, TAktiveBelegung& b, const TBelegungsInhaber* inhaber)
{
    const TtiOID kursId = TtiOID::FromVariant(q.FieldValue(QStringLiteral("KursId")));
    // The lookup needs an owner and a KursId; without either, kurse stays null and the subject is
    // tried. The course is one from the owner's own list, not a new object.
    TKurseListe* kurse = inhaber && !kursId.IsNull() ? inhaber->KurseDerGliederung() : nullptr;
    TKurs* kurs = kurse ? kurse->Find(kursId) : nullptr;
    // A course that is found wins over FachId. If KursId leads to no course, FachId decides, and
    // when that is NULL too, neither is set.
    if (kurs)
        b.SetKurs(kurs);
    else if (!q.FieldIsNull(QStringLiteral("FachId")))
        b.SetFach(FachDerSchule(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId")))));
}

// Fills a list of enrolments, either for one year record or, through PrefetchSQL, for many at
// once. Both ways end in MapRowToObject, so the two statements must return the same columns apart
// from _Key.
class TVisBelegungen_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // An empty list is read when the walk started at the list itself or at the prefetch root.
        // Met while walking from another object, such as its year record, it is left alone.
        return isIn<TBelegungenListe>(o, posEmpty) && (WalkRoot() == &o || WalkRoot() == JahrgangsdatenVorabWurzel());
    }
    QString SQL() const override
    {
        // The left join keeps enrolments without a course. The course's name and subject get the
        // aliases KBezeichnung and KFachId, since the enrolment has columns of its own for both.
        return QStringLiteral("SELECT   b.Id, b.UpdateCount, b.Von, b.Bis, b.Art, b.BewertungsArt1,   b.BewertungsWert1, b.BewertungsArt2, "
                              "b.BewertungsWert2, b.FremdsprachenTyp, b.Niveau,   b.KursId, k.Bezeichnung KBezeichnung, KursBezeichnung,   "
                              "b.FachId, k.FachId KFachId FROM   belegung b LEFT JOIN kurs k ON (b.KursId = k.Id) WHERE   "
                              "JahrgangsdatenId = :JahrgangsdatenId");
    }
    QString PrefetchSQL(int keys) const override
    {
        // Here _Key carries the year record's id, the counterpart of PrefetchKey. Sorting by it
        // first keeps the rows of one list together.
        return QStringLiteral("SELECT   b.JahrgangsdatenId AS _Key, b.Id, b.UpdateCount, b.Von, b.Bis, b.Art, b.BewertungsArt1,   "
                              "b.BewertungsWert1, b.BewertungsArt2, b.BewertungsWert2, b.FremdsprachenTyp, b.Niveau,   b.KursId, "
                              "k.Bezeichnung KBezeichnung, KursBezeichnung,   b.FachId, k.FachId KFachId FROM   belegung b LEFT JOIN "
                              "kurs k ON (b.KursId = k.Id) WHERE   b.JahrgangsdatenId") +
               InList(keys) + QStringLiteral(" ORDER BY b.JahrgangsdatenId, b.Id");
    }

protected:
    // Must give the same number that the statement returns as _Key, the id of the list's owner; a
    // list without an owner gets 0.
    qint64 PrefetchKey(const TtiObject& o) const override { return o.Owner() ? o.Owner()->OID().AsInteger() : 0; }
    void SetupParams(TVisQuery& q) override
    {
        const TtiObject* owner = Visited->Owner();
        q.SetParam(QStringLiteral("JahrgangsdatenId"), owner ? owner->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        const auto* inhaber = dynamic_cast<const TBelegungsInhaber*>(Visited->Owner());
        std::unique_ptr<TBelegung> b;
        // The owner decides which class the items get, not the row. Without a suitable owner the
        // items become active enrolments.
        if (inhaber && inhaber->HaeltGespeicherteBelegungen()) {
            auto g = std::make_unique<TGespeicherteBelegung>();
            BeginItem(*g);
            if (q.FieldIsNull(QStringLiteral("KursId"))) {
                g->SetKursBezeichnung(q.FieldAsString(QStringLiteral("KursBezeichnung")));
                if (!q.FieldIsNull(QStringLiteral("FachId")))
                    g->SetFachId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId"))));
            } else {
                // A row with a course has FachId empty when it was written by bindBelegung, so
                // name and subject are copied from the joined course.
                g->SetKursBezeichnung(q.FieldAsString(QStringLiteral("KBezeichnung")));
                g->SetFachId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("KFachId"))));
            }
            b = std::move(g);
        } else {
            auto a = std::make_unique<TAktiveBelegung>();
            BeginItem(*a);
            mapKursOderFach(q, *a, inhaber);
            b = std::move(a);
        }
        b->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        // Runs while the unique_ptr still owns the item, so an exception from the mapping frees
        // it. Ownership is given up only in the AddItem call below.
        mapWerte(q, *b, true);
        AddItem(static_cast<TBelegungenListe&>(*Visited), b.release());
    }
};

// Reads a single enrolment that exists as an object with its id but without its values. The
// object's class is fixed already, so it selects the mapping here.
class TVisBelegung_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBelegung>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Von, Bis, Art, BewertungsArt1, BewertungsWert1, BewertungsArt2, BewertungsWert2, "
                              "FremdsprachenTyp, KursId, FachId, KursBezeichnung, Niveau FROM   belegung WHERE Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& b = static_cast<TBelegung&>(*Visited);
        if (auto* a = dynamic_cast<TAktiveBelegung*>(&b)) {
            mapKursOderFach(q, *a, a->Inhaber());
        } else if (auto* g = dynamic_cast<TGespeicherteBelegung*>(&b)) {
            // Takes name and subject from the row's own columns without a join, matching what
            // bindBelegung writes for this class.
            g->SetKursBezeichnung(q.FieldAsString(QStringLiteral("KursBezeichnung")));
            g->SetFachId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId"))));
        } else {
            throw EModelError(QStringLiteral("Fehler beim Lesen einer belegung. Unbekannte Art der belegung \"%1\"").arg(b.ClassName()));
        }
        mapWerte(q, b, false);
    }
};

// The one list of columns behind insert and update. A column added here also needs a parameter of
// the same name in bindBelegung. The separator must stay a comma and one space, as both statements
// are cut at it.
const char* const kSpalten = "Von, Bis, Art, BewertungsArt1, BewertungsWert1, BewertungsArt2, BewertungsWert2, FremdsprachenTyp, KursId, "
                             "FachId, KursBezeichnung, Niveau";

class TVisBelegung_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBelegung>(o, posCreate); }
    QString SQL() const override
    {
        const QString spalten = QString::fromLatin1(kSpalten);
        QString werte = QStringLiteral(":") + spalten;
        // Turns the column list into parameters: "Von, Bis" first becomes ":Von, Bis" and then
        // ":Von, :Bis".
        werte.replace(QStringLiteral(", "), QStringLiteral(", :"));
        return QStringLiteral("INSERT INTO belegung ( Id, UpdateCount, JahrgangsdatenId, ") + spalten +
               QStringLiteral(" ) VALUES ( :Id, :UpdateCount, :JahrgangsdatenId, ") + werte + QStringLiteral(" )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& b = static_cast<const TBelegung&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), b.UpdateCount());
        const TtiObject* jgd = b.Jahrgangsdaten();
        q.SetParam(QStringLiteral("JahrgangsdatenId"), jgd ? jgd->OID().AsVariant() : TtiOID().AsVariant());
        bindBelegung(q, b);
    }
};

class TVisBelegung_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBelegung>(o, posUpdate); }
    QString SQL() const override
    {
        // Each column becomes an assignment such as "Von = :Von". JahrgangsdatenId is not among
        // them, so an update never moves an enrolment to another year record.
        QStringList zuweisungen;
        for (const QString& s : QString::fromLatin1(kSpalten).split(QStringLiteral(", ")))
            zuweisungen << s + QStringLiteral(" = :") + s;
        // The row is hit only while its count is still the one that was read. If it has gone from
        // 3 to 4 in the meantime, the condition UpdateCount = 3 matches no row.
        return QStringLiteral("UPDATE belegung SET UpdateCount = :NewUpdateCount, ") + zuweisungen.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Has to supply Id, UpdateCount and NewUpdateCount, since bindBelegung binds none of them.
        BindGuard(q);
        bindBelegung(q, static_cast<const TBelegung&>(*Visited));
    }
};

// Also removes the enrolment behind a course's pupil reference.
class TVisBelegung_Delete : public TVisOwnedQry {
public:
    // Both classes share the statement, so a TKursBelegungRef must carry the id of the belegung
    // row, not that of the course or the pupil.
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBelegung>(o, posDelete) || isIn<TKursBelegungRef>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM belegung WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisBelegungRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBelegung_Read>(m, "StandardTask_Read", "TVisBelegung_Read");
    RegisterVisitorClass<TVisBelegungen_Read>(m, "StandardTask_Read", "TVisBelegungen_Read");
}

void RegisterVisBelegungSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBelegung_Create>(m, "StandardTask_Save", "TVisBelegung_Create");
    RegisterVisitorClass<TVisBelegung_Update>(m, "StandardTask_Save", "TVisBelegung_Update");
}

// Deletion belongs to the same task as create and update, but has its own function so that the
// caller can place it separately in the order of registration.
void RegisterVisBelegungDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBelegung_Delete>(m, "StandardTask_Save", "TVisBelegung_Delete");
}

} // namespace orvik
