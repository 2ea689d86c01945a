/*
 * Converts the level of a stored enrolment by school form and year, and copies its course name.
 */
#include "datamodel/gespeichertebelegung.h"

#include "datamodel/textfunktionen.h"

namespace orvik {

void TGespeicherteBelegung::ConvertNiveau(int schulformKennzahl, int jahr)
{
    ConvertNiveau(NeueNiveausVerwenden(schulformKennzahl, jahr));
}

void TGespeicherteBelegung::AssignPublishedProps(const TtiObject& source)
{
    TBelegung::AssignPublishedProps(source);
    // A source of another type leaves the course name unchanged.
    if (const auto* b = dynamic_cast<const TGespeicherteBelegung*>(&source))
        FKursbezeichnung = b->FKursbezeichnung;
}

} // namespace orvik
