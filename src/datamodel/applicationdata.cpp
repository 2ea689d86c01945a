/*
 * Keeps the process-wide application state: the logged-in user with the rights, the reference
 * lists and the filter. The user and teacher lists exist from the start and are read while their
 * state is posEmpty, whereas the lookup lists are created and read at their first request.
 * ConnectBenutzer matches the name and password from the options against the user list and stores
 * the user's id, from which Benutzer() and the rights checks work. Flush empties the lists so that
 * the next access reads them again; pointers to lookup lists fetched earlier are then invalid.
 */
#include "datamodel/applicationdata.h"

#include "datamodel/abschlussartenliste.h"
#include "datamodel/dienstbezeichnungenliste.h"
#include "datamodel/foerderungenliste.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/gruppe.h"
#include "datamodel/herkuenfteliste.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/krankenkassenliste.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/laenderliste.h"
#include "datamodel/lehraemterliste.h"
#include "datamodel/lehrerlistesichtbar.h"
#include "datamodel/orteliste.h"
#include "datamodel/nachbarschulenliste.h"
#include "datamodel/profilliste.h"
#include "datamodel/schuljahrliste.h"
#include "datamodel/schule.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/schulformvorgabensliste.h"
#include "datamodel/standortliste.h"
#include "datamodel/sonderpaedliste.h"
#include "datamodel/sprachenliste.h"
#include "datamodel/benutzerliste.h"
#include "datamodel/config.h"
#include "datamodel/befristetevorgaenge.h"
#include "datamodel/filter.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/visquery.h"
#include "platform/settings/options.h"
#include "platform/settings/versionstrings.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace orvik {

TApplicationData& ApplicationData()
{
    // The object is never deleted, so it stays usable while other statics are destroyed at exit.
    // The help ids are read through d, because calling ApplicationData() from inside this
    // initialiser would re-enter the initialisation of the same static.
    static TApplicationData* data = [] {
        auto* d = new TApplicationData;
        d->ReadBerichtsHilfeIDListe();
        return d;
    }();
    return *data;
}

// The three dates start from the same instant, as the second and third copy the first.
// GlobalWechseldatum must therefore be declared before them in the class.
TApplicationData::TApplicationData()
    : GlobalWechseldatum(QDateTime::currentDateTime()),
      GlobalAufnahmeDatum(GlobalWechseldatum),
      GlobalAbgangsdatum(GlobalWechseldatum),
      FLog(QString::fromLatin1(LoggerNames::ObjectModel)),
      FBenutzerListe(std::make_unique<tBenutzerListe>()),
      FRollen(std::make_unique<tRollenListe>()),
      fFilter(std::make_unique<TFilter>(ffoApplication)),
      FSchuljahrListe(std::make_unique<TSchuljahrListe>()),
      FLehrerListe(std::make_unique<TLehrerListe>()),
      FLehrerListeSichtbar(std::make_unique<TLehrerListeSichtbar>())
{
    // Filter is a plain pointer to the object that fFilter owns; the methods using it test it for
    // null.
    Filter = fFilter.get();
}

TApplicationData::~TApplicationData() { LookupListenFreigeben(); }

// Options set on this object take precedence over the global ones.
TOptions& TApplicationData::Options() const { return m_options ? *m_options : GetOptions(); }

void TApplicationData::LeseBenutzerliste()
{
    // The roles are loaded ahead of the users. The user list is read only while it is posEmpty, so
    // repeated logins work on the list already in memory.
    Rollen();
    if (FBenutzerListe->ObjectState() == posEmpty)
        FBenutzerListe->Read();
    fbRechtGelesen = false;
}

void TApplicationData::connect(tBenutzer& user)
{
    // Only the id is kept, not the pointer, so Benutzer() searches the list each time and gives
    // nullptr once the user is no longer in it.
    FBenutzerOID = std::make_unique<TtiOID>(user.OID());
    Options().SetBenutzerID(int(user.OID().AsInteger()));
    FBenutzerPasswort = user.Passwort();
    // The cached rights may belong to the previous user, so the next HatRecht(int) has to go
    // through Rechte() again.
    fbRechtGelesen = false;
}

// Returns the user's id, 0 for an unknown name or a wrong password, and -2 for an account without
// a stored password. The name is compared without regard to case, the password exactly, and the
// first user with a matching name decides.
int TApplicationData::ConnectBenutzer()
{
    LeseBenutzerliste();
    const QString name = Options().UserName();
    tBenutzer* user = nullptr;
    for (int i = 0; i < FBenutzerListe->Count() && !user; ++i)
        if (FBenutzerListe->Items(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            user = FBenutzerListe->Items(i);
    if (!user)
        return 0;
    // Tested before the comparison, since an empty entry would otherwise equal an empty stored
    // password and log the user in.
    if (user->Passwort().isEmpty())
        return -2;
    if (user->Passwort() != Options().UserPassword())
        return 0;
    connect(*user);
    // The login is written alone, and only where the account may write.
    const TPerObjectState state = user->ObjectState();
    user->SetLastLogin(QDateTime::currentDateTime());
    // The state from before the setter is put back, so recording the login time does not leave the
    // whole user marked as changed.
    user->SetObjectState(state);
    if (TPersistenceManager::Instance().ConnectionWritable())
        user->SaveLastLogin();
    return int(user->OID().AsInteger());
}

int TApplicationData::ConnectBenutzerNull()
{
    LeseBenutzerliste();
    tBenutzer* user = FBenutzerListe->Find(TtiOID(999));
    if (user) {
        connect(*user);
        Options().SetBenutzerID(999);
        return 999;
    }
    // Never saved: it takes no identifier from the generator.
    auto* keiner = new tBenutzer;
    keiner->SetObjectState(posLoading);
    keiner->SetName(QStringLiteral("Keiner"));
    keiner->SetObjectState(posCreate);
    FBenutzerListe->Add(keiner);
    Options().SetBenutzerID(999);
    return 9999;
}

tBenutzer* TApplicationData::Benutzer() const
{
    return FBenutzerOID ? FBenutzerListe->Find(*FBenutzerOID) : nullptr;
}

tRechteListe* TApplicationData::Rechte()
{
    tBenutzer* user = Benutzer();
    if (!user)
        return nullptr;
    // A list that is empty or holds only keys is read. For a list in state posCreate there is
    // nothing stored to read, so it is cleared instead. In other states the entries in memory are
    // used as they are.
    tRechteListe* rechte = user->Rechte();
    if (rechte->ObjectState() == posEmpty || rechte->ObjectState() == posPK)
        rechte->Read();
    else if (rechte->ObjectState() == posCreate)
        rechte->Clear();
    // FstrlRechte mirrors the ids as text for HatRecht(int); the flag set below tells that the
    // mirror is filled. Without a user the method has returned earlier and both stay unchanged.
    FstrlRechte.clear();
    for (int i = 0; i < rechte->Count(); ++i)
        FstrlRechte << rechte->Items(i)->OID().AsString();
    fbRechtGelesen = true;
    return rechte;
}

bool TApplicationData::HatRecht(const TtiOID& recht)
{
    tRechteListe* rechte = Rechte();
    return rechte && rechte->Find(recht) != nullptr;
}

bool TApplicationData::HatRecht(int recht)
{
    // The first query takes the slower way below, and Rechte() fills the text list on the way.
    // Later ones only search that list: right 12 is looked up as "12". The test of Benutzer()
    // keeps an old list from answering when no user is found.
    if (fbRechtGelesen && Benutzer())
        return FstrlRechte.contains(QString::number(recht));
    return HatRecht(TtiOID(recht));
}

tRollenListe* TApplicationData::Rollen()
{
    if (FRollen->ObjectState() == posEmpty)
        FRollen->Read();
    return FRollen.get();
}

tConfig* TApplicationData::Config() { return GetConfig(); }

tConfig* TApplicationData::ConfigMitarbeiter()
{
    tBenutzer* user = Benutzer();
    // Without a logged-in user the general configuration answers, so the caller does not have to
    // test for a login first.
    return user ? GetConfigMitarbeiter(int(user->OID().AsInteger())) : GetConfig();
}

tConfig* TApplicationData::ConfigRolle()
{
    tBenutzer* user = Benutzer();
    return user ? GetConfigRolle(int(user->RolleOID().AsInteger())) : GetConfig();
}

void TApplicationData::Flush(bool mitBenutzer)
{
    // With false the login survives, since the user list and FBenutzerOID are kept. With true the
    // id is dropped as well, and Benutzer() gives nullptr until the next login.
    if (mitBenutzer) {
        FBenutzerListe->Clear();
        FBenutzerListe->SetObjectState(posEmpty);
        FRollen->Clear();
        FRollen->SetObjectState(posEmpty);
        FBenutzerOID.reset();
        FBenutzerPasswort.clear();
    }
    FSchuljahrListe->Clear();
    FSchuljahrListe->SetObjectState(posEmpty);
    // The visible list holds the same pointers as FLehrerListe, so it is emptied before the
    // entries behind them go. Setting posEmpty after each Clear is what makes the next access read
    // again.
    FLehrerListeSichtbar->Clear();
    FLehrerListeSichtbar->SetObjectState(posEmpty);
    FLehrerListe->Clear();
    FLehrerListe->SetObjectState(posEmpty);
    LookupListenFreigeben();
    // Released here and not in LookupListenFreigeben, so calling that method alone leaves this
    // list loaded.
    FNachbarSchulenListe.reset();
    FstrlRechte.clear();
    fbRechtGelesen = false;
}

namespace {

// Reads the list at its first use; a failed read keeps nothing.
template <class L, class Repair>
L* lazy(std::unique_ptr<L>& slot, Repair repair)
{
    if (!slot) {
        auto list = std::make_unique<L>();
        list->Read();
        repair(*list);
        // The slot is filled last: if Read or the repair throws, it stays null and the next call
        // tries again. The repair therefore runs once per load, before a caller sees the list.
        slot = std::move(list);
    }
    return slot.get();
}

template <class L>
L* lazy(std::unique_ptr<L>& slot)
{
    return lazy(slot, [](L&) {});
}

// The first entry whose name is the old one (without regard to case) gets
// the new name; whether one did.
template <class L>
bool umbenennen(L& list, const QString& alt, const QString& neu)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetItems(i)->Bezeichnung().compare(alt, Qt::CaseInsensitive) == 0) {
            list.GetItems(i)->SetBezeichnung(neu);
            return true;
        }
    return false;
}

} // namespace

TSprachenListe* TApplicationData::Sprachen() { return lazy(FSprachen); }
TLaenderListe* TApplicationData::Laender() { return lazy(FLaender); }

TLaenderIsoListe* TApplicationData::LaenderIso()
{
    // The ISO entries resolve their countries while they are read.
    Laender();
    return lazy(FLaenderIso);
}

TKonfessionenListe* TApplicationData::Konfessionen()
{
    return lazy(FKonfessionen, [](TKonfessionenListe& l) {
        // An entry read with the code "A" appears to callers with the code "5". The change is made
        // on the loaded list after each load; nothing is saved here.
        if (TKennzahlBezeichnung* a = l.FindByKennzahl(QStringLiteral("A"), true))
            a->SetKennzahl(QStringLiteral("5"));
    });
}

TKrankenkassenListe* TApplicationData::Krankenkassen() { return lazy(FKrankenkassen); }
TOrteListe* TApplicationData::Orte() { return lazy(FOrte); }
TLehrmittelausleihenListe* TApplicationData::Lehrmittelausleihen() { return lazy(FLehrmittelausleihen); }
TFoerderungenListe* TApplicationData::FoerderungenListe() { return lazy(FFoerderungenListe); }
TProfilListe* TApplicationData::ProfilListe() { return lazy(FProfilListe); }

TSonderpaedListe* TApplicationData::SonderpaedListe()
{
    return lazy(FSonderpaedListe, [](TSonderpaedListe& l) {
        // Each call renames at most one entry, the first whose whole name matches; a name that
        // merely contains "GB" stays as it is.
        umbenennen(l, QStringLiteral("GB"), QStringLiteral("GE"));
        umbenennen(l, QStringLiteral("SP"), QStringLiteral("SR"));
    });
}

TDienstbezeichnungenListe* TApplicationData::Dienstbezeichnungen() { return lazy(FDienstbezeichnungenListe); }
TAbschlussArtenListe* TApplicationData::Abschlussarten() { return lazy(FAbschlussartenListe); }
THerkuenfteListe* TApplicationData::Herkuenfte() { return lazy(FHerkuenfteListe); }
TLehraemterListe* TApplicationData::Lehraemter() { return lazy(FLehraemterListe); }

TSchule* TApplicationData::Schule() { return lazy(FSchule); }

TSchulformenListe* TApplicationData::Schulformen()
{
    return lazy(FSchulformenListe, [](TSchulformenListe& l) {
        // Compares the abbreviation, which umbenennen does not look at, hence the separate loop.
        // It stops after the first match.
        for (int i = 0; i < l.Count(); ++i)
            if (l.GetItems(i)->Kuerzel().compare(QStringLiteral("FÖS GB"), Qt::CaseInsensitive) == 0) {
                l.GetItems(i)->SetKuerzel(QStringLiteral("FÖS GE"));
                break;
            }
    });
}

TSchulformVorgabensListe* TApplicationData::SchulformVorgabensListe() { return lazy(FSchulformVorgabensListe); }
TStandortListe* TApplicationData::StandortListe() { return lazy(FStandortListe); }

TNachbarschulenListe* TApplicationData::NachbarschulenListe() { return lazy(FNachbarSchulenListe); }

TGruppe* TApplicationData::NullGruppe()
{
    // Created once and kept, also across Flush. The id -1 sets it apart, and posClean keeps it
    // from counting as new or changed.
    if (!fNullGruppe) {
        fNullGruppe = std::make_unique<TGruppe>();
        fNullGruppe->OID() = TtiOID(-1);
        fNullGruppe->SetObjectState(posClean);
    }
    return fNullGruppe.get();
}

TSchuljahr* TApplicationData::AktuellesSchuljahr()
{
    if (FSchuljahrListe->ObjectState() == posEmpty)
        FSchuljahrListe->Read();
    TSchuljahr* hoechstes = nullptr;
    for (int i = 0; i < FSchuljahrListe->Count(); ++i) {
        TSchuljahr* j = FSchuljahrListe->GetItems(i);
        // A year marked as current wins at once, whatever its number. Without a mark the highest
        // year is returned: from 2021, 2023 and 2022 it is 2023. An empty list gives nullptr.
        if (j->Aktuell())
            return j;
        if (!hoechstes || j->Schuljahr() > hoechstes->Schuljahr())
            hoechstes = j;
    }
    return hoechstes;
}

TSchuljahr* TApplicationData::SchuljahrAktuellGesetzt()
{
    TSchuljahr* j = AktuellesSchuljahr();
    // Drops the fallback to the highest year, so the result is nullptr when no year is marked as
    // current.
    return j && j->Aktuell() ? j : nullptr;
}

// Does not load the school: the result stays nullptr until Schule() has been called, and becomes
// nullptr again after the lookup lists are released.
TAttributTypenListe* TApplicationData::SchulAttribute() const { return FSchule ? &FSchule->Attribute() : nullptr; }

void TApplicationData::LookupListenFreigeben()
{
    FOrte.reset();
    FKrankenkassen.reset();
    FKonfessionen.reset();
    // The ISO entries resolve their countries from FLaender, so they are released before it.
    FLaenderIso.reset();
    FLaender.reset();
    FSprachen.reset();
    FFoerderungenListe.reset();
    FProfilListe.reset();
    FSonderpaedListe.reset();
    FLehrmittelausleihen.reset();
    FDienstbezeichnungenListe.reset();
    FAbschlussartenListe.reset();
    FHerkuenfteListe.reset();
    FLehraemterListe.reset();
    FSchulformenListe.reset();
    FSchulformVorgabensListe.reset();
    FStandortListe.reset();
    FSchule.reset();
}

QString TApplicationData::DBVersion()
{
    try {
        TVisQuery q(TPersistenceManager::Instance().Database(),
                    QStringLiteral("SELECT DBVersionMajor, DBVersionMinor FROM info"));
        q.Open();
        // A table without rows and a failed query give the same text, which VersionAsString
        // compares literally; the two must stay in step. A row with major 4 and minor 12 gives
        // "4.12".
        if (q.Eof())
            return QStringLiteral("Unbekannt");
        return QStringLiteral("%1.%2")
            .arg(q.FieldAsInteger(QStringLiteral("DBVersionMajor")))
            .arg(q.FieldAsInteger(QStringLiteral("DBVersionMinor")));
    } catch (const std::exception&) {
        return QStringLiteral("Unbekannt");
    }
}

QString TApplicationData::VersionAsString()
{
    const QString program = GetExeVersionAsString(false);
    const QString db = DBVersion();
    if (db == QLatin1String("Unbekannt"))
        return QStringLiteral("Version ") + program;
    // Program version 3.1 with database version 4.12 gives "Version 3.1/4.12"; without a database
    // version the slash and the second part are left out.
    return QStringLiteral("Version %1/%2").arg(program, db);
}

QString TApplicationData::ModulNameAsString() const
{
    const TKolViSModul modul = Options().KolViSModul();
    // The main program has no module name to show, so it gives an empty string.
    return modul == dmHauptprogramm ? QString() : KolViSModulName(modul);
}

void TApplicationData::SetFilterAktiv(bool aktiv)
{
    if (Filter)
        Filter->SetAktiv(aktiv);
}

QString TApplicationData::FilterSQLFuerBereich(TFilterBereich bereich)
{
    if (!Filter)
        return {};
    const QString sql = Filter->BuildFilterSQL(bereich);
    // The hook is optional. It gets the text with the filter's values worked in, while the caller
    // gets the statement as built and has to supply FilterWerte itself.
    if (FilterQuerySpeichern) {
        // the server driver's escaping; without a connection our own
        const QSqlDatabase db = TPersistenceManager::Instance().Database();
        FilterQuerySpeichern(int(bereich), FilterSQLMitWerten(sql, Filter->FilterWerte(), db.isOpen() ? db.driver() : nullptr));
    }
    return sql;
}

QString TApplicationData::GetFilterBefristeteVorgaenge_Schuljahr() { return BuildFilterBefristeteVorgaenge_Schuljahr(); }
QString TApplicationData::GetFilterBefristeteVorgaenge_SchulGliederung() { return BuildFilterBefristeteVorgaenge_SchulGliederung(); }
QString TApplicationData::GetFilterBefristeteVorgaenge_SchulGliederung_Gruppe() { return BuildFilterBefristeteVorgaenge_SchulGliederung_Gruppe(); }
QString TApplicationData::GetFilterBefristeteVorgaenge_Gruppe() { return BuildFilterBefristeteVorgaenge_Gruppe(); }
QString TApplicationData::GetFilterBefristeteVorgaenge_Kurs() { return BuildFilterBefristeteVorgaenge_Kurs(); }
QString TApplicationData::GetFilterBefristeteVorgaenge_Kurs2() { return BuildFilterBefristeteVorgaenge_Kurs2(); }

bool TApplicationData::AbgaengerAusblenden() const { return Options().AbgaengerAusblenden(); }

TLehrerListeSichtbar* TApplicationData::LehrerListeSichtbar()
{
    // Rebuilt only while posEmpty, so a change of the AbgaengerAusblenden option shows up only
    // after AktualisiereLehrerListeSichtbar or a Flush.
    if (FLehrerListeSichtbar->ObjectState() == posEmpty)
        AktualisiereLehrerListeSichtbar();
    return FLehrerListeSichtbar.get();
}

void TApplicationData::AktualisiereLehrerListeSichtbar()
{
    FLehrerListeSichtbar->Clear();
    if (FLehrerListe->ObjectState() == posEmpty)
        FLehrerListe->Read();
    // The option is read once, so one rebuild treats all teachers alike. The entries are added as
    // pointers, not copied: a change to a teacher shows in both lists.
    const bool ausblenden = AbgaengerAusblenden();
    for (int i = 0; i < FLehrerListe->Count(); ++i)
        if (FLehrerListe->GetItems(i)->Sichtbar(ausblenden))
            FLehrerListeSichtbar->Add(FLehrerListe->GetItems(i));
    // Marks the list as filled even if no teacher is visible; otherwise LehrerListeSichtbar would
    // rebuild it on each call.
    FLehrerListeSichtbar->SetObjectState(posClean);
}

void TApplicationData::ReadLehrerListe()
{
    FLehrerListe->ReadPK();
    // The visible list must follow each new read, since it still refers to the entries from
    // before.
    AktualisiereLehrerListeSichtbar();
}

void TApplicationData::ReadBerichtsHilfeIDListe()
{
    // No separator is inserted, so ReportPath() has to end with one. Without the file, the list
    // stays as it was and lookups find no id.
    QFile f(Options().ReportPath() + QStringLiteral("BerichtshilfeID.txt"));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    FBerichtsIDs.clear();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty())
            FBerichtsIDs << line;
    }
}

int TApplicationData::FindBerichtsHilfeID(const QString& berichtDatei)
{
    // The path, the last extension and the hyphens are dropped: "berichte/Klassen-Liste.rpt"
    // becomes "HELP_KlassenListe", and a line "HELP_KLASSENLISTE=120" then gives 120.
    QString name = QFileInfo(berichtDatei).completeBaseName();
    name.remove(QLatin1Char('-'));
    const QString key = QStringLiteral("HELP_") + name;
    for (const QString& line : std::as_const(FBerichtsIDs)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=" are passed over. The part before it is not trimmed, so a blank in
        // front of "=" prevents a match, while blanks around the number do no harm.
        if (eq < 0 || line.left(eq).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int id = line.mid(eq + 1).trimmed().toInt(&ok);
        if (ok) {
            ++anz;
            return id;
        }
        // A matching line with an unreadable number ends the search; a later line with the same
        // key is not tried, and the report counts as missing.
        break;
    }
    // Misses are counted in anz2 and hits in anz. The file name is noted on each miss, so a report
    // asked for twice appears twice.
    ++anz2;
    FBerichteNichtInHilfe << berichtDatei;
    return 0;
}

} // namespace orvik
