/*
 * Implements a staff member on top of TPerson: field changes, lookups, abbreviation checks,
 * privacy marking, validation and copying. Subjects, Lehramt and Dienstbezeichnung are held as ids
 * and resolved on each call, so a lookup can yield null. IsValid adds its errors to those of
 * TPerson and asks the database whether the abbreviation is free. The privacy methods mark data,
 * reading addresses and contacts first if needed; a later save has to carry the marks out.
 */
#include "datamodel/lehrer.h"

#include "datamodel/applicationdata.h"
#include "datamodel/dienstbezeichnungenliste.h"
#include "datamodel/faecherliste.h"
#include "datamodel/lehraemterliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/modelmeldungen.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"
#include "platform/util/exception.h"

namespace orvik {

// Both lists exist from construction on, so the accessors, validation and copying dereference them
// without a null check.
TLehrer::TLehrer()
    : FFachStunden(std::make_unique<TFachStundenListe>(this)), FEinsatzInListe(std::make_unique<TEinsatzInListe>(this))
{
}

TLehrer::~TLehrer() = default;

void TLehrer::SetKuerzel(const QString& v) { SetField(FKuerzel, v); }
// at() throws std::out_of_range for an index outside 0 to 2; a negative index turns into a huge
// size_t and throws as well.
void TLehrer::SetFachId(int index, const TtiOID& id) { SetField(FFachIds.at(size_t(index)), id); }
TFach* TLehrer::Fach(int index) const { return FachDerSchule(FFachIds.at(size_t(index))); }
// A null pointer clears the slot by storing a default-constructed id; SetLehramt and
// SetDienstbezeichnung do the same.
void TLehrer::SetFach(int index, const TFach* fach) { SetFachId(index, fach ? fach->OID() : TtiOID()); }
void TLehrer::SetLehramtId(const TtiOID& id) { SetField(FLehramtId, id); }
void TLehrer::SetDienstbezeichnungId(const TtiOID& id) { SetField(FDienstbezeichnungId, id); }
void TLehrer::SetLehramt(const TLehramt* l) { SetLehramtId(l ? l->OID() : TtiOID()); }
void TLehrer::SetDienstbezeichnung(const TDienstbezeichnung* d) { SetDienstbezeichnungId(d ? d->OID() : TtiOID()); }
void TLehrer::SetZugang(const QDateTime& v) { SetField(FZugang, v); }
void TLehrer::SetAbgang(const QDateTime& v) { SetField(FAbgang, v); }
void TLehrer::SetGrund(const QString& v) { SetField(FGrund, v); }
void TLehrer::SetAbgeordnetAn(const QString& v) { SetField(FAbgeordnetAn, v); }
void TLehrer::SetZZBeurlaubt(bool v) { SetField(FZZBeurlaubt, v); }
void TLehrer::SetRegelstunden(double v) { SetField(FRegelstunden, v); }
void TLehrer::SetMehrunterricht(double v) { SetField(FMehrunterricht, v); }
void TLehrer::SetArbZeitKontoPlus(double v) { SetField(FArbZeitKontoPlus, v); }
void TLehrer::SetArbZeitKontoMinus(double v) { SetField(FArbZeitKontoMinus, v); }
void TLehrer::SetStdAndereSchule(double v) { SetField(FStdAndereSchule, v); }
void TLehrer::SetStdUnterrichtHier(double v) { SetField(FStdUnterrichtHier, v); }
void TLehrer::SetErmaessigung(double v) { SetField(FErmaessigung, v); }
void TLehrer::SetNeuaufnahme(bool v) { SetField(FNeuaufnahme, v); }
void TLehrer::SetPersonalnummer(const QString& v) { SetField(FPersonalnummer, v); }
void TLehrer::SetProbezeit(bool v) { SetField(FProbezeit, v); }
void TLehrer::SetBeamter(bool v) { SetField(FBeamter, v); }
void TLehrer::SetLehrkraft(bool v) { SetField(FLehrkraft, v); }
void TLehrer::SetFunktion(const QString& v) { SetField(FFunktion, v); }
void TLehrer::SetBemerkung(const QString& v) { SetField(FBemerkung, v); }

// No id, no list and a failed lookup all end in null, so callers cannot tell these cases apart.
// Dienstbezeichnung() follows the same pattern.
TLehramt* TLehrer::Lehramt() const
{
    try {
        TLehraemterListe* l = ApplicationData().Lehraemter();
        return l && !FLehramtId.IsNull() ? l->Find(FLehramtId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

TDienstbezeichnung* TLehrer::Dienstbezeichnung() const
{
    try {
        TDienstbezeichnungenListe* l = ApplicationData().Dienstbezeichnungen();
        return l && !FDienstbezeichnungId.IsNull() ? l->Find(FDienstbezeichnungId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

QString TLehrer::Fullname() const
{
    QString s;
    // Empty parts are skipped so that no double blanks arise: "Dr.", "Anna", "", "", "Berg" gives
    // "Dr. Anna Berg" once the last blank is trimmed.
    for (const QString& t : {AkadTitel(), Rufname(), AdelsTitel(), Namenszusatz(), Nachname()})
        if (!t.isEmpty())
            s += t + QLatin1Char(' ');
    return s.trimmed();
}

bool TLehrer::IstAbgegangen(const QDateTime& vglDatum) const
{
    // An Abgang before Zugang is ignored: leaving in July and entering in August of the same year
    // counts as present. Both comparisons are strict, so someone whose Abgang equals vglDatum has
    // not left yet.
    return FAbgang.isValid() && !(FZugang.isValid() && FAbgang < FZugang) && FAbgang < vglDatum;
}

bool TLehrer::Sichtbar(bool abgaengerAusblenden) const
{
    // Deleted staff stay hidden whatever the flag says; the flag governs just the leave,
    // secondment and leaver tests.
    if (Deleted())
        return false;
    if (abgaengerAusblenden && (FZZBeurlaubt || !FAbgeordnetAn.isEmpty() || IstAbgegangen()))
        return false;
    return true;
}

bool TLehrer::KuerzelEindeutig(const TtiOID& lehrerId, const QString& kuerzel)
{
    try {
        // The teacher's own row is excluded by id, so saving an unchanged abbreviation does not
        // collide with itself. Rows of deleted persons are left out and do not block the
        // abbreviation.
        TVisQuery q(TPersistenceManager::Instance().Database(),
                    QStringLiteral("SELECT   COUNT(*) AS Anzahl FROM   lehrer l INNER JOIN person p ON (p.id = l.id) WHERE   (NOT p.Deleted) AND "
                                   "(l.kuerzel = :Kuerzel) AND (l.id <> :LehrerID)"));
        q.SetParamString(QStringLiteral("Kuerzel"), kuerzel);
        q.SetParamInteger(QStringLiteral("LehrerID"), lehrerId.AsInteger());
        q.Open();
        // COUNT(*) delivers one row even without a match, so the value 0, not an empty result,
        // means free.
        return !q.Eof() && q.FieldAsInteger(QStringLiteral("Anzahl")) == 0;
    } catch (const Exception& e) {
        // A lost connection must not let a second holder through.
        ZeigeModelFehler(QStringLiteral("Fehler beim Verbinden: ") + e.message());
        return false;
    }
}

namespace {

// The prefix's "%" and "_" taken literally in a LIKE pattern.
QString likePraefix(const QString& praefix)
{
    QString s = praefix;
    // The backslash must be doubled first; done later, it would also double the ones put before
    // "%" and "_". Example: "A_" becomes "A\_%", which matches "A_1" but not "AB1".
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s + QLatin1Char('%');
}

} // namespace

// Loads the abbreviations that start with the prefix and picks the first free one in memory: the
// prefix itself, then the prefix with 1, 2 and so on. Unlike KuerzelEindeutig, the query includes
// deleted persons, so their abbreviations are avoided too.
QString TLehrer::EindeutigesKuerzel(const TtiOID& lehrerId, const QString& praefix, TtiOID* geloeschterLehrer)
{
    // Reset before the query, so the caller gets a defined id even when no row matches or the
    // query fails.
    if (geloeschterLehrer)
        *geloeschterLehrer = TtiOID();
    try {
        TVisQuery q(TPersistenceManager::Instance().Database(),
                    QStringLiteral("SELECT   l.kuerzel, l.id, p.deleted FROM   lehrer l INNER JOIN person p ON (p.id = l.id) WHERE   "
                                   "l.kuerzel LIKE :Praefix"));
        q.SetParamString(QStringLiteral("Praefix"), likePraefix(praefix));
        q.Open();
        QStringList kuerzel;
        // Position of the teacher's own row in the list; -1, which matches no index, when the
        // teacher has no such row.
        int eigene = -1;
        for (; !q.Eof(); q.Next()) {
            const QString k = q.FieldAsString(QStringLiteral("kuerzel"));
            if (TtiOID(q.FieldAsInteger(QStringLiteral("id"))) == lehrerId)
                eigene = int(kuerzel.size());
            // Reports just a deleted holder of the prefix itself, ignoring case; a deleted "Be1"
            // is not reported for the prefix "Be".
            if (q.FieldAsBoolean(QStringLiteral("deleted")) && k.compare(praefix, Qt::CaseInsensitive) == 0 && geloeschterLehrer)
                *geloeschterLehrer = TtiOID(q.FieldAsInteger(QStringLiteral("id")));
            kuerzel << k;
        }
        if (kuerzel.isEmpty())
            return praefix;
        // Free: not in the list, or only as the teacher's own row.
        const auto frei = [&](const QString& kandidat) {
            for (int i = 0; i < kuerzel.size(); ++i)
                if (i != eigene && kuerzel[i].compare(kandidat, Qt::CaseInsensitive) == 0)
                    return false;
            return true;
        };
        if (frei(praefix))
            return praefix;
        // Example: with "Be", "Be1" and "Be3" held by others, 1 is taken and 2 is free, so the
        // result is "Be2".
        for (int i = 1; i < kuerzel.size(); ++i) {
            const QString kandidat = QStringLiteral("%1%2").arg(praefix).arg(i);
            if (frei(kandidat))
                return kandidat;
        }
        // Reached when the prefix and every number below the row count are taken. These use up all
        // rows, so the count itself is free: "Be" and "Be1" are two rows and give "Be2".
        return QStringLiteral("%1%2").arg(praefix).arg(kuerzel.size());
    } catch (const Exception& e) {
        ZeigeModelFehler(QStringLiteral("Fehler beim Verbinden: ") + e.message());
        return praefix;
    }
}

// A picture in state posEmpty keeps that state; any other state becomes posDelete.
void TLehrer::BildDatenschutz() { Bild().SetObjectState(Bild().ObjectState() == posEmpty ? posEmpty : posDelete); }

void TLehrer::AdressenDatenschutz()
{
    // An unread list has no entries to walk through, so it must be read before the loop can mark
    // them. KontakteDatenschutz does the same.
    if (Adressen().ObjectState() == posEmpty)
        Adressen().Read();
    for (int i = 0; i < Adressen().Count(); ++i)
        Adressen().GetItems(i)->SetDeleted(true);
}

void TLehrer::KontakteDatenschutz()
{
    if (Kontakte().ObjectState() == posEmpty)
        Kontakte().Read();
    for (int i = 0; i < Kontakte().Count(); ++i)
        Kontakte().GetItems(i)->SetDeleted(true);
}

bool TLehrer::IsValid(TtiObjectErrors& errors) const
{
    // The caller's list may already hold errors, so success is measured by growth: two errors
    // before and two after still means valid.
    const qsizetype before = errors.size();
    TPerson::IsValid(errors);
    // A deleted teacher needs no abbreviation, which also spares the database query.
    if (Deleted())
        return errors.size() == before;
    // The query runs just for a non-blank abbreviation and uses the trimmed text, so surrounding
    // blanks do not make it look different.
    if (FKuerzel.trimmed().isEmpty())
        errors << TtiObjectError{QStringLiteral("Kürzel"), QStringLiteral("Lehrer : Es wurde kein Kürzel angegeben.")};
    else if (!KuerzelEindeutig(OID(), FKuerzel.trimmed()))
        errors << TtiObjectError{QStringLiteral("Kürzel"), QStringLiteral("Lehrer: Das Kürzel \"%1\" ist schon vergeben.").arg(FKuerzel)};
    FFachStunden->IsValid(errors);
    return errors.size() == before;
}

void TLehrer::Children(std::vector<TtiObject*>& out) const
{
    // The pointers handed out remain owned by this object; receivers must not delete them.
    TPerson::Children(out);
    out.push_back(FFachStunden.get());
    out.push_back(FEinsatzInListe.get());
}

void TLehrer::AssignPublishedProps(const TtiObject& source)
{
    TPerson::AssignPublishedProps(source);
    // A source that is a person but no teacher still passes on its TPerson part; the teacher
    // fields then stay as they are. Ids and lists are copied by AssignClassProps.
    const auto* l = dynamic_cast<const TLehrer*>(&source);
    if (!l)
        return;
    SetKuerzel(l->FKuerzel);
    SetZugang(l->FZugang);
    SetAbgang(l->FAbgang);
    SetGrund(l->FGrund);
    SetAbgeordnetAn(l->FAbgeordnetAn);
    SetZZBeurlaubt(l->FZZBeurlaubt);
    SetRegelstunden(l->FRegelstunden);
    SetMehrunterricht(l->FMehrunterricht);
    SetArbZeitKontoPlus(l->FArbZeitKontoPlus);
    SetArbZeitKontoMinus(l->FArbZeitKontoMinus);
    SetStdAndereSchule(l->FStdAndereSchule);
    SetStdUnterrichtHier(l->FStdUnterrichtHier);
    SetErmaessigung(l->FErmaessigung);
    SetNeuaufnahme(l->FNeuaufnahme);
    SetPersonalnummer(l->FPersonalnummer);
    SetProbezeit(l->FProbezeit);
    SetBeamter(l->FBeamter);
    SetLehrkraft(l->FLehrkraft);
    SetFunktion(l->FFunktion);
    SetBemerkung(l->FBemerkung);
}

void TLehrer::AssignClassProps(const TtiObject& source)
{
    TPerson::AssignClassProps(source);
    if (const auto* l = dynamic_cast<const TLehrer*>(&source)) {
        SetLehramtId(l->FLehramtId);
        SetDienstbezeichnungId(l->FDienstbezeichnungId);
        for (int i = 0; i < 3; ++i)
            SetFachId(i, l->FFachIds.at(size_t(i)));
        // Copies into the existing lists instead of replacing them, so references from
        // FachStunden() and EinsatzInListe() stay valid.
        FFachStunden->Assign(*l->FFachStunden);
        FEinsatzInListe->Assign(*l->FEinsatzInListe);
    }
}

QVariant TLehrer::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Kuerzel"))
        return FKuerzel;
    if (PropIs(name, "Personalnummer"))
        return FPersonalnummer;
    if (PropIs(name, "AbgeordnetAn"))
        return FAbgeordnetAn;
    if (PropIs(name, "ZZBeurlaubt"))
        return FZZBeurlaubt;
    // Names not handled above are left to TPerson.
    return TPerson::GetPropValue(name);
}

} // namespace orvik
