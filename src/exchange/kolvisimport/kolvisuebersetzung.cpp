/*
 * Builds one table of distinct names each for nations, religions and languages, then looks up an
 * abbreviation for each row. ErstelleUebersetzungstabellen has to run first, because
 * OrdneKuerzelZu only edits rows that exist and adds none. All three tables share one column
 * order, which the positional reads and appended records rely on. Once filled, HatLeereKuerzel
 * tells whether gaps remain and KuerzelZu translates a single code.
 */
#include "exchange/kolvisimport/kolvisuebersetzung.h"

#include "exchange/kolvisimport/telxschuelertreeitem.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

namespace orvik {

namespace {

const QString kBez = QStringLiteral("Bezeichnung");
const QString kKennzahl = QStringLiteral("Kennzahl");
const QString kKuerzel = QStringLiteral("Kuerzel");

// Positions matter here: 0 is Bezeichnung, 1 Kennzahl and 2 Kuerzel. Reordering the fields would
// break valueAt(i, 0), (i, 1) and (i, 2) as well as the appendRecord calls below.
std::unique_ptr<MemoryTable> tabelle(const char* name)
{
    auto t = std::make_unique<MemoryTable>();
    t->setObjectName(QString::fromLatin1(name));
    t->addField(kBez, QMetaType::QString, 40);
    t->addField(kKennzahl, QMetaType::QString, 32);
    t->addField(kKuerzel, QMetaType::QString, 2);
    t->open();
    return t;
}

bool hatBezeichnung(MemoryTable& t, const QString& bez)
{
    for (int i = 0; i < t.recordCount(); ++i)
        if (t.valueAt(i, 0).toString() == bez)
            return true;
    return false;
}

// A missing or closed catalogue, or one without a Kuerzel column, counts as not containing the
// code, so the nation is still listed but with an empty Kuerzel.
bool hatKuerzel(Dataset* katalog, const QString& code)
{
    if (!katalog || !katalog->isActive())
        return false;
    Field* f = katalog->findField(kKuerzel);
    if (!f)
        return false;
    const int idx = f->index();
    for (int i = 0; i < katalog->recordCount(); ++i)
        if (katalog->valueAt(i, idx).toString() == code)
            return true;
    return false;
}

// Decides whether zuordnen compares keys as numbers or as text; a type not listed here is compared
// as text.
bool istZahlSpalte(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double: return true;
    default: return false;
    }
}

} // namespace

TKolViSUebersetzung::TKolViSUebersetzung()
    : m_nation(tabelle("NationUebers")), m_religion(tabelle("ReligionUebers")), m_sprachen(tabelle("SprachenUebers"))
{
}

// Defined here because the header only forward-declares MemoryTable, and unique_ptr needs the
// complete type to delete it.
TKolViSUebersetzung::~TKolViSUebersetzung() = default;

void TKolViSUebersetzung::ErstelleUebersetzungstabellen(const std::vector<const TElXSchuelerTreeItem*>& items,
                                                        Dataset* nationen)
{
    for (MemoryTable* t : {m_nation.get(), m_religion.get(), m_sprachen.get()})
        t->emptyTable();
    for (const TElXSchuelerTreeItem* item : items) {
        const TXMLSchueler& s = item->Schueler;
        // Rows are unique by text, not by code: if two pupils have the same nation text but
        // different codes, the first pupil's code stays.
        if (const TXMLLandIso iso = s.Staatsangehoerigkeitiso(); !iso.isNull() && !hatBezeichnung(*m_nation, iso.Text())) {
            const QString code = iso.Code();
            // The code always becomes the Kennzahl. With code "FR" and a catalogue row "FR", the
            // Kuerzel is "FR" too; without that row it stays empty.
            m_nation->appendRecord({iso.Text(), code, hatKuerzel(nationen, code) ? code : QString()});
        }
        if (const TXMLKennzahltext k = s.Konfession(); !k.isNull() && !hatBezeichnung(*m_religion, k.Text()))
            m_religion->appendRecord({k.Text(), k.Kennzahl(), QString()});
        for (const auto& f : item->Sprachen)
            if (!hatBezeichnung(*m_sprachen, f->Fach))
                m_sprachen->appendRecord({f->Fach, f->Kennzahl, QString()});
    }
    for (MemoryTable* t : {m_nation.get(), m_religion.get(), m_sprachen.get()})
        t->first();
}

void TKolViSUebersetzung::OrdneKuerzelZu(Dataset* nationen, Dataset* religionen, Dataset* faecher, TFehlerSammler& fehler)
{
    fehler.NewBericht(QStringLiteral("Zuordnung von Eigenschaften"),
                      {QStringLiteral("Tabelle"), QStringLiteral("Quelle"), QStringLiteral("Ziel"), QStringLiteral("Fehlermeldung")});
    zuordnen(*m_nation, QStringLiteral("NationUebers"), nationen, QStringLiteral("Schluessel"), false, fehler);
    zuordnen(*m_religion, QStringLiteral("ReligionUebers"), religionen, QStringLiteral("Schluessel"), false, fehler);
    zuordnen(*m_sprachen, QStringLiteral("SprachenUebers"), faecher, kKuerzel, true, fehler);
    fehler.AktiviereBeiFehler();
}

// Without an open catalogue the rows keep what they have. The fields are looked up outside the try
// block, so an exception from there ends the whole assignment, while one raised inside the loop
// costs only its own row.
void TKolViSUebersetzung::zuordnen(MemoryTable& table, const QString& name, Dataset* katalog, const QString& schluessel,
                                   bool nurSprachen, TFehlerSammler& fehler)
{
    if (!katalog || !katalog->isActive()) {
        table.first();
        return;
    }
    Field& key = katalog->fieldByName(schluessel);
    Field& kuerzel = katalog->fieldByName(kKuerzel);
    Field* kategorie = nurSprachen ? &katalog->fieldByName(QStringLiteral("Kategorie")) : nullptr;
    const bool zahl = istZahlSpalte(key.type());
    for (table.first(); !table.eof(); table.next()) {
        try {
            const QString kennzahl = table.value(kKennzahl).toString();
            bool ok = true;
            const qlonglong n = kennzahl.toLongLong(&ok);
            // An empty or non-numeric Kennzahl is an error only against a numeric key. With such a
            // key "005" matches 5, whereas a text key needs the identical string.
            if (zahl && !ok)
                throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(kennzahl));
            for (int i = 0; i < katalog->recordCount(); ++i) {
                if (kategorie) {
                    const QVariant k = katalog->valueAt(i, kategorie->index());
                    if (k.isNull() || k.toInt() < 1 || k.toInt() > 7)
                        continue;
                }
                const QVariant v = katalog->valueAt(i, key.index());
                // Null keys are skipped first, since a null would convert to 0 and match a
                // Kennzahl of "0".
                if (v.isNull() || (zahl ? v.toLongLong() != n : v.toString() != kennzahl))
                    continue;
                table.edit();
                table.setValue(kKuerzel, katalog->valueAt(i, kuerzel.index()));
                table.post();
                // The first matching catalogue row wins; a row without a match keeps its Kuerzel
                // and is not reported.
                break;
            }
        } catch (const Exception& e) {
            // The conversion error above is thrown before edit(), so there may be nothing to
            // cancel. A half-done edit must be dropped before the loop moves on.
            if (table.isEditing())
                table.cancel();
            fehler.AddFehler({name, kKuerzel, kKuerzel, e.message()});
        }
    }
    table.first();
}

bool TKolViSUebersetzung::HatLeereKuerzel(MemoryTable& table)
{
    for (int i = 0; i < table.recordCount(); ++i)
        if (table.valueAt(i, 2).toString().isEmpty())
            return true;
    return false;
}

// Two names can share a Kennzahl. The first such row decides, even when its Kuerzel is empty and a
// later one is filled.
QVariant TKolViSUebersetzung::KuerzelZu(MemoryTable& table, const QString& kennzahl)
{
    for (int i = 0; i < table.recordCount(); ++i) {
        if (table.valueAt(i, 1).toString() != kennzahl)
            continue;
        const QString k = table.valueAt(i, 2).toString();
        return k.isEmpty() ? QVariant() : QVariant(k);
    }
    return {};
}

} // namespace orvik
