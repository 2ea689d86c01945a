#pragma once

#include "domain/abitypes.h"

#include <QString>

#include <memory>

namespace orvik {

class TVersFach;

// A promotion-subject class: its constructor.
using TVersFachClass = std::unique_ptr<TVersFach> (*)(FachKategorien nkat, const QString& nkuerzel, int npunkte,
                                                      const QString& nkurs, int nsem, bool AEpo);

// One E-phase mark of one subject for the promotion decision.
class TVersFach
{
public:
    TVersFach(FachKategorien nkat, const QString& nkuerzel, int npunkte, const QString& nkurs, int nsem, bool AEpo)
        : kat(nkat), kuerzel(nkuerzel), punkte(npunkte), kurs(nkurs), sem(nsem), FEpo(AEpo)
    {
    }
    virtual ~TVersFach() = default;

    // the mark counts for the promotion decision
    virtual bool IsNutzbar() const = 0;
    // this mark may compensate the deficit f
    bool IsAusgleichsFachFuer(const TVersFach* f) const;

    FachKategorien kat;
    QString kuerzel;
    int punkte;
    QString kurs;
    int sem;
    bool FEpo;
};

// Marks under regulation 2002: half-year 2, and half-year 1 for the
// subjects the school kind counts from there.
class TVersFach2002 : public TVersFach
{
public:
    using TVersFach::TVersFach;
    static std::unique_ptr<TVersFach> Create(FachKategorien nkat, const QString& nkuerzel, int npunkte,
                                             const QString& nkurs, int nsem, bool AEpo);
    bool IsNutzbar() const override;
};

// Marks from regulation 2005 on: half-year 2, or epoch subjects.
class TVersFach2005 : public TVersFach
{
public:
    using TVersFach::TVersFach;
    static std::unique_ptr<TVersFach> Create(FachKategorien nkat, const QString& nkuerzel, int npunkte,
                                             const QString& nkurs, int nsem, bool AEpo);
    bool IsNutzbar() const override { return sem == 2 || FEpo; }
};

} // namespace orvik
