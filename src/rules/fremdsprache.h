#pragma once

#include "domain/abitypes.h"
#include "rules/objektvorrat.h"
#include "rules/schuelerinfo.h"

#include <QString>

#include <optional>

namespace orvik {

// One foreign language of the pupil; an unused record has an empty subject.
class TFremdsprache
{
public:
    explicit TFremdsprache(ISchuelerInfo* nschueler) : schueler(nschueler) {}
    static void* operator new(std::size_t n) { return TObjektVorrat<TFremdsprache>::nimm(n); }
    static void operator delete(void* p, std::size_t n) noexcept { TObjektVorrat<TFremdsprache>::gib(p, n); }

    const QString& fach() const { return fFach; }
    void setFach(const QString& value) { fFach = value; }

    void SaveAsBest() { bestbis = bis; }
    void SetOnBest() { bis = bestbis; }

    // the mark; a missing one raises EFalscheDaten
    int CheckNote10() const;
    int CheckNote111() const;
    int CheckNote112() const;
    int CheckNoteVorkurs1() const { return noteVorkurs1.value_or(0); }
    int CheckNoteVorkurs2() const { return noteVorkurs2.value_or(0); }

    // Raises `bis` from the qualification-phase courses of the subject.
    void CalcDauer();

    // certificate sentence part on the ancient languages
    static QString generateFremdsprachenText(LatinumArten cLatinum, bool cGraecum, bool cHebraicum);

    int bestbis = 0;
    QString fFach;
    ISchuelerInfo* schueler;
    FachKategorien kategorie = fkEnglisch;
    bool pfwaehlbar = false;
    int von = 0;
    int bis = 0;
    SprachTypen sprachtyp = spWahl;
    std::optional<int> noteVorkurs1;
    std::optional<int> noteVorkurs2;
    std::optional<int> note10;
    std::optional<int> note111;
    std::optional<int> note112;
};

} // namespace orvik
