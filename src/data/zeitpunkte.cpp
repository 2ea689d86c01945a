/*
 * Holds the fixed list of year-group milestones and translates between its forms. The table in
 * alle() is the single source: fill() copies it into an in-memory table for display or selection,
 * and idVonGuid() searches it to turn a stored GUID back into an ID. Since year groups store the
 * GUID, the texts may be reworded, but a changed GUID would leave stored values without a match.
 */
#include "data/zeitpunkte.h"

#include "platform/dataset/memorytable.h"

namespace orvik {

const std::array<TZeitpunkte::Zeitpunkt, 22>& TZeitpunkte::alle()
{
    // Each ID equals the entry's position, 0 to 21, and this must hold if entries are moved. The
    // array size is fixed at 22: a further entry needs a new size here and in the header, while a
    // missing one would leave an entry with null texts. The short texts repeat, so they can't
    // identify a milestone.
    static const std::array<Zeitpunkt, 22> table = {{
        {0, "Jahrgang angelegt", "Jahrgang angelegt", "{70806E0D-8DBE-4902-B19D-6580E555E5C9}"},
        {1, "Vorkurs", "Vorkurs", "{6788D9BE-FC82-4782-B737-BFF2EB40BD50}"},
        {2, "Wahlen zur EPhase durchgeführt", "EPhase", "{24936174-CFA7-4A02-8E68-F111B2A58252}"},
        {3, "Kurse und Fächer der EPhase eingetragen", "EPhase", "{E342F9E9-C6D5-4583-9B3E-A19581E43EF8}"},
        {4, "Noten für 1. Halbjahr der EPh. eingetragen", "EPhase", "{522D0CD4-7566-45DC-A9F3-090DF4BE804F}"},
        {5, "Zeugniskonferenz EPh.1 durchgeführt", "EPhase", "{55F1859A-9CCE-439E-B4E7-D85FE3B463DF}"},
        {6, "Kurswahlen für QPhase durchgeführt", "QPhase", "{F22A89D5-A00A-4A26-91DF-4FFDDFAC3167}"},
        {7, "Kurse verteilt und zugeordnet", "QPhase", "{8357BDDF-BE00-44D4-A08A-F755787B70BD}"},
        {8, "Kursverteilung abgeschlossen", "QPhase", "{3348652C-8766-499B-AF80-DF6E1D79D1C5}"},
        {9, "Noten für 2. Halbjahr der EPh. eingetragen", "QPhase", "{EBC7E72B-0C30-43B9-AFFC-1E9BB3E9DF44}"},
        {10, "Versetzungskonferenz EPh.2 durchgeführt", "QPhase", "{7549F62F-F74C-48C0-AAB6-FE4C04E9D571}"},
        {11, "Noten für Halbjahr 1 eingetragen", "QPhase", "{19D38D34-4B8D-4527-B556-3DC660295466}"},
        {12, "Kursverteilung für QPh.3/4 abgeschlossen", "QPhase", "{9C080EF6-489B-46DF-87B6-50A3D0EEC7BA}"},
        {13, "Noten für Halbjahr 2 eingetragen", "QPhase", "{F5048123-80BC-41F0-B9E1-374AC01C89EB}"},
        {14, "Noten für Halbjahr 3 eingetragen", "QPhase", "{290BEF3F-BD9E-4FA1-9BAC-911A73BC7D7D}"},
        {15, "Noten für Halbjahr 4 eingetragen", "QPhase", "{CA89E8CD-7FD4-43F4-A9EA-CDCCF7F9650B}"},
        {16, "Zulassung zum Abitur durchgeführt", "QPhase", "{3582EC27-A29F-4CB3-8A1A-312C5E86A878}"},
        {17, "P5-Ergebnisse eingetragen", "QPhase", "{C6D4733E-E777-4AAF-8476-AA074EE54D9C}"},
        {18, "Klausur-Ergebnisse eingetragen", "QPhase", "{9F9292E2-7597-40E9-8FC3-472D2695366F}"},
        {19, "angesetzte Zusatzprüfungen eingetragen", "QPhase", "{44CA74A2-2AB1-4583-A30C-613EE01FEC7B}"},
        {20, "freiwillige Meldungen eingetragen und Prüfungsplan erstellt", "QPhase",
         "{DDCB3EF5-4BC6-40D0-B866-27D663828F5C}"},
        {21, "Abitur abgeschlossen", "Abitur abgeschlossen", "{1509ACF4-88BE-41E6-96D9-27473D5BBB3E}"},
    }};
    return table;
}

void TZeitpunkte::fill(MemoryTable& table)
{
    // The table has to be open before it can be emptied and filled. Clearing it first means that a
    // repeated call doesn't double the rows.
    if (!table.isActive())
        table.open();
    table.emptyTable();
    // The values go in by position, so their order must match the table's fields.
    for (const Zeitpunkt& z : alle())
        table.appendRecord({z.ID, QString::fromUtf8(z.Bezeichnung), QString::fromUtf8(z.BezeichnungKurz),
                            QString::fromLatin1(z.GUID)});
    table.first();
}

int TZeitpunkte::idVonGuid(const QString& guid)
{
    // The braces are part of the comparison: the GUID of "Vorkurs" in lower case still gives 1,
    // but without its braces gives -1.
    for (const Zeitpunkt& z : alle())
        if (guid.compare(QLatin1String(z.GUID), Qt::CaseInsensitive) == 0)
            return z.ID;
    // 0 is a real milestone, so -1 has to stand for no match; callers must not test for a value
    // above 0.
    return -1;
}

} // namespace orvik
