#pragma once

#include "domain/abitypes.h"
#include "domain/exception.h"

#include <memory>

namespace orvik {

// A rule violation of the check; FehlerCode is stored with the pupil.
class ECheck : public Exception
{
public:
    using Exception::Exception;

    virtual FehlerCodes FehlerCode() const = 0;
    // same class, same message (a prefix is not added again)
    virtual std::unique_ptr<ECheck> Duplicate() const = 0;
    // throws a copy of the dynamic type
    [[noreturn]] virtual void Raise() const = 0;
};

// Inconsistent or missing input data.
class EFalscheDaten : public ECheck
{
public:
    explicit EFalscheDaten(const QString& text) : ECheck(text) {}
    FehlerCodes FehlerCode() const override { return fcFalscheDaten; }
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EFalscheDaten>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
};

// An obligation of the introductory phase is not met.
class E11BelegungNichtErfuellt : public ECheck
{
public:
    explicit E11BelegungNichtErfuellt(const QString& text) : ECheck(QStringLiteral("EPhase: ") + text) {}
    FehlerCodes FehlerCode() const override { return fc11BelegungNichtErfuellt; }
    std::unique_ptr<ECheck> Duplicate() const override
    {
        return std::make_unique<E11BelegungNichtErfuellt>(*this);
    }
    [[noreturn]] void Raise() const override { throw *this; }
};

// The pupil is not admitted to the exam.
class EZulassung : public ECheck
{
public:
    explicit EZulassung(const QString& text) : ECheck(text) {}
    FehlerCodes FehlerCode() const override { return fcKeineZulassung; }
    std::unique_ptr<ECheck> Duplicate() const override { return std::make_unique<EZulassung>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
};

// An obligation of the preparatory course is not met.
class VorkursBelegungNichtErfuellt : public ECheck
{
public:
    explicit VorkursBelegungNichtErfuellt(const QString& text) : ECheck(QStringLiteral("Vorkurs: ") + text) {}
    FehlerCodes FehlerCode() const override { return fcVorkursBelegungNichtErfuellt; }
    std::unique_ptr<ECheck> Duplicate() const override
    {
        return std::make_unique<VorkursBelegungNichtErfuellt>(*this);
    }
    [[noreturn]] void Raise() const override { throw *this; }
};

// Error code of any failure as the check driver stores it.
FehlerCodes FehlerCodeVon(const std::exception& e);

} // namespace orvik
