/*
 * Turns SIBANK's texts and language digits into the codes stored with a pupil. Zusammenstellen
 * collects the distinct nation and religion texts and presets the codes it knows; the tables can
 * be edited before Kuerzel reads them back. The language table works the same way, with one row
 * per digit. SchreibeSibankSprachen splits a language field into items, asks a callback for each
 * digit's code and appends the rows to the pupil's language dataset.
 */
#include "exchange/sibank/sibankuebersetzung.h"

#include "data/dm.h"
#include "exchange/sibank/sibanktabelle.h"
#include "platform/dataset/memorytable.h"
#include "platform/util/exception.h"

#include <QMap>

namespace orvik {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

std::unique_ptr<MemoryTable> uebersetzungsTabelle()
{
    auto t = std::make_unique<MemoryTable>();
    t->addField(S("Original"), QMetaType::QString, 40);
    t->addField(S("Kuerzel"), QMetaType::QString, 10);
    t->open();
    return t;
}

// Compares the whole text without regard to case. An unknown text gives an empty code, which
// HatLeereKuerzel later finds.
QString vorgabe(const std::initializer_list<std::pair<const char*, const char*>>& liste, const QString& original)
{
    for (const auto& [text, kuerzel] : liste)
        if (original.compare(S(text), Qt::CaseInsensitive) == 0)
            return S(kuerzel);
    return {};
}

// Replaces the rows of t with one row per text. QMap iterates in key order, so the rows come out
// sorted by the case-folded text while the first column shows the spelling that was met.
void fuellen(MemoryTable& t, const QMap<QString, QString>& texte, QString (*vorgabeZu)(const QString&))
{
    t.disableControls();
    while (!t.isEmpty()) {
        t.first();
        t.remove();
    }
    for (const QString& text : texte)
        t.appendRecord({text, vorgabeZu(text)});
    t.first();
    t.enableControls();
}

} // namespace

TSibankUebersetzung::TSibankUebersetzung() : m_nationen(uebersetzungsTabelle()), m_religionen(uebersetzungsTabelle()) {}

// Defined here because the header only forward-declares MemoryTable, and unique_ptr needs the
// complete type to delete it.
TSibankUebersetzung::~TSibankUebersetzung() = default;

QString TSibankUebersetzung::NationVorgabe(const QString& original)
{
    return vorgabe({{"Deutschland", "DE"}, {"Türkei", "TK"}, {"Rußland", "RU"}, {"Soneuropa", "SE"},
                    {"Sonasien", "SA"}, {"Sonafrika", "SF"}, {"Vietnam", "VI"}, {"Polen", "PO"}},
                   original);
}

QString TSibankUebersetzung::ReligionVorgabe(const QString& original)
{
    return vorgabe({{"evangelisch", "EV"}, {"katholisch", "RK"}, {"islam", "IS"}, {"sonstig", "SO"}, {"ohne", "OA"}},
                   original);
}

void TSibankUebersetzung::Zusammenstellen(const std::vector<const TSibankSatz*>& saetze)
{
    // keyed by the case-folded text; the first spelling met is kept
    QMap<QString, QString> nationen, religionen;
    for (const TSibankSatz* s : saetze) {
        if (!s->Staat.isEmpty() && !nationen.contains(s->Staat.toCaseFolded()))
            nationen.insert(s->Staat.toCaseFolded(), s->Staat);
        if (!s->Konfession.isEmpty() && !religionen.contains(s->Konfession.toCaseFolded()))
            religionen.insert(s->Konfession.toCaseFolded(), s->Konfession);
    }
    fuellen(*m_nationen, nationen, &NationVorgabe);
    fuellen(*m_religionen, religionen, &ReligionVorgabe);
    // Set even when no text was found, so empty tables that were put together can be told from
    // tables never filled.
    m_zusammengestellt = true;
}

// Reads by row number, so the table's current row does not move. An empty original is answered
// before the scan.
QString TSibankUebersetzung::Kuerzel(MemoryTable& table, const QString& original)
{
    if (original.isEmpty())
        return {};
    for (int r = 0; r < table.recordCount(); ++r)
        if (table.valueAt(r, 0).toString().compare(original, Qt::CaseInsensitive) == 0)
            return table.valueAt(r, 1).toString();
    return {};
}

// A code of blanks counts as empty here, although Kuerzel would return it unchanged.
bool TSibankUebersetzung::HatLeereKuerzel(MemoryTable& table)
{
    for (int r = 0; r < table.recordCount(); ++r)
        if (table.valueAt(r, 1).toString().trimmed().isEmpty())
            return true;
    return false;
}

// SchreibeSibankSprachen takes the size of this array as the highest valid digit, so the ids must
// stay consecutive from 1.
const std::array<TSibankSprache, 8>& SibankSprachen()
{
    static const std::array<TSibankSprache, 8> sprachen{{{1, "x1 (Englisch)", "EN"},
                                                         {2, "x2 (Französisch)", "FR"},
                                                         {3, "x3 (Latein)", "LA"},
                                                         {4, "x4 (Russisch)", "RS"},
                                                         {5, "x5 (Spanisch)", "SA"},
                                                         {6, "x6 (Griechisch)", "GR"},
                                                         {7, "x7 (Niederländisch)", "NL"},
                                                         {8, "x8 (Italienisch)", "IT"}}};
    return sprachen;
}

TSibankSprachTabelle::TSibankSprachTabelle() : m_tabelle(std::make_unique<MemoryTable>())
{
    m_tabelle->addField(S("ID"), QMetaType::Int);
    m_tabelle->addField(S("Von"), QMetaType::QString, 20);
    m_tabelle->addField(S("Nach"), QMetaType::QString, 20);
    m_tabelle->open();
}

TSibankSprachTabelle::~TSibankSprachTabelle() = default;

// The subject list is compared exactly, so a code in other case leaves Nach empty. Rows follow the
// order of SibankSprachen, with digit 1 first.
void TSibankSprachTabelle::Fuellen(const QStringList& fremdsprachen)
{
    MemoryTable& t = *m_tabelle;
    while (!t.isEmpty()) {
        t.first();
        t.remove();
    }
    for (const TSibankSprache& s : SibankSprachen()) {
        const QString code = S(s.vorgabe);
        t.appendRecord({s.id, S(s.label), fremdsprachen.contains(code) ? code : QString()});
    }
    t.first();
}

QString TSibankSprachTabelle::Kuerzel(int id) const
{
    for (int r = 0; r < m_tabelle->recordCount(); ++r)
        if (m_tabelle->valueAt(r, 0).toInt() == id)
            return m_tabelle->valueAt(r, 2).toString().trimmed();
    return {};
}

// "11 27 43" gives "11", "27" and "43". A single character left at the end becomes an item of its
// own, which the writer then rejects because it has no digit.
QStringList SibankSprachEintraege(const QString& fremdspr)
{
    QStringList eintraege;
    QString rest = fremdspr;
    while (!rest.isEmpty()) {
        eintraege << rest.left(2);
        // Drops the item and the character after it, whatever that is. Past the end, mid gives an
        // empty string, which ends the loop.
        rest = rest.mid(3);
        qsizetype i = 0;
        while (i < rest.size() && rest.at(i) == QLatin1Char(' '))
            ++i;
        rest = rest.mid(i);
    }
    return eintraege;
}

void SchreibeSibankSprachen(TDM& dm, const QString& fremdspr, const TSibankSprachKuerzel& kuerzel,
                            const TSibankSprachJahre& jahre)
{
    Dataset* sp = dm.dataset(S("SprachenTable"));
    if (sp->recordCount() > 0)
        throw Exception(S("Es sind bereits Sprach-Informationen vorhanden. Schüler wird übersprungen"));
    QString text = fremdspr;
    // The splitter skips blanks only after an item. Left in place, the blank in " 11" would make
    // the first item " 1", whose place reads as 0, and the language would be lost.
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    for (const QString& eintrag : SibankSprachEintraege(text)) {
        const QString fehlt = S("Kein Sevrano-Fach-Kürzel für Sprach-Eintrag ") + eintrag + S(" gefunden");
        bool istZahl = false;
        const int ziffer = eintrag.mid(1, 1).toInt(&istZahl);
        // The digit is checked before the place, so "59" raises although place 5 would be passed
        // over, while "52" is skipped quietly.
        if (!istZahl || ziffer < 1 || ziffer > int(SibankSprachen().size()))
            throw Exception(fehlt);
        // A place that is no number converts to 0 and is skipped like 5 to 9.
        const int platz = eintrag.left(1).toInt();
        if (platz < 1 || platz > 4)
            continue;
        // Asked only for items that will be written, so a passed-over place needs no code.
        const QString fach = kuerzel(ziffer);
        if (fach.isEmpty())
            throw Exception(fehlt);
        try {
            sp->append();
            sp->setValue(S("Fach"), fach);
            sp->setValue(S("Von"), jahre.von[size_t(platz - 1)]);
            sp->setValue(S("Bis"), jahre.bis);
            // after Von, whose rule derives a kind of its own from the start year
            sp->setValue(S("Typ"), platz == 4 ? 0 : 2);
            sp->post();
        } catch (...) {
            // Drops the half-filled row so the dataset is not left in edit mode for the next
            // pupil; rows posted earlier are not touched here.
            if (sp->isEditing())
                sp->cancel();
            throw;
        }
    }
}

} // namespace orvik
