#pragma once

#include "exams/tagzeitraumeintrag.h"

#include <QString>

#include <map>
#include <memory>

namespace orvik {

class TPPlan;

// The slot entries of the plan, sorted by slot code " t z r" ("%2d%2d%2d").
class TTagZeitRaumTabelle
{
public:
    explicit TTagZeitRaumTabelle(TPPlan* aplan) : plan(aplan) {}

    static QString StringCode(int t, int z, int r);
    // Day, time and room of a slot code (leading blanks accepted); false when it is none.
    static bool ZerlegeStringCode(const QString& code, int& t, int& z, int& r);

    void AddStringEintrag(const QString& tzr, const QDate& nt, const QTime& nz, const QString& nr);
    void AddEintrag(int t, int z, int r, const QDate& nt, const QTime& nz, const QString& nr);
    void AendereEintrag(int t, int z, int r, const QDate& nt, const QTime& nz, const QString& nr);
    void LoescheEintrag(int t, int z, int r);
    TTagZeitRaumEintrag* Eintrag(int t, int z, int r) const;
    int Count() const { return int(eintraege.size()); }
    const std::map<QString, std::unique_ptr<TTagZeitRaumEintrag>>& Eintraege() const { return eintraege; }

    void ErmittleGenutzteZeiten(int& gtage, int& gzeiten, int& graeume) const;
    // Adapts the entries to a new used size; called by the plan before it changes its size.
    void NeueGrenzen(int altTage, int altZeiten, int altRaeume, int nt, int nz, int nr);

    TPPlan* plan;

private:
    std::map<QString, std::unique_ptr<TTagZeitRaumEintrag>> eintraege;
};

} // namespace orvik
