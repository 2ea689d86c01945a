#pragma once

#include "rules/eabiturbed.h"

namespace orvik {

// What the check driver reads of a failed condition check: the conditions
// met and whether the pupil has a special learning achievement.
class IAbiturBedInfo {
public:
    virtual ~IAbiturBedInfo() = default;
    virtual AbiBedingungenSet ErfBed() const = 0;
    virtual bool NichtErfuellBar() const = 0;
    virtual bool BLL() const = 0;
    // false for a failure that carries no conditions
    virtual bool HatBedingungen() const { return true; }
};

// A failure of a substitute evaluation: the message gets a prefix, code
// and conditions stay those of the original failure.
class ECheckMitPrefix : public ECheck, public IAbiturBedInfo {
public:
    ECheckMitPrefix(const QString& prefix, const std::exception& e);
    FehlerCodes FehlerCode() const override { return m_code; }
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<ECheckMitPrefix>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
    AbiBedingungenSet ErfBed() const override { return m_erfBed; }
    bool NichtErfuellBar() const override { return m_code == fcAbiBedNichtErfuellbar; }
    bool BLL() const override { return m_bll; }
    bool HatBedingungen() const override { return m_hatBed; }

private:
    FehlerCodes m_code;
    AbiBedingungenSet m_erfBed;
    bool m_bll = false;
    bool m_hatBed = false;
};

// A regulation's condition failure with the conditions it was raised for.
template <class B>
class TAbiturBedMit : public B, public IAbiturBedInfo {
public:
    TAbiturBedMit(bool nichtErfuellbar, bool bll, AbiBedingungenSet nerfbed)
        : B(nerfbed, nichtErfuellbar), FErfBed(nerfbed), FNichtErfuellBar(nichtErfuellbar), FBLL(bll)
    {
    }
    AbiBedingungenSet ErfBed() const override { return FErfBed; }
    bool NichtErfuellBar() const override { return FNichtErfuellBar; }
    bool BLL() const override { return FBLL; }
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<TAbiturBedMit>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }

private:
    AbiBedingungenSet FErfBed;
    bool FNichtErfuellBar;
    bool FBLL;
};

// Conditions of regulation 2002: 20 points (with a special learning
// achievement) or 25 in a Leistungskurs and a second exam subject, 100 in
// block III.
class EAbiturBed2002 : public EAbiturBed {
public:
    EAbiturBed2002(AbiBedingungenSet erfuellt, bool nichtErreichbar, bool bll);
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EAbiturBed2002>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
    static QString Text(AbiBedingungenSet erfuellt, bool nichtErreichbar, bool bll);
};

// Its failure text also tells the special learning achievement.
template <>
inline TAbiturBedMit<EAbiturBed2002>::TAbiturBedMit(bool nichtErfuellbar, bool bll, AbiBedingungenSet nerfbed)
    : EAbiturBed2002(nerfbed, nichtErfuellbar, bll), FErfBed(nerfbed), FNichtErfuellBar(nichtErfuellbar), FBLL(bll)
{
}

} // namespace orvik
