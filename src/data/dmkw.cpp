// The year-group module's link to the course planner: switching it on and
// off, the planner part of the record rules and the write-back operations.
// The planner itself is reached only through the context's link.

#include "data/dm.h"
#include "data/dmkursplanerlink.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"

#include <vector>

namespace orvik {

namespace {

constexpr int KWStateChangedCode = 2054;
constexpr int QueryCloseKWCode = 2055;
constexpr int CloseKWCode = 2056;
constexpr int UpdateKWCode = 2064;

// Each pair holds the dataset's name in this module and the table name handed to the planner;
// kwNachPost compares the latter with "kurse".
const char* const KWTabellen[][2] = {
    {"LehrerTable", "lehrer"},   {"LehrerSperrenTable", "lehrersperren"}, {"KurseTable", "kurse"},
    {"LeistenTable", "leisten"}, {"SchuelerTable", "schueler"},          {"SLDTable", "sld"},
    {"PKurseTable", "pkurse"},   {"WahlInfoTable", "wahlinfo"},
};

// Runs the earlier handler first, then the planner's.
void danach(std::function<void(Dataset&)>& handler, std::function<void(Dataset&)> zusatz)
{
    // The old handler is copied before the reference is overwritten; capturing the reference would
    // make the new handler call itself without end. If the old handler throws, the planner's part
    // doesn't run, so a rejected record isn't passed on.
    auto alt = handler;
    handler = [alt, zusatz](Dataset& d) {
        if (alt)
            alt(d);
        zusatz(d);
    };
}

} // namespace

TDMKursplanerLink* TDM::kwLink()
{
    TDMKursplanerLink* link = FContext.KursplanerLink();
    if (!link)
        throw Exception(QStringLiteral("Der Kursplaner ist in diesem Programm nicht verfügbar."));
    return link;
}

// Stays silent while AktiviereKW loads the planner; that method sends the message itself once
// loading is done.
void TDM::UpdateKW()
{
    if (KWUpdateSenden)
        FContext.SendeKWNachricht(UpdateKWCode);
}

// Takes exclusive access, then the planner lock, then loads. A failure at any of these steps gives
// back what was taken before it, in reverse order, and passes the exception on.
void TDM::AktiviereKW()
{
    if (aktkw)
        return;
    TDMKursplanerLink* link = kwLink();
    FContext.ExklusivZugriff();
    try {
        link->SperreNehmen(*this);
    } catch (...) {
        FContext.KeinExklusivZugriff();
        throw;
    }
    aktkw = nullptr;
    memupdate = false;
    // Remembers exactly which datasets had their controls disabled, so that enableControls is
    // called once for each of them, on success as well as on failure.
    std::vector<Dataset*> gesperrt;
    for (const QString& n : FOrder)
        if (Dataset* d = dataset(n); d && d->isActive()) {
            d->disableControls();
            gesperrt.push_back(d);
        }
    auto danachLaden = [&] {
        for (Dataset* d : gesperrt)
            d->enableControls();
        KWUpdateSenden = true;
        AutoSldPos = true;
    };
    TKW* kw = nullptr;
    KWUpdateSenden = false;
    AutoSldPos = false;
    try {
        kw = link->Laden(*this);
    } catch (...) {
        danachLaden();
        link->SperreFreigeben(*this);
        FContext.KeinExklusivZugriff();
        FContext.SendeKWNachricht(UpdateKWCode);
        throw;
    }
    danachLaden();
    // The planner counts as active only from here on. While loading, aktkw is null, so the record
    // rules don't reach a half-loaded planner.
    aktkw = kw;
    memupdate = true;
    FContext.SendeKWNachricht(UpdateKWCode);
    for (Dataset* d : gesperrt)
        if (d->isActive())
            d->first();
    FContext.SendeKWNachricht(KWStateChangedCode);
}

void TDM::DeaktiviereKW()
{
    if (!aktkw)
        return;
    // A receiver that refuses raises here and the planner stays on.
    FContext.SendeKWNachricht(QueryCloseKWCode);
    FContext.SendeKWNachricht(CloseKWCode);
    TDMKursplanerLink* link = kwLink();
    TKW* kw = aktkw;
    // Cleared before the planner is released, so that a record rule triggered meanwhile no longer
    // hands a released pointer to the link.
    aktkw = nullptr;
    memupdate = false;
    link->Freigeben(kw);
    link->SperreFreigeben(*this);
    FContext.KeinExklusivZugriff();
    FContext.SendeKWNachricht(KWStateChangedCode);
}

void TDM::RefreshKW()
{
    if (!aktkw)
        return;
    // If a receiver refuses the closing, the exception leaves here and the running planner stays
    // as it was.
    DeaktiviereKW();
    AktiviereKW();
}

void TDM::CloseJahrgang()
{
    CloseTables();
    DeaktiviereKW();
    FContext.LoginZuruecksetzen();
}

void TDM::JahrgangChanged()
{
    if (FContext.AktJahrgang() == 0 || !FOpen)
        return;
    RefreshAllTables();
    if (FContext.AutomatischKWAktivieren() && !aktkw)
        AktiviereKW();
}

void TDM::SetSLDKurs(bool nurOpt)
{
    // Without an active planner this does nothing; the same holds for the write-back methods that
    // follow.
    if (aktkw)
        kwLink()->SetSLDKurs(*this, aktkw, nurOpt);
}

void TDM::UpdateAnfKurse()
{
    if (aktkw)
        kwLink()->UpdateAnfKurse(*this, aktkw);
}

void TDM::SetKursArretiert()
{
    if (aktkw)
        kwLink()->SetKursArretiert(*this, aktkw);
}

void TDM::SetKursLeisten(bool nurOpt)
{
    if (aktkw)
        kwLink()->SetKursLeisten(*this, aktkw, nurOpt);
}

void TDM::UpdateAnfLeisten()
{
    if (aktkw)
        kwLink()->UpdateAnfLeisten(*this, aktkw);
}

void TDM::CopyPKs()
{
    if (aktkw)
        kwLink()->CopyPKs(*this, aktkw);
}

// ---------------------------------------------------------------- record rules

QStringList TDM::kwTeilnehmer(const QString& kurs)
{
    // The active planner holds the current assignment in memory, so it is asked first; otherwise
    // the context supplies the participants.
    if (aktkw && memupdate)
        return kwLink()->KursTeilnehmer(aktkw, kurs);
    return FContext.KursTeilnehmer(kurs);
}

void TDM::kwVorPost(const QString& tabelle, Dataset& d)
{
    if (aktkw && memupdate && !KurseImmediatePost)
        kwLink()->VorPost(*this, aktkw, tabelle, d);
}

void TDM::kwNachPost(const QString& tabelle, Dataset& d)
{
    // The first post of a new course in afterInsert is not reported, because the record isn't
    // finished then. The later post by the user is.
    if (!aktkw || !memupdate || (tabelle == QLatin1String("kurse") && KurseImmediatePost))
        return;
    kwLink()->NachPost(*this, aktkw, tabelle, d);
    UpdateKW();
}

void TDM::kwVorDelete(const QString& tabelle, Dataset& d)
{
    if (aktkw && memupdate)
        kwLink()->VorDelete(*this, aktkw, tabelle, d);
}

void TDM::kwNachDelete(const QString& tabelle)
{
    if (!aktkw || !memupdate)
        return;
    kwLink()->NachDelete(*this, aktkw, tabelle);
    UpdateKW();
}

void TDM::createKWRules()
{
    // Must run after the methods that assign record rules, such as createKursRules: they set
    // handlers by plain assignment and would overwrite the planner's part.
    for (const auto& t : KWTabellen) {
        Dataset* d = dataset(QString::fromLatin1(t[0]));
        if (!d)
            continue;
        const QString tabelle = QString::fromLatin1(t[1]);
        danach(d->beforePost, [this, tabelle](Dataset& x) { kwVorPost(tabelle, x); });
        danach(d->afterPost, [this, tabelle](Dataset& x) { kwNachPost(tabelle, x); });
        danach(d->beforeDelete, [this, tabelle](Dataset& x) { kwVorDelete(tabelle, x); });
        danach(d->afterDelete, [this, tabelle](Dataset&) { kwNachDelete(tabelle); });
    }
}

} // namespace orvik
