#include "check/checktabelle.h"

#include "platform/util/exception.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace orvik {

TCheckTabelle::TCheckTabelle(QString name, QString schluessel, QString gruppe, QString ordnung)
    : m_name(std::move(name)), m_schluessel(std::move(schluessel)), m_gruppe(std::move(gruppe)),
      m_ordnung(std::move(ordnung))
{
}

namespace {
// a whole number as int when it fits, else as it came
template <typename T>
QVariant alsInt(QVariant v)
{
    const T n = *static_cast<const T*>(v.constData());
    if constexpr (std::is_signed_v<T>) {
        if (n < std::numeric_limits<int>::min())
            return v;
    }
    if (n > T(std::numeric_limits<int>::max()))
        return v;
    return QVariant(int(n));
}

// The form the reads want: whole numbers that fit as int (the reads then
// need no conversion; the value and its text stay the same), a null whole
// number as a null int (it reads as 0 and "0" as before), texts without
// trailing blanks and empty ones as NULL.
QVariant gelesen(QVariant v)
{
    const int typ = v.typeId();
    switch (typ) {
    case QMetaType::Int: return v;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        if (v.isNull())
            return QVariant(QMetaType::fromType<int>());
        break;
    case QMetaType::QString: {
        const QString* t = static_cast<const QString*>(v.constData());
        if (!v.isNull() && !t->isEmpty() && t->back() != QLatin1Char(' '))
            return v;
        if (v.isNull())
            return v;
        QString s = *t;
        while (!s.isEmpty() && s.back() == QLatin1Char(' '))
            s.chop(1);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    default: return v;
    }
    switch (typ) {
    case QMetaType::Short: return QVariant(int(*static_cast<const short*>(v.constData())));
    case QMetaType::UShort: return QVariant(int(*static_cast<const ushort*>(v.constData())));
    case QMetaType::UInt: return alsInt<uint>(std::move(v));
    case QMetaType::LongLong: return alsInt<qlonglong>(std::move(v));
    default: return alsInt<qulonglong>(std::move(v));
    }
}

// the driver's type numbers of CHAR and VARCHAR columns
constexpr int cMysqlVarString = 253;
constexpr int cMysqlString = 254;

QString quoted(const QString& id) { return QLatin1Char('`') + id + QLatin1Char('`'); }

// equal as the write-back sees it (a change to an equal value is none)
bool gleich(const QVariant* alt, const QVariant& neu)
{
    if (!alt)
        return false;
    // two ints or two texts, the most frequent cases, compared in place (a
    // null of these kinds is one by its flag)
    const int typ = alt->typeId();
    if (typ == neu.typeId() && (typ == QMetaType::Int || typ == QMetaType::QString)) {
        const bool altNull = alt->data_ptr().is_null, neuNull = neu.data_ptr().is_null;
        if (altNull || neuNull)
            return altNull == neuNull;
        if (typ == QMetaType::Int)
            return *static_cast<const int*>(alt->constData()) == *static_cast<const int*>(neu.constData());
        return *static_cast<const QString*>(alt->constData()) == *static_cast<const QString*>(neu.constData());
    }
    return alt->isNull() == neu.isNull() && (alt->isNull() || *alt == neu);
}
} // namespace

QVariant TCheckTabelle::wertLesen(const QSqlQuery& query, int spalte, int slot) const
{
    QVariant v = query.value(spalte);
    // decoded once here instead of on every read (the text read stays the same)
    if (m_binaerText[std::size_t(slot)] && v.typeId() == QMetaType::QByteArray)
        return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromUtf8(v.toByteArray()));
    return gelesen(std::move(v));
}

void TCheckTabelle::zeileLesen(const QSqlQuery& query)
{
    TCheckZeile z(m_index);
    for (int c = 0; c < m_spalten.size(); ++c)
        if (c != m_ungelesen)
            z.setzeSlot(c, wertLesen(query, c, c));
    zeileAnhaengen(std::move(z));
}

void TCheckTabelle::zeileAnhaengen(TCheckZeile z)
{
    m_zeilen.push_back(std::move(z));
    m_tot.push_back(0);
    indexEin(anzahl() - 1);
}

namespace {
// the columns of `a` from `ab` on are those of `b` as the driver sees them
// (name, kind, type, size)
bool gleicheSpalten(const QSqlRecord& a, int ab, const QSqlRecord& b)
{
    if (a.count() - ab != b.count())
        return false;
    for (int c = 0; c < b.count(); ++c) {
        const QSqlField fa = a.field(ab + c), fb = b.field(c);
        if (fa.name() != fb.name() || fa.metaType() != fb.metaType() || fa.typeID() != fb.typeID() ||
            fa.length() != fb.length() || fa.precision() != fb.precision())
            return false;
    }
    return true;
}
} // namespace

void TCheckTabelle::laden(QSqlDatabase db, const Ausfuehren& exec)
{
    m_zuletztGepackt = m_gepackt.lohnt() && gepacktLaden(db, exec);
    if (m_zuletztGepackt)
        return;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoted(m_name), m_ordnung));
    exec(query);
    leeren();
    const QSqlRecord rec = query.record();
    m_spalten.clear();
    m_ungelesen = -1;
    m_binaerText.assign(std::size_t(rec.count()), 0);
    auto index = std::make_shared<TSpaltenIndex>();
    for (int c = 0; c < rec.count(); ++c) {
        m_spalten << rec.fieldName(c);
        index->insert(m_spalten.back(), c);
        const QSqlField f = rec.field(c);
        // CHAR and VARCHAR (not the BLOB and TEXT types)
        m_binaerText[std::size_t(c)] =
            f.metaType().id() == QMetaType::QByteArray && (f.typeID() == cMysqlVarString || f.typeID() == cMysqlString);
        // the server's change stamp: the check never reads it, and making
        // a local date-time per row is costly
        if (m_spalten.back().compare(QLatin1String("lastmodified"), Qt::CaseInsensitive) == 0)
            m_ungelesen = c;
    }
    m_index = std::move(index);
    m_schluesselSlot = m_index->slot(m_schluessel);
    m_gruppeSlot = m_gruppe.isEmpty() ? -1 : m_index->slot(m_gruppe);
    m_zeilen.reserve(std::size_t(std::max(query.size(), 0)));
    while (query.next())
        zeileLesen(query);
    m_geladenAnzahl = anzahl();
    m_spaltenGeladen = rec;
    m_gepackt.planen(rec, m_ungelesen, anzahl(), &gelesen);
    m_geladen = true;
}

namespace {
// the columns of an ORDER BY text as those of the table `t`
QString vonT(const QString& ordnung)
{
    QStringList teile = ordnung.split(QStringLiteral(", "));
    for (QString& t : teile)
        t.prepend(QStringLiteral("t."));
    return teile.join(QStringLiteral(", "));
}
} // namespace

QString TCheckTabelle::gepacktSql(const QString& wo) const
{
    // The table's columns as they are now join every row, NULL each (which
    // costs the driver next to nothing; the server sees the empty side at
    // once): the one statement shows whether they are still those of the plan.
    return QStringLiteral("SELECT %1, p.* FROM %2 AS t LEFT JOIN (SELECT * FROM %2 LIMIT 0) AS p ON TRUE %3"
                          "ORDER BY %4")
        .arg(m_gepackt.auswahl(m_spalten), quoted(m_name), wo, vonT(m_ordnung));
}

bool TCheckTabelle::gepacktZeilen(QSqlQuery& query, std::vector<TCheckZeile>& zeilen) const
{
    const std::vector<int>& einzelne = m_gepackt.einzelne();
    const int gepackt = int(einzelne.size());
    if (!gleicheSpalten(query.record(), gepackt + 1, m_spaltenGeladen))
        return false;
    zeilen.reserve(std::size_t(std::max(query.size(), 0)));
    while (query.next()) {
        TCheckZeile z(m_index);
        for (std::size_t k = 0; k < einzelne.size(); ++k)
            z.setzeSlot(einzelne[k], wertLesen(query, int(k), einzelne[k]));
        if (!m_gepackt.auspacken(query.value(gepackt), z))
            return false;
        zeilen.push_back(std::move(z));
    }
    return true;
}

bool TCheckTabelle::gepacktLaden(QSqlDatabase db, const Ausfuehren& exec)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(gepacktSql({}));
    try {
        exec(query);
    } catch (const Exception&) {
        // a planned column is gone: read plainly (which reports what still fails)
        return false;
    }
    std::vector<TCheckZeile> zeilen;
    if (!gepacktZeilen(query, zeilen)) {
        // not of the planned form: read plainly
        m_gepackt.vergiss();
        return false;
    }
    std::vector<std::vector<TCheckZeile>> teile;
    teile.push_back(std::move(zeilen));
    gepacktUebernehmen(std::move(teile));
    return true;
}

std::optional<std::vector<QVariant>> TCheckTabelle::grenzen(int teile) const
{
    if (teile < 2 || !m_gepackt.lohnt() || m_gruppeSlot < 0 || m_geladenAnzahl < teile)
        return std::nullopt;
    const QString erste = quoted(m_gruppe);
    if (m_ordnung != erste && !m_ordnung.startsWith(erste + QStringLiteral(", ")))
        return std::nullopt;
    std::vector<QVariant> g;
    for (int k = 1; k < teile; ++k) {
        const QVariant* w = m_zeilen[std::size_t(k * m_geladenAnzahl / teile)].wertImSlot(m_gruppeSlot);
        // a null bound would leave rows out
        if (!w || w->isNull())
            return std::nullopt;
        g.push_back(*w);
    }
    return g;
}

bool TCheckTabelle::gepacktLesen(QSqlDatabase db, const Ausfuehren& exec, const std::vector<QVariant>& grenzen,
                                 int teil, std::vector<TCheckZeile>& zeilen) const
{
    const QString g = QStringLiteral("t.") + quoted(m_gruppe);
    QStringList wo;
    for (int k = 0; k < teil; ++k)
        wo << g + QStringLiteral(" >= ?");
    if (teil < int(grenzen.size()))
        wo << (teil == 0 ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(g) : g + QStringLiteral(" < ?"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(gepacktSql(QStringLiteral("WHERE ") + wo.join(QStringLiteral(" AND ")) + QLatin1Char(' ')));
    for (int k = 0; k <= teil && k < int(grenzen.size()); ++k)
        query.addBindValue(grenzen[std::size_t(k)]);
    exec(query);
    return gepacktZeilen(query, zeilen);
}

void TCheckTabelle::gepacktUebernehmen(std::vector<std::vector<TCheckZeile>> teile)
{
    leeren();
    std::size_t n = 0;
    for (const auto& t : teile)
        n += t.size();
    m_zeilen.reserve(n);
    for (auto& t : teile)
        for (TCheckZeile& z : t)
            zeileAnhaengen(std::move(z));
    m_geladenAnzahl = anzahl();
    m_zuletztGepackt = true;
    m_geladen = true;
}

void TCheckTabelle::ladenFuer(QSqlDatabase db, const Ausfuehren& exec, const QString& schuelerNr)
{
    for (int i : zeilenVon(schuelerNr)) {
        indexAus(i);
        m_tot[std::size_t(i)] = 1;
        m_geaendert.remove(i);
        m_neu.remove(i);
    }
    m_entfernt.remove(schuelerNr);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(quoted(m_name), quoted(m_gruppe), m_ordnung));
    query.addBindValue(schuelerNr);
    exec(query);
    while (query.next())
        zeileLesen(query);
}

void TCheckTabelle::leeren()
{
    m_zeilen.clear();
    m_geladenAnzahl = 0;
    m_tot.clear();
    m_nachSchueler.clear();
    m_nachSchluessel.clear();
    m_schluesselGebaut = false;
    m_nachSchluesselKlein.clear();
    m_kleinGebaut = false;
    vergiss();
}

void TCheckTabelle::schliessen()
{
    leeren();
    m_geladen = false;
}

namespace {
void entferne(QHash<QString, QList<int>>& h, const QString& k, int i)
{
    auto it = h.find(k);
    if (it == h.end())
        return;
    it->removeOne(i);
    if (it->isEmpty())
        h.erase(it);
}
} // namespace

void TCheckTabelle::indexEin(int i)
{
    if (!m_gruppe.isEmpty())
        m_nachSchueler[m_zeilen[std::size_t(i)].value(m_gruppe).toString()].append(i);
    schluesselEin(i);
}

void TCheckTabelle::indexAus(int i)
{
    if (!m_gruppe.isEmpty())
        entferne(m_nachSchueler, m_zeilen[std::size_t(i)].value(m_gruppe).toString(), i);
    schluesselAus(i);
}

void TCheckTabelle::schluesselBauen() const
{
    if (m_schluesselGebaut)
        return;
    // in row order, as the rows came in (no row has moved in it before)
    for (int i = 0; i < anzahl(); ++i) {
        if (m_tot[std::size_t(i)])
            continue;
        const QString k = m_zeilen[std::size_t(i)].value(m_schluessel).toString();
        if (!k.isEmpty())
            m_nachSchluessel[k].append(i);
    }
    m_schluesselGebaut = true;
}

void TCheckTabelle::schluesselEin(int i)
{
    if (!m_schluesselGebaut)
        return;
    const QString k = m_zeilen[std::size_t(i)].value(m_schluessel).toString();
    if (k.isEmpty())
        return;
    m_nachSchluessel[k].append(i);
    if (m_kleinGebaut)
        m_nachSchluesselKlein[k.toLower()].append(i);
}

void TCheckTabelle::schluesselAus(int i)
{
    // a row that leaves or moves keeps the order of the others only in a built index
    schluesselBauen();
    const QString k = m_zeilen[std::size_t(i)].value(m_schluessel).toString();
    if (k.isEmpty())
        return;
    entferne(m_nachSchluessel, k, i);
    if (m_kleinGebaut)
        entferne(m_nachSchluesselKlein, k.toLower(), i);
}

QList<int> TCheckTabelle::zeilenVon(const QString& schuelerNr) const { return m_nachSchueler.value(schuelerNr); }

int TCheckTabelle::finde(const QVariant& schluessel) const
{
    const QString k = schluessel.toString();
    if (k.isEmpty())
        return -1;
    schluesselBauen();
    if (auto it = m_nachSchluessel.constFind(k); it != m_nachSchluessel.constEnd())
        return it->first();
    if (!m_kleinGebaut) {
        // made at the first look-up that needs it
        for (int i = 0; i < anzahl(); ++i) {
            const QString s = m_tot[std::size_t(i)] ? QString() : m_zeilen[std::size_t(i)].value(m_schluessel).toString();
            if (!s.isEmpty())
                m_nachSchluesselKlein[s.toLower()].append(i);
        }
        m_kleinGebaut = true;
    }
    if (auto it = m_nachSchluesselKlein.constFind(k.toLower()); it != m_nachSchluesselKlein.constEnd())
        return it->first();
    return -1;
}

QList<int> TCheckTabelle::alle() const
{
    QList<int> out;
    out.reserve(anzahl());
    for (int i = 0; i < anzahl(); ++i)
        if (!m_tot[std::size_t(i)])
            out << i;
    return out;
}

void TCheckTabelle::setzeGanz(int i, const QString& spalte, int wert)
{
    const TCheckZeile& z = m_zeilen[std::size_t(i)];
    if (m_index && z.hatIndex(m_index.get())) {
        const int slot = m_index->slot(spalte);
        const QVariant* alt = slot >= 0 ? z.wertImSlot(slot) : nullptr;
        // what setze would find equal: an int of that value
        if (alt && alt->typeId() == QMetaType::Int && !alt->data_ptr().is_null &&
            *static_cast<const int*>(alt->constData()) == wert)
            return;
    }
    setze(i, spalte, QVariant(wert));
}

void TCheckTabelle::setze(int i, const QString& spalte, const QVariant& wert)
{
    TCheckZeile& z = m_zeilen[std::size_t(i)];
    // a column of the table by its slot (the rows share the table's index)
    const int slot = m_index && z.hatIndex(m_index.get()) ? m_index->slot(spalte) : -1;
    const QVariant neu = gelesen(wert);
    const QVariant* alt = slot >= 0 ? z.wertImSlot(slot) : z.wert(spalte);
    if (gleich(alt, neu))
        return;
    if (!m_neu.contains(i)) {
        // the stored value is kept with the first change; a row set back to it is unchanged there
        auto& g = m_geaendert[i];
        const auto it = std::find_if(g.begin(), g.end(), [&](const Aenderung& a) {
            return slot >= 0 ? a.slot == slot : a.slot < 0 && a.spalte == spalte;
        });
        if (it == g.end()) {
            if (g.empty())
                g.reserve(4);
            g.push_back({slot, slot >= 0 ? QString() : spalte, alt ? std::optional<QVariant>(*alt) : std::nullopt});
        } else if (!m_alleGesetzten && it->alt && gleich(&*it->alt, neu)) {
            g.erase(it);
            if (g.empty())
                m_geaendert.remove(i);
        }
    }
    // a changed key or pupil moves the row in the indexes
    const bool index =
        slot >= 0 ? slot == m_schluesselSlot || slot == m_gruppeSlot : spalte == m_schluessel || spalte == m_gruppe;
    if (index)
        indexAus(i);
    if (slot >= 0)
        z.setzeSlot(slot, neu);
    else
        z.insert(spalte, neu);
    if (index)
        indexEin(i);
}

int TCheckTabelle::neu(const TCheckZeile& werte)
{
    // a row of the table's columns
    TCheckZeile z(m_index);
    for (const auto& [spalte, wert] : werte.alleWerte())
        z.insert(spalte, wert);
    m_zeilen.push_back(std::move(z));
    m_tot.push_back(0);
    const int i = anzahl() - 1;
    indexEin(i);
    m_neu.insert(i);
    return i;
}

void TCheckTabelle::loesche(int i)
{
    TCheckZeile& z = m_zeilen[std::size_t(i)];
    indexAus(i);
    m_tot[std::size_t(i)] = 1;
    if (!m_neu.remove(i)) {
        // the row keeps its stored values: a new row of the pupil may take its key over
        if (auto it = m_geaendert.constFind(i); it != m_geaendert.constEnd())
            for (const Aenderung& a : *it)
                z.insert(spalteVon(a), a.alt ? *a.alt : QVariant());
        if (!z.value(m_schluessel).isNull())
            m_entfernt[z.value(m_gruppe).toString()].append(i);
    }
    m_geaendert.remove(i);
}

bool TCheckTabelle::hatAenderungenFuer(const QString& schuelerNr) const
{
    if (m_geaendert.isEmpty() && m_neu.isEmpty() && m_entfernt.isEmpty())
        return false;
    if (m_entfernt.contains(schuelerNr))
        return true;
    for (int i : zeilenVon(schuelerNr))
        if (m_neu.contains(i) || m_geaendert.contains(i))
            return true;
    return false;
}

bool TCheckTabelle::hatNeueOderGeloeschte(const QString& schuelerNr) const
{
    return m_entfernt.contains(schuelerNr) || !neueZeilen(schuelerNr).isEmpty();
}

QVariantList TCheckTabelle::geloeschteSchluessel(const QString& schuelerNr) const
{
    QVariantList out;
    for (int i : m_entfernt.value(schuelerNr))
        out << m_zeilen[std::size_t(i)].value(m_schluessel);
    return out;
}

QList<int> TCheckTabelle::neueZeilen(const QString& schuelerNr) const
{
    QList<int> out;
    if (m_neu.isEmpty())
        return out;
    for (int i : zeilenVon(schuelerNr))
        if (m_neu.contains(i))
            out << i;
    return out;
}

bool TCheckTabelle::schluesselEindeutig(int i) const
{
    schluesselBauen();
    const QString k = m_zeilen[std::size_t(i)].value(m_schluessel).toString();
    return !k.isEmpty() && m_nachSchluessel.value(k).size() == 1;
}

QStringList TCheckTabelle::geaenderteSpalten(int i) const
{
    const auto it = m_geaendert.constFind(i);
    if (it == m_geaendert.constEnd())
        return {};
    QStringList out;
    out.reserve(qsizetype(it->size()));
    for (const Aenderung& a : *it)
        out << spalteVon(a);
    out.sort();
    return out;
}

int TCheckTabelle::neueAufGeloeschte(const QString& schuelerNr)
{
    auto frei = m_entfernt.find(schuelerNr);
    if (frei == m_entfernt.end())
        return 0;
    // the columns of a new row that differ from a deleted one's
    const auto abweichend = [&](const TCheckZeile& z, const TCheckZeile& d) {
        Aenderungen spalten;
        for (int c = 0; c < m_spalten.size(); ++c) {
            const QString& s = m_spalten[c];
            if (s == m_schluessel)
                continue;
            const QVariant* alt = d.wert(s);
            const QVariant* neu = z.wert(s);
            if (m_alleGesetzten || !gleich(alt, neu ? *neu : QVariant()))
                spalten.push_back({c, QString(), alt ? std::optional<QVariant>(*alt) : std::nullopt});
        }
        return spalten;
    };
    int n = 0;
    for (int i : neueZeilen(schuelerNr)) {
        if (frei->isEmpty())
            break;
        TCheckZeile& z = m_zeilen[std::size_t(i)];
        if (!z.value(m_schluessel).isNull())
            continue;
        // the deleted row it differs least from (the first of equals)
        qsizetype wahl = 0;
        Aenderungen spalten = abweichend(z, m_zeilen[std::size_t(frei->first())]);
        for (qsizetype d = 1; d < frei->size() && !m_alleGesetzten && !spalten.empty(); ++d) {
            auto andere = abweichend(z, m_zeilen[std::size_t(frei->at(d))]);
            if (andere.size() < spalten.size()) {
                wahl = d;
                spalten = std::move(andere);
            }
        }
        const int d = frei->takeAt(wahl);
        schluesselAus(i);
        z.insert(m_schluessel, m_zeilen[std::size_t(d)].value(m_schluessel));
        schluesselEin(i);
        m_neu.remove(i);
        for (const QString& s : m_spalten)
            if (s != m_schluessel && !z.contains(s))
                z.insert(s, QVariant());
        if (!spalten.empty())
            m_geaendert.insert(i, std::move(spalten));
        ++n;
    }
    if (frei->isEmpty())
        m_entfernt.erase(frei);
    return n;
}

void TCheckTabelle::gespeichert(int i, const QVariant& schluessel)
{
    TCheckZeile& z = m_zeilen[std::size_t(i)];
    schluesselAus(i);
    z.insert(m_schluessel, schluessel);
    schluesselEin(i);
    m_neu.remove(i);
}

void TCheckTabelle::geschrieben(const QString& schuelerNr)
{
    m_entfernt.remove(schuelerNr);
    for (int i : zeilenVon(schuelerNr)) {
        m_geaendert.remove(i);
        m_neu.remove(i);
    }
}

void TCheckTabelle::vergiss()
{
    m_geaendert.clear();
    m_neu.clear();
    m_entfernt.clear();
}

} // namespace orvik
