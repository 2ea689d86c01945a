#pragma once

#include <QString>

namespace orvik {

// The statements of the comparison between the year group's pupils and
// the KolViS pupils. The macros `kolvisdb` and `sevranodb` name the two
// databases; an empty ident number or guid never matches.
class KolvisAbgleichSql {
public:
    // Every KolViS pupil, one row per address, in the compared columns; k is
    // the prefix of the KolViS tables ("&kolvisdb." or empty for the
    // connection's own database).
    static QString KolvisSeite(const QString& k);
    // The year group's pupils in the compared columns (FROM ... s, no WHERE).
    static QString SevranoSeite();
    // Groups the union of both sides by the eleven compared values and keeps
    // the rows that have no identical counterpart, ordered by Nachname.
    static QString Gruppiert(const QString& vereinigung);
    // The pupils and KolViS pupils that match but differ (DB "Sevrano" or
    // "Kolvis"): the matches come from three equi-joins (guid, ident,
    // birth data).
    static QString DiffDataSevrano();
    // Links each unlinked pupil to the one KolViS person with its birth
    // data and names or its ident number; with several candidates none.
    static QString GUIDUpdate();
};

} // namespace orvik
