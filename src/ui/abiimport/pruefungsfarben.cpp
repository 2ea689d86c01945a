/*
 * Turns the stored exam colours into pairs of text and background colour. Each public method
 * passes its role to farben, which reads both values from TInfoDM, or takes the defaults when
 * there is none, and lets farbe convert them.
 */
#include "ui/abiimport/pruefungsfarben.h"

#include "data/infodm.h"

namespace orvik {

namespace {

// Red is in the lowest byte, then green, then blue: 0x0000ff gives pure red. clDefault has to be
// caught first, since the masks would turn it into a real colour.
QColor farbe(int stored)
{
    if (stored == clDefault)
        return QColor();
    return QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
}

TPruefungsFarben::Farben farben(TInfoDM* info, TAbiColors role)
{
    const int vg = info ? info->GetFarben(role, ackVG) : TInfoDM::DefaultFarbe(role, ackVG);
    const int hg = info ? info->GetFarben(role, ackHG) : TInfoDM::DefaultFarbe(role, ackHG);
    return {farbe(vg), farbe(hg)};
}

} // namespace

TPruefungsFarben::Farben TPruefungsFarben::SetForUnimportant(TInfoDM* info) { return farben(info, aclUnimportant); }
TPruefungsFarben::Farben TPruefungsFarben::SetForLK(TInfoDM* info) { return farben(info, aclP12); }
TPruefungsFarben::Farben TPruefungsFarben::SetForP3(TInfoDM* info) { return farben(info, aclP3); }
TPruefungsFarben::Farben TPruefungsFarben::SetForP4(TInfoDM* info) { return farben(info, aclP4); }
TPruefungsFarben::Farben TPruefungsFarben::SetForP5(TInfoDM* info) { return farben(info, aclP5); }

} // namespace orvik
