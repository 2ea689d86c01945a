#pragma once

#include "domain/abitypes.h"
#include "platform/util/freelist.h"
#include "rules/schuelerinfo.h"
#include "rules/versfach.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace orvik {

class TFremdsprache;

// The promotion check of one pupil from the E-phase into the
// qualification phase; one class per regulation. Not reference counted:
// the creator frees it.
class TVersUeberpSchueler : public ISchuelerInfo
{
public:
    TVersUeberpSchueler() = default;
    TVersUeberpSchueler(const TVersUeberpSchueler&) = delete;
    TVersUeberpSchueler& operator=(const TVersUeberpSchueler&) = delete;
    virtual ~TVersUeberpSchueler() = default;

    // ---- ISchuelerInfo ----
    int GetEPhJGS() const override { return FEPhJGStufe; }
    void SetEPhJGS(int value) override { FEPhJGStufe = value; }
    // raises "Kurse werden nicht unterstützt."
    TFreeList<TCheckKurs>& GetAlleKurse() override;
    bool GetJahrgang11Teilgenommen() const override { return FJahrgang11Teilgenommen; }
    void SetJahrgang11Teilgenommen(bool value) { FJahrgang11Teilgenommen = value; }

    // languages by index 0 = year 5, 1 = year 7, 2 = year 9, 3 = year 11 (not owned)
    TFremdsprache* Fremdsprache(int i) const;
    void SetFremdsprache(int i, TFremdsprache* value);

    // ---- virtual operations, in slot order ----
    virtual bool EntscheideVersetzung(std::optional<int> Note10) = 0;
    virtual TVersFachClass VersFachClass() const = 0;
    virtual bool GetEPhSprachVerpfZweiteFSErf() const { return false; }
    virtual void SetEPhSprachVerpfZweiteFSErf(bool) {}
    virtual bool IsUnterFach(const TVersFach* fach) const { return enthaelt(unterFaecher, fach); }
    virtual bool IsNullFach(const TVersFach* fach) const { return enthaelt(NullFaecher, fach); }
    virtual bool IsAusgleichFach(const TVersFach* fach) const { return enthaelt(AusgleichFaecher, fach); }
    virtual bool IsVersRel(const TVersFach* fach) const { return enthaelt(versRel, fach); }
    virtual bool VersEmpfehlung() = 0;
    virtual LatinumArten CheckLatinum(bool Versetzt) const;

    int FEPhJGStufe = 0;
    bool FJahrgang11Teilgenommen = false;
    TFreeList<TVersFach> nutzbar;
    std::vector<TVersFach*> versRel;
    std::vector<TVersFach*> NullFaecher;
    std::vector<TVersFach*> unterFaecher;
    std::vector<TVersFach*> AusgleichFaecher;
    std::array<TFremdsprache*, 4> FFremdsprache{};
    QString sp5;
    QString sp7;
    QString sp9;
    QString sp11;
    SprachTypen sp9Typ = spWahl;
    std::optional<int> sp9Note10;
    QString grund;

protected:
    static bool enthaelt(const std::vector<TVersFach*>& liste, const TVersFach* fach);
    // "%s" and "%d" replaced by the arguments in order
    static QString Formatiere(const char* format, std::initializer_list<QString> args);

    // clears grund and the four result lists
    void LoescheErgebnis();
    // appends the first usable mark of the category, else raises text
    void NimmPflichtfach(FachKategorien kat, const char* text);
    // the marks of the languages 5, 7, 9, 11 (the last matching mark counts)
    std::array<TVersFach*, 4> FindeSprachnoten() const;
    // first mark of versRel after `nach` that may compensate `defizit`,
    // other than the excluded ones
    TVersFach* Ausgleichskandidat(const TVersFach* defizit, std::initializer_list<const TVersFach*> ausser,
                                  const TVersFach* nach = nullptr) const;
    // points rules from sorting on: sorts versRel, fills the zero and
    // deficit lists and decides; paarGrund is the reason of a compensated pair
    bool EntscheideNachPunkten(const char* paarGrund);

    // The thresholds and reasons of the decision on one scale of marks.
    struct TSkala
    {
        // order of versRel, the best mark first
        bool (*besser)(const TVersFach* a, const TVersFach* b);
        bool (*istNull)(int punkte);  // the failing mark
        bool (*istUnter)(int punkte); // a deficit, the failing mark included
        bool (*gleichtNullAllein)(int punkte);  // one mark that compensates the failing mark
        bool (*gleichtNullZuZweit)(int punkte); // each of two marks that compensate it together
        bool (*gleichtAus)(int ausgleich, int defizit); // a mark that compensates a deficit of a pair
        const char* zweiNull;
        const char* nullUndUnter;
        const char* nullAllein;  // %s %d %s
        const char* nullZuZweit; // %s %d %s %d %s
        const char* nullNicht;   // %s
        const char* dreiUnter;
        const char* paar; // %s %s %s %s
        const char* einUnter;
        const char* keinUnter;
    };
    // the decision from sorting on by the scale
    bool EntscheideNachSkala(const TSkala& skala);
};

} // namespace orvik
