/*
 * Looks up the parents' decision and wish by element name and returns just the school form's first
 * word, for example "Realschule" for "Realschule plus".
 */
#include "exchange/txmlschueler.h"

namespace orvik {

QString TXMLSchueler::schulformnameOf(const char* name) const
{
    const XmlNode school = node().firstChild(name);
    return school.isNull() ? QString() : tXMLNachbarSchule(school, variant()).Schulformname();
}

QString TXMLSchueler::Elternentscheidung() const { return schulformnameOf("elternentscheidungneu"); }

QString TXMLSchueler::Elternwunsch() const { return schulformnameOf("elternwunschneu"); }

} // namespace orvik
