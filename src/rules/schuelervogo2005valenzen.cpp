// Regulation 2005 and later: the test of the valence search whether the
// course obligations can still be met by the valences left open.
#include "rules/schuelervogo2005.h"

#include "rules/echeck.h"
#include "rules/lockerebelegung.h"

#include <utility>

namespace orvik {

namespace {
// runs of one test before it gives up proving anything
constexpr int MaxLaeufe = 256;
constexpr int OhneLimit = 1000;
} // namespace

TSchuelerVOGO2005::TSchuelerVOGO2005(const QString& nschuelernr) : TCheckSchueler(nschuelernr) {}

TSchuelerVOGO2005::~TSchuelerVOGO2005() = default;

// The precheck (exam subjects, languages, weekly hours, sport hours over
// all valences of a course) reads no valence in use; the obligations raise
// EZulassung, EFalscheDaten for a missing language, or a plain failure.
bool TSchuelerVOGO2005::VorpruefungOhneValenzen() const
{
    return true;
}

void TSchuelerVOGO2005::BereiteValenzSucheVor()
{
    if (m_lockereBelegung)
        m_lockereBelegung->Vergessen();
}

bool TSchuelerVOGO2005::LockereSuche(std::initializer_list<int> halbjahre, int limit, bool nurLK, bool markieren)
{
    return FLockereBelegung->Suche(FFaecher, m_lockereGruppen, halbjahre, limit, nurLK, markieren);
}

TSchuelerVOGO2005::TLockererLauf TSchuelerVOGO2005::LockererLauf()
{
    FLockereBelegung->NeuerLauf();
    // every limit of the attempts' parameter blocks is a limit of competence
    // courses: without one the searches admit at least as much
    const TAuswahlParameter ohneLimit{OhneLimit, OhneLimit, OhneLimit};
    try {
        PruefeBelegungsverpflichtungen(ohneLimit);
    } catch (const ECheck&) {
        return TLockererLauf::gescheitert;
    } catch (const Exception&) {
        return TLockererLauf::unbekannt;
    }
    return TLockererLauf::bestanden;
}

// Why a false answer is exact. Every course list of a combination of the
// open valences (any choice of the themed courses included) is a part of
// the relaxed set, course for course with the same data and valence, so a
// real search finds nothing that the relaxed search cannot choose, and
// marks as used what the relaxed choice marks (all stand-ins of a course
// together). The obligations read the course lists only through these
// searches and combine their outcomes with and/or, so a passing real check
// has its twin among the runs of the walk: the choice found by each real
// search, or nothing where it found nothing; a smaller choice kept in its
// place marks fewer courses and lets the same twin go on. The first run
// without marks finds wherever it can; without marks the searches do not
// depend on each other, and finding never makes the and/or fail. So when
// the run without marks fails, or the walk ends with every run failed and
// every course set looked at, no combination of the branch passes the
// obligations. The relaxed set groups its courses by subject as a real
// list does only while all valences of a subject agree on spelling,
// category and task field; otherwise nothing is proven.
bool TSchuelerVOGO2005::BelegungMoeglich(int frei)
{
    if (!m_lockereBelegung)
        m_lockereBelegung = std::make_unique<TLockereBelegung>();
    TLockereBelegung& locker = *m_lockereBelegung;
    if (!locker.Vorbereiten(*this) || locker.ZeugeGilt(frei))
        return true;
    locker.Aufbauen(frei);

    // the relaxed set takes the place of the course list while it runs
    struct Tausch
    {
        TSchuelerVOGO2005& s;
        TInfoText beleg;
        bool aufnehmen;
        Tausch(TSchuelerVOGO2005& schueler, TLockereBelegung& l)
            : s(schueler), beleg(schueler.BelegInfoText), aufnehmen(schueler.BelegungsFehlerAufnehmen)
        {
            std::swap(s.Kurse, l.Kurse());
            s.FLockereBelegung = &l;
            s.BelegungsFehlerAufnehmen = false;
        }
        ~Tausch()
        {
            std::swap(s.Kurse, s.FLockereBelegung->Kurse());
            s.FLockereBelegung = nullptr;
            s.BelegungsFehlerAufnehmen = aufnehmen;
            s.BelegInfoText = beleg;
            s.FFaecher.Clear();
        }
    } tausch(*this, locker);

    locker.StarteWalk(false);
    switch (LockererLauf()) {
    case TLockererLauf::gescheitert: return false;
    case TLockererLauf::unbekannt: return true;
    case TLockererLauf::bestanden: break;
    }
    locker.StarteWalk(true);
    for (int n = 0; n < MaxLaeufe; ++n) {
        switch (LockererLauf()) {
        case TLockererLauf::bestanden: locker.MerkeZeugen(); return true;
        case TLockererLauf::unbekannt: return true;
        case TLockererLauf::gescheitert: break;
        }
        if (!locker.NaechsteWahl())
            return locker.Unvollstaendig();
    }
    return true;
}

} // namespace orvik
