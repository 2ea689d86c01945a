#pragma once

// The translation tables of the pupil import: KolViS nations, religions
// and languages with the year group's abbreviation assigned to each.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace orvik {

class Dataset;
class MemoryTable;
class TElXSchuelerTreeItem;
class TFehlerSammler;

class TKolViSUebersetzung
{
public:
    TKolViSUebersetzung();
    ~TKolViSUebersetzung();

    // Bezeichnung (40), Kennzahl (32), Kuerzel (2), all text.
    MemoryTable& NationUebers() const { return *m_nation; }
    MemoryTable& ReligionUebers() const { return *m_religion; }
    MemoryTable& SprachenUebers() const { return *m_sprachen; }

    // Empties the tables and fills them from the checked items, in order;
    // a nation whose code is a Kuerzel of `nationen` comes filled in.
    void ErstelleUebersetzungstabellen(const std::vector<const TElXSchuelerTreeItem*>& items, Dataset* nationen);
    // Completes the Kuerzel from the catalogues by their keys (Schluessel;
    // for languages the Kuerzel of subjects of category 1 to 7); a failing
    // row goes to the list "Zuordnung von Eigenschaften".
    void OrdneKuerzelZu(Dataset* nationen, Dataset* religionen, Dataset* faecher, TFehlerSammler& fehler);

    // Whether a table has a row with an empty Kuerzel.
    static bool HatLeereKuerzel(MemoryTable& table);
    // The Kuerzel of the first row whose Kennzahl equals the code; null
    // when there is none or it is empty.
    static QVariant KuerzelZu(MemoryTable& table, const QString& kennzahl);

private:
    void zuordnen(MemoryTable& table, const QString& name, Dataset* katalog, const QString& schluessel,
                  bool nurSprachen, TFehlerSammler& fehler);

    std::unique_ptr<MemoryTable> m_nation, m_religion, m_sprachen;
};

} // namespace orvik
