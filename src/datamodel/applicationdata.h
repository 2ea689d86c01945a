#pragma once

#include "datamodel/fotohooks.h"
#include "datamodel/modellfilter.h"
#include "datamodel/tioid.h"
#include "platform/log/logger.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace orvik {

class TFilter;
class TOptions;
class TPerson;
class TAbschlussArtenListe;
class TAttributTypenListe;
class TNachbarschulenListe;
class TGruppe;
class TSchule;
class TSchuljahr;
class TSchuljahrListe;
class TSchulformenListe;
class TSchulformVorgabensListe;
class TStandortListe;
class TDienstbezeichnungenListe;
class TFoerderungenListe;
class THerkuenfteListe;
class TKonfessionenListe;
class TKrankenkassenListe;
class TLaenderIsoListe;
class TLaenderListe;
class TLehraemterListe;
class TLehrerListe;
class TLehrmittelausleihenListe;
class TLehrerListeSichtbar;
class TOrteListe;
class TProfilListe;
class TSonderpaedListe;
class TSprachenListe;
class tBenutzer;
class tBenutzerListe;
class tConfig;
class tRechteListe;
class tRollenListe;

// The one context of the model: the connected model user and the user's
// rights, the cached lists, global dates and switches, version texts and
// the report help identifiers. User-interface thread only.
class TApplicationData {
public:
    TApplicationData();
    ~TApplicationData();
    TApplicationData(const TApplicationData&) = delete;
    TApplicationData& operator=(const TApplicationData&) = delete;

    // The per-user options the model reads (default: GetOptions()).
    void SetOptions(TOptions* options) { m_options = options; }
    TOptions& Options() const;

    // Users and rights.
    tBenutzerListe* Benutzerliste() const { return FBenutzerListe.get(); }
    void LeseBenutzerliste();
    // 0 unknown user or wrong password, -2 empty stored password, else the id.
    int ConnectBenutzer();
    // 999 with the user 999 connected, else 9999 (no user connected).
    int ConnectBenutzerNull();
    tBenutzer* Benutzer() const;
    QString BenutzerPasswort() const { return FBenutzerPasswort; }
    void SetBenutzerPasswort(const QString& v) { FBenutzerPasswort = v; }
    tRechteListe* Rechte();
    bool HatRecht(const TtiOID& recht);
    // False while no user is connected.
    bool HatRecht(int recht);
    tRollenListe* Rollen();

    // A photo file as the person's picture (needs right 3; large JPEG files
    // and bitmaps go through the compression dialog); shown in the control.
    void LoadFoto(const QString& pfad, TPerson& person, const TBildAnzeige& anzeige = {});
    // The picture into pfad + ".jpg" or ".bmp"; asks before overwriting.
    void ExportFoto(const QString& pfad, const TPerson& person);

    // The cached lookup lists: each read at its first use and kept until
    // Flush. A failed first read keeps nothing, so the next use reads again.
    // The first-read repairs change the cached entries only (a read never
    // writes); the changed entries stay marked for the next save.
    TSprachenListe* Sprachen();
    TLaenderListe* Laender();
    // The country list when it is read already (nothing is read).
    TLaenderListe* LaenderGelesen() const { return FLaender.get(); }
    TLaenderIsoListe* LaenderIso();
    // Code "A" becomes "5".
    TKonfessionenListe* Konfessionen();
    TKrankenkassenListe* Krankenkassen();
    TOrteListe* Orte();
    TLehrmittelausleihenListe* Lehrmittelausleihen();
    TFoerderungenListe* FoerderungenListe();
    TProfilListe* ProfilListe();
    // "GB" becomes "GE", "SP" becomes "SR".
    TSonderpaedListe* SonderpaedListe();
    TDienstbezeichnungenListe* Dienstbezeichnungen();
    TAbschlussArtenListe* Abschlussarten();
    THerkuenfteListe* Herkuenfte();
    TLehraemterListe* Lehraemter();
    // The school (one row of schule), read at first use.
    TSchule* Schule();
    // "FÖS GB" becomes "FÖS GE".
    TSchulformenListe* Schulformen();
    TSchulformVorgabensListe* SchulformVorgabensListe();
    TStandortListe* StandortListe();
    TNachbarschulenListe* NachbarschulenListe();
    // The school years as they are (their users read them).
    TSchuljahrListe* SchuljahrListe() const { return FSchuljahrListe.get(); }
    // The first current school year, else the one with the highest start
    // year (the first of equal ones); reads the list when it is unread.
    TSchuljahr* AktuellesSchuljahr();
    // One clean group with id -1, made at first use.
    TGruppe* NullGruppe();
    // That school year only when it is marked current.
    TSchuljahr* SchuljahrAktuellGesetzt();
    // The attribute types of the school when the school is read.
    TAttributTypenListe* SchulAttribute() const;

    // Settings objects of table konfig.
    tConfig* Config();
    tConfig* ConfigMitarbeiter();
    tConfig* ConfigRolle();

    // Empties the lists so that their next use reads them again (the users
    // and roles when asked) and clears the rights cache.
    void Flush(bool mitBenutzer);
    void LookupListenFreigeben();

    // "Major.Minor" of the KolViS database, "Unbekannt" on failure.
    QString DBVersion();
    QString VersionAsString();
    QString ModulNameAsString() const;
    bool AbgaengerAusblenden() const;

    // All teachers as they are (their users read them); the visible ones,
    // filled on first use; refilling the visible list (reads the full one
    // when unread); ReadPK of the full list, then the visible list.
    TLehrerListe* LehrerListe() const { return FLehrerListe.get(); }
    TLehrerListeSichtbar* LehrerListeSichtbar();
    void AktualisiereLehrerListeSichtbar();
    void ReadLehrerListe();

    void ReadBerichtsHilfeIDListe();
    int FindBerichtsHilfeID(const QString& berichtDatei);
    const QStringList& BerichteNichtInHilfe() const { return FBerichteNichtInHilfe; }

    const TLogger& Log() const { return FLog; }

    // The report filter the readers use: the context's own one unless a
    // caller puts another (not owned) in its place; none makes it inactive.
    TModellFilter* Filter = nullptr;
    TFilter& EigenerFilter() { return *fFilter; }
    // Records each built script (area, text with its values as literals);
    // the start-up puts the query store of the administration database here.
    std::function<void(int, const QString&)> FilterQuerySpeichern;
    // The values the last script of the filter names as parameters.
    QVariantMap FilterWerte() const { return Filter ? Filter->FilterWerte() : QVariantMap(); }
    bool FilterAktiv() const { return Filter && Filter->Aktiv(); }
    void SetFilterAktiv(bool aktiv);
    // The filter's statement for the area (empty without a filter).
    QString FilterSQLFuerBereich(TFilterBereich bereich);
    QString GetFilterGruppen() { return FilterSQLFuerBereich(fbGruppe); }
    QString GetFilterKursJahrgangsdaten() { return FilterSQLFuerBereich(fbKursJahrgangsdaten); }
    QString GetFilterKursBelegungCount() { return FilterSQLFuerBereich(fbKursBelegungCount); }
    QString GetFilterKursBelegungCount2() { return FilterSQLFuerBereich(fbKursBelegungCount2); }
    QString GetFilterSchulgliederung() { return FilterSQLFuerBereich(fbSchulgliederung); }
    QString GetFilterGruppeNull() { return FilterSQLFuerBereich(fbGruppeNull); }
    QString GetFilterJahrgangsdaten() { return FilterSQLFuerBereich(fbJahrgangsdaten); }
    QString GetFilterSchuelerOhnegruppe() { return FilterSQLFuerBereich(fbSchuelerOhneGruppe); }
    QString GetFilterSchuelerFotosLoeschen() { return FilterSQLFuerBereich(fbSchuelerFotoLoeschen); }
    static QString GetFilterBefristeteVorgaenge_Schuljahr();
    static QString GetFilterBefristeteVorgaenge_SchulGliederung();
    static QString GetFilterBefristeteVorgaenge_SchulGliederung_Gruppe();
    static QString GetFilterBefristeteVorgaenge_Gruppe();
    static QString GetFilterBefristeteVorgaenge_Kurs();
    static QString GetFilterBefristeteVorgaenge_Kurs2();

    // Switches and dates of the program run.
    bool KolViSBeendenOhneNachfragen = false;
    int OberstufenExportJahrgang = 10;
    bool FIsAdmin = false;
    bool GlobalMWCountON = true;
    bool ShowMouseWhileLoading = true;
    bool PersonEditable = true;
    bool NachKursWeiter = true;
    bool NachGruppeWeiter = true;
    bool AdressenKontakte = true;
    bool OrtNeuAutoAnlegen = false;
    QDateTime GlobalWechseldatum;
    QDateTime GlobalAufnahmeDatum;
    QDateTime GlobalAbgangsdatum;
    int anz = 0;
    int anz2 = 0;

private:
    void connect(tBenutzer& user);

    QStringList FBerichtsIDs; // name=value
    QStringList FBerichteNichtInHilfe;
    QString FBenutzerPasswort;
    QStringList FstrlRechte;
    bool fbRechtGelesen = false;
    TLogger FLog;
    std::unique_ptr<tBenutzerListe> FBenutzerListe;
    std::unique_ptr<tRollenListe> FRollen;
    std::unique_ptr<TtiOID> FBenutzerOID;
    std::unique_ptr<TSprachenListe> FSprachen;
    std::unique_ptr<TLaenderListe> FLaender;
    std::unique_ptr<TLaenderIsoListe> FLaenderIso;
    std::unique_ptr<TKonfessionenListe> FKonfessionen;
    std::unique_ptr<TKrankenkassenListe> FKrankenkassen;
    std::unique_ptr<TOrteListe> FOrte;
    std::unique_ptr<TLehrmittelausleihenListe> FLehrmittelausleihen;
    std::unique_ptr<TFoerderungenListe> FFoerderungenListe;
    std::unique_ptr<TProfilListe> FProfilListe;
    std::unique_ptr<TSonderpaedListe> FSonderpaedListe;
    std::unique_ptr<TFilter> fFilter;
    std::unique_ptr<TDienstbezeichnungenListe> FDienstbezeichnungenListe;
    std::unique_ptr<TAbschlussArtenListe> FAbschlussartenListe;
    std::unique_ptr<THerkuenfteListe> FHerkuenfteListe;
    std::unique_ptr<TLehraemterListe> FLehraemterListe;
    std::unique_ptr<TSchule> FSchule;
    std::unique_ptr<TGruppe> fNullGruppe;
    std::unique_ptr<TNachbarschulenListe> FNachbarSchulenListe;
    std::unique_ptr<TSchuljahrListe> FSchuljahrListe;
    std::unique_ptr<TLehrerListe> FLehrerListe;
    std::unique_ptr<TLehrerListeSichtbar> FLehrerListeSichtbar;
    std::unique_ptr<TSchulformenListe> FSchulformenListe;
    std::unique_ptr<TSchulformVorgabensListe> FSchulformVorgabensListe;
    std::unique_ptr<TStandortListe> FStandortListe;
    TOptions* m_options = nullptr;
};

// The context; made on first use (then the report help list is read).
TApplicationData& ApplicationData();

} // namespace orvik
