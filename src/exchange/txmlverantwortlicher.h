/*
 * Joins a nested person with the kind of guardian and two rights, which are stored as separate
 * flags, so neither follows from the other.
 */
#pragma once

// A guardian of a pupil.

#include "exchange/kolvisnode.h"
#include "exchange/txmlperson.h"

namespace orvik {

class TXMLVerantwortlicher : public KolvisNode
{
public:
    using KolvisNode::KolvisNode;

    ORVIK_KOLVIS_CHILD(TXMLPerson, Person, "person")
    ORVIK_KOLVIS_BOOL(Erziehungsberechtigt, "erziehungsberechtigt")
    ORVIK_KOLVIS_BOOL(Umgangsberechtigt, "umgangsberechtigt")
    ORVIK_KOLVIS_ENUM(TVerantwortlichenArt, Art, "art", true)
};

using IXMLVerantwortlicher = TXMLVerantwortlicher;

} // namespace orvik
