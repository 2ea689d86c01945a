#pragma once

#include "rules/echeck.h"

namespace orvik {

// The Abitur conditions are not met (fcAbiBedNichtErfuellt) or can no
// longer be met (fcAbiBedNichtErfuellbar).
class EAbiturBed : public ECheck
{
public:
    EAbiturBed(const QString& text, FehlerCodes code) : ECheck(text), m_code(code) {}
    FehlerCodes FehlerCode() const override { return m_code; }
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EAbiturBed>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }

protected:
    // text of the first condition missing from erfuellt, in the order
    // abLK25Punkte, abPK25Punkte, ab100Punkte; texte holds per condition
    // the pair (no longer reachable, not reached)
    static QString TextFuer(AbiBedingungenSet erfuellt, bool nichtErreichbar,
                            const char* const (&texte)[3][2]);
    static FehlerCodes CodeFuer(bool nichtErreichbar)
    {
        return nichtErreichbar ? fcAbiBedNichtErfuellbar : fcAbiBedNichtErfuellt;
    }

private:
    FehlerCodes m_code;
};

// Conditions of regulation 2005.
class EAbiturBed2005 : public EAbiturBed
{
public:
    EAbiturBed2005(AbiBedingungenSet erfuellt, bool nichtErreichbar);
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EAbiturBed2005>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
};

// Conditions of regulations 2007 and 2008.
class EAbiturBed2007 : public EAbiturBed
{
public:
    EAbiturBed2007(AbiBedingungenSet erfuellt, bool nichtErreichbar);
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EAbiturBed2007>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
};

// Conditions of regulations 2012 and 2014.
class EAbiturBed2012 : public EAbiturBed
{
public:
    EAbiturBed2012(AbiBedingungenSet erfuellt, bool nichtErreichbar);
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EAbiturBed2012>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
};

// Conditions of regulation 2016.
class EAbiturBed2016 : public EAbiturBed
{
public:
    EAbiturBed2016(AbiBedingungenSet erfuellt, bool nichtErreichbar);
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EAbiturBed2016>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
};

} // namespace orvik
