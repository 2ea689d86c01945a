#pragma once

#include "check/qphdatacomposer.h"

namespace orvik {

// Qualification phase of regulation 2005 and the check steps of all later
// regulations: P1 to P4 written, P5 oral.
class TQPhDataComposer2005 : public TQPhDataComposer {
public:
    using TQPhDataComposer::TQPhDataComposer;

    int RegelJahr() const override { return 2005; }
    [[noreturn]] void AbiturBedWerfen(bool nichtErfuellbar, bool bll, AbiBedingungenSet erfbed) override;
    void UebertrageFacharbeit(int zp) override;

    void CheckWahlenBisSem4(bool v) override;

protected:
    void SchwerpunktSetzen() override;
    // the seminar paper's topic, required after the time point `bisZp`
    void FacharbeitThemaLaden(int zp, int bisZp);
    PKennungen ErstesPruefungsfach() const override { return pkP1; }
    PKennungen LetztesSchriftlichesFach() const override { return pkP4; }
    PKennungen MdlPruefungsfach() const override { return pkP5; }
};

// Regulation 2007: the total sport grade, the seminar paper's half-year.
class TQPhDataComposer2007 : public TQPhDataComposer2005 {
public:
    using TQPhDataComposer2005::TQPhDataComposer2005;
    int RegelJahr() const override { return 2007; }
    [[noreturn]] void AbiturBedWerfen(bool nichtErfuellbar, bool bll, AbiBedingungenSet erfbed) override;
    void UebertrageFacharbeit(int zp) override;

protected:
    void StandardStundenErgaenzen() override;
};

// Regulation 2008: adds the school-origin key.
class TQPhDataComposer2008 : public TQPhDataComposer2007 {
public:
    using TQPhDataComposer2007::TQPhDataComposer2007;
    int RegelJahr() const override { return 2008; }

protected:
    void StandardStundenErgaenzen() override;
};

// Regulations 2012 and 2014.
class TQPhDataComposer2012 : public TQPhDataComposer2007 {
public:
    using TQPhDataComposer2007::TQPhDataComposer2007;
    int RegelJahr() const override { return 2012; }
    [[noreturn]] void AbiturBedWerfen(bool nichtErfuellbar, bool bll, AbiBedingungenSet erfbed) override;

protected:
    void StandardStundenErgaenzen() override;
};

// Regulation 2016 (and the evening-school version 2018).
class TQPhDataComposer2016 : public TQPhDataComposer2012 {
public:
    using TQPhDataComposer2012::TQPhDataComposer2012;
    int RegelJahr() const override { return 2016; }
    [[noreturn]] void AbiturBedWerfen(bool nichtErfuellbar, bool bll, AbiBedingungenSet erfbed) override;
};

} // namespace orvik
