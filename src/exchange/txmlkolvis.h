#pragma once

// The root "kolvis" of an exchange file: its pupils and root attributes.

#include "exchange/kolviscollection.h"
#include "exchange/txmlschueler.h"

namespace orvik {

class TXMLKolViS : public KolvisCollection<TXMLSchueler>
{
public:
    TXMLKolViS(const XmlNode& node = XmlNode(), KolvisVariant variant = KolvisVariant::Export)
        : KolvisCollection(node, variant, "schueler")
    {
    }

    // Plain attribute texts; a setter always writes.
    QString Version() const { return node().attribute("version"); }
    void SetVersion(const QString& v) const { node().setAttribute("version", v); }
    QString Programmversion() const { return node().attribute("programmversion"); }
    void SetProgrammversion(const QString& v) const { node().setAttribute("programmversion", v); }
    QString Dbversion() const { return node().attribute("dbversion"); }
    void SetDbversion(const QString& v) const { node().setAttribute("dbversion", v); }
};

using IXMLKolViS = TXMLKolViS;

} // namespace orvik
