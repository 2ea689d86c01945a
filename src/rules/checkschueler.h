#pragma once

#include "domain/abitypes.h"
#include "domain/exception.h"
#include "platform/util/freelist.h"
#include "rules/belfach.h"
#include "rules/checkkurs.h"
#include "rules/fachzaehler.h"
#include "rules/fremdsprache.h"
#include "rules/infotext.h"
#include "rules/kursliste.h"
#include "rules/listofkurslists.h"
#include "rules/pfleistungen.h"
#include "rules/schuelerinfo.h"
#include "rules/schueleropterg.h"
#include "rules/sportartenzaehler.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace orvik {

class ECheck;
class TCheckSchueler;
class TFieldSource;
class TKurseAuswaehler;
class TVersUeberpSchueler;

// The groups of competence courses the 2002 selector varies.
enum TKompKursGruppen : int { kkgDE, kkgFS, kkgMA };
constexpr int TKompKursGruppenCount = 3;

// Parameter block of one attempt of the course selector.
using TAuswahlParameter = std::array<int, TKompKursGruppenCount>;

// A regulation's pupil class: its name and its constructor.
struct TCheckSchuelerClass
{
    const char* ClassName;
    std::unique_ptr<TCheckSchueler> (*Create)(const QString& nschuelernr);
};

// A regulation's selector class.
using TKurseAuswaehlerClass = std::unique_ptr<TKurseAuswaehler> (*)(
    TCheckSchueler* ASchueler, bool ABelegungsverpflichtungen, bool AOptimierend,
    TThemenList* AThemenListe, TKursListe* AKurse, TKursListe* ARestKurse);

// The pupil under check: courses, exam subjects, languages and the result;
// each regulation class fills in the virtual operations.
class TCheckSchueler : public ISchuelerInfo
{
public:
    // Class of the regulation of the pupil row; raises "Unbekannte VOGO %s.".
    static const TCheckSchuelerClass& GetVOGOSchuelerClass(const TFieldSource& ATable);
    static const TCheckSchuelerClass& GetVOGOSchuelerClass(GeltendeVOGO vogo);

    explicit TCheckSchueler(const QString& nschuelernr);
    TCheckSchueler(const TCheckSchueler&) = delete;
    TCheckSchueler& operator=(const TCheckSchueler&) = delete;
    virtual ~TCheckSchueler();
    // the freed pupil's block is kept for the next pupil (one per run)
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;

    // merges piggy-back courses into their advanced course
    void DatenAufbereitungNachZusammenstellung();
    TCheckKurs* FindKurs(int ID, int sem) const;
    void AddBelFach(const QString& AFach, int AVon, int ABis);
    // the search for the best counted courses; raises the best failure
    void CalcAbi(bool optimierend, bool MitBelegungsverpflichtungen, bool ValenzenOptimierung);
    // The valence search tries every combination instead of leaving out
    // those that cannot beat the kept attempt (the tests compare both).
    bool ValenzenAlleKombinationen = AlleKombinationenVorgabe;
    // the setting of every pupil made from now on (tests through the check driver)
    static bool AlleKombinationenVorgabe;
    // the combinations the last valence search checked
    int ValenzVersuche = 0;
    // some combination of the last valence search failed the precheck
    bool ValenzVorpruefungGescheitert = false;
    // Upper bounds of the conditions met (bit mask) and of the total of any
    // attempt while the courses from `frei` on in AlleKurse may take any of
    // their valences and the others keep theirs; asked only while a passed
    // attempt is kept. False: the regulation gives none.
    virtual bool ValenzObergrenze(int frei, int& bedingungen, int& gesamtpunkte);
    // called before each valence search, with the courses and exam subjects set
    virtual void BereiteValenzSucheVor() {}
    // False only when no combination in which the courses from `frei` on in
    // AlleKurse take any of their valences (the others keep theirs) passes
    // the course obligations in any attempt; true when that is not proven.
    virtual bool BelegungMoeglich(int) { return true; }
    // The precheck reads no valence in use (it ends alike in every
    // combination) and the course obligations raise no failure with a code
    // above fcKeineZulassung.
    virtual bool VorpruefungOhneValenzen() const { return false; }
    QDateTime CalcZeugnisDate() const { return QDateTime::currentDateTime(); }

    // ---- virtual operations, in slot order ----
    virtual bool BFachUnterPFaechern();
    virtual void PruefeBelegungsverpflichtungen(const TAuswahlParameter& P) = 0;
    // The obligation check of a selector attempt: raises its failure, or,
    // while BelegungsFehlerAufnehmen is set, may leave it in BelegungsFehler
    // instead (the valence search meets thousands of failures, and raising
    // each one costs more than the check).
    bool BelegungsFehlerAufnehmen = false;
    std::unique_ptr<ECheck> BelegungsFehler;
    virtual void SetzeAufBestes() = 0;
    virtual void PruefeEPhStunden();
    virtual void PruefeSprachverpflichtung() = 0;
    virtual bool VorUeberpruefung() = 0;
    virtual TPFLeistungen* GetPfL(PKennungen APKennung) = 0;
    // replaces the record; the caller keeps the replaced one
    virtual TPFLeistungen* SetPfL(PKennungen APKennung, TPFLeistungen* AValue) = 0;
    virtual void SpeichereVersuch(const Exception* E) = 0;
    virtual void VerteileBloecke(const TAuswahlParameter& P, std::uint8_t flag) = 0;
    virtual void BerechneAbiErgebnis() = 0;
    virtual bool GetEPhSprachVerpfZweiteFSErf() const { return false; }
    virtual void SetEPhSprachVerpfZweiteFSErf(bool) {}
    virtual TKurseAuswaehlerClass AuswaehlerKlasse() const = 0;
    virtual void BestimmeAltsprachen() = 0;
    virtual std::unique_ptr<TVersUeberpSchueler> ErzeugeVersUeberpSchueler() const = 0;
    virtual bool AbiBedErfuellt() const;
    virtual bool CalcMindestPunktzahl(QString& np, QDateTime& npt, int& mpz) = 0;
    virtual void PruefePFachUndKurswahlenKonsistenz() = 0;
    virtual void EPhCheckBelegung() = 0;
    virtual void VorKurseCheckBelegung() = 0;
    virtual void SetSchwerpunkt(TSchwerpunkt ASchwerpunkt) = 0;

    // ---- ISchuelerInfo ----
    int GetEPhJGS() const override { return FEPhJGStufe; }
    void SetEPhJGS(int value) override { FEPhJGStufe = value; }
    TFreeList<TCheckKurs>& GetAlleKurse() override { return FAlleKurse; }
    bool GetJahrgang11Teilgenommen() const override { return FJahrgang11Teilgenommen; }

    // ---- shared rule operations ----
    bool KannEingebrachtWerden(const TCheckKurs* k, AbiBloeckeSet bloecke) const;
    static int KernfachGewicht(const TCheckKurs* k);
    int NoteInKategorie(FachKategorien kat, int sem) const;
    void SetzeEingebrachtNachSemester(const TKursListe& kl, std::initializer_list<AbiBloeckeSet> bloecke);
    void LoescheEingebracht(const TKursListe& kl);
    void UebernehmeVorkursSprachnoten();
    void UebernehmeEPhSprachnoten();
    TFremdsprache* FindeFremdsprache(const QString& fach) const;
    void LoescheInfoTexte();
    void LoescheBestes();
    void BaueKurslisten();
    void BaueEPhKursliste();
    void SetzeErsteValenzen();
    static void MarkiereBenutzt(const TKursListe& kl);
    static void LoescheBenutzt(const TKursListe& kl);
    bool IstBelegungBeruecksichtigt(const QString& fach, FachKategorien kat, bool ganzeEPhase) const;
    bool HatKurs(FachKategorienSet kats, int sem, int stunden) const;
    bool HatKursInEinemEPhHalbjahr(FachKategorienSet kats, int stunden) const;
    bool HatKursInBeidenEPhHalbjahren(FachKategorienSet kats, int stunden) const;
    bool IstKategorieDurchgehendBelegt(FachKategorienSet kats, int stunden) const;
    bool IstKategorieEpochal(FachKategorienSet kats) const;
    bool HatKurseInSem1UndSpaeter(const QString& fach) const;
    void PruefeVersetzungskonferenz();
    static bool VergleicheNoteAuf(const TCheckKurs* a, const TCheckKurs* b) { return a->note() < b->note(); }
    static bool VergleicheNoteAb(const TCheckKurs* a, const TCheckKurs* b) { return a->note() > b->note(); }

    // Books one block set of a course into the counters (delta +1 or -1);
    // used by TCheckKurs::setEingebracht.
    void BucheEingebracht(const TCheckKurs& k, AbiBloeckeSet bloecke, int delta);
    // Zeroes every counter and takes every course out of its blocks.
    void SetzeZaehlerZurueck(const TFachList& fl);

    // ---- properties ----
    int FacharbeitSem() const { return FFacharbeitSem; }
    void setFacharbeitSem(int value) { FFacharbeitSem = value; }
    const QString& FArbeitThema() const { return FFArbeitThema; }
    bool BenutzeErsatzfach() const { return FBenutzeErsatzfach; }
    int AnzSport() const { return FAnzSport; }
    int AnzKurseSprache11Ges() const { return FAnzKurseSprache11Ges; }
    int AnzKurseSprache11Sem3() const { return FAnzKurseSprache11Sem3; }
    int AnzKurseSprache11Sem4() const { return FAnzKurseSprache11Sem4; }
    int AnzIndivSP() const { return FAnzIndivSP; }
    const TSportartenZaehler& SportArtenZaehler() const { return FSportArtenZaehler; }
    int AnzBlock1() const { return FAnzBlock1; }
    const TFachZaehler& KurseInFachZaehler() const { return FKurseInFachZaehler; }
    const TFachZaehler& KompKurseInFachZaehler() const { return FKompKurseInFachZaehler; }
    int AnzSeminarfach() const { return FSeminarfach; }
    bool FacharbeitEingebracht() const { return FFacharbeitEingebracht; }
    int EPhJGStufe() const { return FEPhJGStufe; }
    int FArbeitLeistung() const { return FFArbeitLeistung; }
    int DauerBildungsgang() const { return FDauerBildungsgang; }
    void setDauerBildungsgang(int value) { FDauerBildungsgang = value; }
    TFreeList<TCheckKurs>& AlleKurse() { return FAlleKurse; }
    bool Jahrgang11Teilgenommen() const { return FJahrgang11Teilgenommen; }
    void setJahrgang11Teilgenommen(bool value) { FJahrgang11Teilgenommen = value; }
    int KurseEinzubringen() const { return fKurseEinzubringen; }
    void setKurseEinzubringen(int value) { fKurseEinzubringen = value; }
    bool VorkursTeilgenommen() const { return fVorkursTeilgenommen; }
    bool VorkursNurSprachverpflichtung() const { return fVorkursNurSprachverpflichtung; }
    bool SprachenverpflichtungImAusland() const { return fSprachenverpflichtungImAusland; }
    TSchwerpunkt Schwerpunkt() const { return FSchwerpunkt; }
    TFremdsprache* spracheVK1() const { return FSpracheVK1; }
    TFremdsprache* spracheVK2() const { return FSpracheVK2; }
    TFremdsprache* sprache5() const { return FSprache5; }
    TFremdsprache* sprache7() const { return FSprache7; }
    TFremdsprache* sprache9() const { return FSprache9; }
    TFremdsprache* sprache11() const { return FSprache11; }
    // languages 5, 7, 9, 11 in this order
    std::array<TFremdsprache*, 4> Sprachen() const { return {FSprache5, FSprache7, FSprache9, FSprache11}; }

    // ---- fields (declaration order of the data model) ----
    int FFacharbeitSem = 0;
    QString FFArbeitThema;
    bool BelegungGefunden = false;
    bool SchonMalGesaved = false;
    TSchuelerOptErg bestErg;
    std::unique_ptr<Exception> bestE;
    TInfoText VorUeberpInfoText;
    TInfoText BelegInfoText;
    TInfoText BlockVerteilungInfoText;
    TKursListe Kurse;
    TKursListe restKurse;
    TThemenList tkl;
    TFreeList<TBelFach> FBelFaecher;
    TFremdsprache* FSpracheVK1 = nullptr;
    TFremdsprache* FSpracheVK2 = nullptr;
    TFremdsprache* FSprache5 = nullptr;
    TFremdsprache* FSprache7 = nullptr;
    TFremdsprache* FSprache9 = nullptr;
    TFremdsprache* FSprache11 = nullptr;
    std::array<TPFLeistungen*, PKennungenCount> FPfL{};
    bool FBenutzeErsatzfach = false;
    int FAnzSport = 0;
    int FAnzKurseSprache11Ges = 0;
    TSportartenZaehler FSportArtenZaehler;
    int FAnzBlock1 = 0;
    TFachZaehler FKurseInFachZaehler;
    TFachZaehler FKompKurseInFachZaehler;
    int FAnzKurseSprache11Sem3 = 0;
    int FAnzIndivSP = 0;
    int FAnzKurseSprache11Sem4 = 0;
    int FSeminarfach = 0;
    bool FFacharbeitEingebracht = false;
    int FEPhJGStufe = -1;
    int FFArbeitLeistung = 0;
    int FDauerBildungsgang = 0;
    TFreeList<TCheckKurs> FAlleKurse;
    bool FJahrgang11Teilgenommen = false;
    int fKurseEinzubringen = 32;
    bool fVorkursTeilgenommen = false;
    bool fVorkursNurSprachverpflichtung = false;
    bool fSprachenverpflichtungImAusland = false;
    TSchwerpunkt FSchwerpunkt = swpOhne;
    QString SchuelerNr;
    SchulArten SchulArt = saGymnasium;
    QString nachname;
    QString vorname;
    int SportPraktisch = 0;
    bool SportPraktischNull = true;
    bool SportAttest = false;
    bool religionsunterricht = false;
    bool PFNicht11BelGenehmigung = false;
    BelBeruecksichtigungen belBerueck = belIgnorieren;
    std::array<bool, 5> SportBefreit{}; // index 1..4
    bool TheorieKursIn11 = false;
    bool besondLL = false;
    int BLLSchriftl = 0;
    bool BLLSchriftlNull = true;
    int BLLKolloqium = 0;
    bool BLLKolloqiumNull = true;
    QDateTime BLLKollTermin;
    bool BLLKollTerminNull = true;
    int BLLMehrfach = 0;
    bool DatenKomplett = false;
    bool IrgendeineZusatzPruefung = false;
    TSchuelerOptErg erg;
    bool automatikBloecke = false;

protected:
    // Keeping an attempt (the regulation's SpeichereVersuch decides whether
    // it is better): notes, best failure or best result, course blocks and
    // valences, exam-subject records and languages.
    void BehalteVersuch(const Exception* E);
    // Keeps the attempt when it is better than the kept one: any attempt
    // beats none, a result beats a failure, a failure with a higher code a
    // lower one; of two results the more conditions met, then the higher
    // total, then fewer courses counted as another subject win.
    void BehalteBesserenVersuch(const Exception* E);
    // Runs the precheck with fresh notes; a failure is kept as an attempt
    // and gives false.
    bool VorUeberpruefungMit(const std::function<void()>& pruefung);
    // the latest and the second latest course (by half-year, then mark) of
    // the courses ks[j] with bit j set in maske, of the first m
    static std::pair<const TCheckKurs*, const TCheckKurs*>
    LetzteZweiKurse(const std::array<const TCheckKurs*, 16>& ks, int m, unsigned maske);
    // notes once that the topic of the special learning achievement belongs to the certificate remarks
    void MerkeBLLThemaHinweis();
    // the average grade of a total by the table of the regulations 2002 and 2005
    static double DurchschnittNachNotenGrenzen(int gesamtpunkte);
    // copies bestErg.InfoText into erg.InfoText and raises bestE
    [[noreturn]] void WirfBestenFehler();
    // makes the kept best attempt current with exact counters
    void SetzeKurseAufBestes();

private:
    bool BelegungsSuche();
    void ZaehlAuswahl(bool optimierend);
    void ValenzSuche(int i);
    // one complete combination of the valence search
    void ValenzKombination();
    // leaves out the branch of the courses from i on (no attempt in it
    // passes the obligations, a failure is kept) with what the full walk
    // leaves behind
    void UeberspringeWieVoll(int i);
    // true when no combination of the valences from course i on can beat the kept attempt
    bool ValenzenAussichtslos(int i);
    // true when no combination of the valences from course i on passes the
    // obligations, and none of their failures could replace the kept attempt
    bool ValenzenUnbelegbar(int i);
};

} // namespace orvik
