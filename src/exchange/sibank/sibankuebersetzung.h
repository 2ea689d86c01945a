#pragma once

// The translation tables of the SIBANK import: nationality and
// denomination texts with the year group's codes, and the language table
// that turns SIBANK's language digits into subject codes. Also the writing
// of a pupil's languages from the language field.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace orvik {

class MemoryTable;
class TDM;
struct TSibankSatz;

class TSibankUebersetzung
{
public:
    TSibankUebersetzung();
    ~TSibankUebersetzung();

    // Original (40), Kuerzel (10), both text.
    MemoryTable& Nationen() const { return *m_nationen; }
    MemoryTable& Religionen() const { return *m_religionen; }
    bool Zusammengestellt() const { return m_zusammengestellt; }

    // Empties both tables and fills them with the texts of STAAT and
    // KONFESSION of the given records, one row per text without regard to
    // case, sorted; known texts come with their preset code. Empty texts
    // need no translation and are left out.
    void Zusammenstellen(const std::vector<const TSibankSatz*>& saetze);

    // The code of the row whose Original equals the text without regard to
    // case; "" when there is none.
    static QString Kuerzel(MemoryTable& table, const QString& original);
    static bool HatLeereKuerzel(MemoryTable& table);
    static QString NationVorgabe(const QString& original);
    static QString ReligionVorgabe(const QString& original);

private:
    std::unique_ptr<MemoryTable> m_nationen, m_religionen;
    bool m_zusammengestellt = false;
};

// SIBANK's language digits 1 to 8.
struct TSibankSprache
{
    int id;
    const char* label;   // "x1 (Englisch)": x stands for the place
    const char* vorgabe; // preset subject code
};
const std::array<TSibankSprache, 8>& SibankSprachen();

class TSibankSprachTabelle
{
public:
    TSibankSprachTabelle();
    ~TSibankSprachTabelle();

    // ID (int), Von (20), Nach (20).
    MemoryTable& Tabelle() const { return *m_tabelle; }
    // One row per digit; Nach holds the preset code when it is among the
    // given foreign-language subjects, else stays empty.
    void Fuellen(const QStringList& fremdsprachen);
    // The code of a digit; "" when there is no such row or it is empty.
    QString Kuerzel(int id) const;

private:
    std::unique_ptr<MemoryTable> m_tabelle;
};

// The class years and the end year of the languages written.
struct TSibankSprachJahre
{
    std::array<int, 4> von{5, 7, 9, 9}; // places 1, 2, 3 compulsory; 4 elective
    int bis = 10;
};

// The code of a language digit; "" when it names no language.
using TSibankSprachKuerzel = std::function<QString(int digit)>;

// Appends the languages of a FREMDSPR text to the current pupil of the
// module: items of two characters (place, digit), each followed by one
// separator, blanks between them skipped; places other than 1 to 4 are
// passed over. Raises Exception with the message for the error list: when
// the pupil has languages already, or an item's digit has no code (the
// rows of the items before it stay written).
void SchreibeSibankSprachen(TDM& dm, const QString& fremdspr, const TSibankSprachKuerzel& kuerzel,
                            const TSibankSprachJahre& jahre);

// The items of a FREMDSPR text in order.
QStringList SibankSprachEintraege(const QString& fremdspr);

} // namespace orvik
