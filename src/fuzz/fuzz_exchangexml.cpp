// The exchange file as the pupil import reads it: the validating load
// against the exchange schema, then the binding over every pupil.
#include "exchange/kolvisxml.h"
#include "platform/xml/validatexml.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    orvik::XmlDocument doc;
    try {
        orvik::ValidateXMLStreamAgainstSchema(doc, text, QStringLiteral(ORVIK_KOLVIS_XSD));
        doc.setCreateNodesOnAccess(false);
        const orvik::TXMLKolViS root = orvik::Getkolvis(doc, orvik::KolvisVariant::Import);
        (void)root.Version();
        for (int i = 0; i < root.Count() && i < 50; ++i) {
            const orvik::TXMLSchueler s = root.Items(i);
            (void)s.Identnummer();
            (void)s.Aufnahmedatum();
            (void)s.ErsteinschulJahr();
            (void)s.Empfehlung();
            (void)s.Elternwunsch();
            const orvik::TXMLPerson p = s.Person();
            if (!p.isNull()) {
                (void)p.Nachname();
                (void)p.Geburtsdatum();
                (void)p.Geschlecht();
            }
        }
    } catch (const orvik::Exception&) {
        // a refusal is a result
    }
    orvik::XmlDocument plain;
    try {
        plain.loadFromBytes(text);
    } catch (const orvik::Exception&) {
    }
    return 0;
}
