#pragma once

#include "rules/versueberpschueler2005.h"

namespace orvik {

// Promotion check of regulation 2008: the rules of 2005 with a stored
// second-language flag.
class TVersUeberpSchueler2008 : public TVersUeberpSchueler2007
{
public:
    bool GetEPhSprachVerpfZweiteFSErf() const override { return FEPhSprachVerpfZweiteFSErf; }
    void SetEPhSprachVerpfZweiteFSErf(bool value) override { FEPhSprachVerpfZweiteFSErf = value; }

private:
    bool FEPhSprachVerpfZweiteFSErf = false;
};

// Promotion check of regulations 2012 and 2014: decides like 2008, with
// its own second-language flag.
class TVersUeberpSchueler2012 : public TVersUeberpSchueler2008
{
public:
    bool GetEPhSprachVerpfZweiteFSErf() const override { return FEPhSprachVerpfZweiteFSErf; }
    void SetEPhSprachVerpfZweiteFSErf(bool value) override { FEPhSprachVerpfZweiteFSErf = value; }

private:
    bool FEPhSprachVerpfZweiteFSErf = false;
};

} // namespace orvik
