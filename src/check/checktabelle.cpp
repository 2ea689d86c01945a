#include "check/checktabelle.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

namespace orvik {

TCheckTabelle::TCheckTabelle(QString name, QString schluessel, QString gruppe, QString ordnung)
    : m_name(std::move(name)), m_schluessel(std::move(schluessel)), m_gruppe(std::move(gruppe)),
      m_ordnung(std::move(ordnung))
{
}

namespace {
QVariant gelesen(const QVariant& v)
{
    // trailing blanks trimmed, empty strings as NULL
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return v;
    QString s = v.toString();
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s.isEmpty() ? QVariant() : QVariant(s);
}
} // namespace

void TCheckTabelle::laden(QSqlDatabase db, const Ausfuehren& exec)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(q(m_name), m_ordnung));
    exec(query);
    m_zeilen.clear();
    m_geloescht.clear();
    m_geaendert.clear();
    m_ersetzenFuer.clear();
    m_ersetzen = false;
    const QSqlRecord rec = query.record();
    m_spalten.clear();
    for (int c = 0; c < rec.count(); ++c)
        m_spalten << rec.fieldName(c);
    while (query.next()) {
        TCheckZeile z;
        for (int c = 0; c < m_spalten.size(); ++c)
            z.insert(m_spalten[c], gelesen(query.value(c)));
        m_zeilen.push_back(std::move(z));
    }
    m_geladen = true;
    indexAufbauen();
}

void TCheckTabelle::ladenFuer(QSqlDatabase db, const Ausfuehren& exec, const QString& schuelerNr)
{
    for (int i : zeilenVon(schuelerNr))
        m_geloescht.insert(i);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(q(m_name), q(m_gruppe), m_ordnung));
    query.addBindValue(schuelerNr);
    exec(query);
    while (query.next()) {
        TCheckZeile z;
        for (int c = 0; c < m_spalten.size(); ++c)
            z.insert(m_spalten[c], gelesen(query.value(c)));
        m_zeilen.push_back(std::move(z));
    }
    for (auto it = m_geaendert.begin(); it != m_geaendert.end();) {
        if (m_geloescht.contains(it.key()))
            it = m_geaendert.erase(it);
        else
            ++it;
    }
    m_ersetzenFuer.remove(schuelerNr);
    m_ersetzen = !m_ersetzenFuer.isEmpty();
    indexAufbauen();
}

void TCheckTabelle::schliessen()
{
    m_zeilen.clear();
    m_geloescht.clear();
    vergiss();
    m_geladen = false;
    indexAufbauen();
}

void TCheckTabelle::indexAufbauen()
{
    m_nachSchueler.clear();
    m_nachSchluessel.clear();
    m_nachSchluesselKlein.clear();
    for (int i = 0; i < anzahl(); ++i) {
        if (m_geloescht.contains(i))
            continue;
        const TCheckZeile& z = m_zeilen[std::size_t(i)];
        if (!m_gruppe.isEmpty())
            m_nachSchueler[z.value(m_gruppe).toString()].append(i);
        const QString k = z.value(m_schluessel).toString();
        if (!k.isEmpty() && !m_nachSchluessel.contains(k))
            m_nachSchluessel.insert(k, i);
        if (!k.isEmpty() && !m_nachSchluesselKlein.contains(k.toLower()))
            m_nachSchluesselKlein.insert(k.toLower(), i);
    }
}

QList<int> TCheckTabelle::zeilenVon(const QString& schuelerNr) const
{
    return m_nachSchueler.value(schuelerNr);
}

int TCheckTabelle::finde(const QVariant& schluessel) const
{
    const QString k = schluessel.toString();
    if (k.isEmpty())
        return -1;
    if (auto it = m_nachSchluessel.constFind(k); it != m_nachSchluessel.constEnd())
        return *it;
    return m_nachSchluesselKlein.value(k.toLower(), -1);
}

QList<int> TCheckTabelle::alle() const
{
    QList<int> out;
    for (int i = 0; i < anzahl(); ++i)
        if (!m_geloescht.contains(i))
            out << i;
    return out;
}

void TCheckTabelle::setze(int i, const QString& spalte, const QVariant& wert)
{
    TCheckZeile& z = m_zeilen[std::size_t(i)];
    const QVariant neu = gelesen(wert);
    const QVariant alt = z.value(spalte);
    if (alt.isNull() == neu.isNull() && (alt.isNull() || alt == neu) && z.contains(spalte))
        return;
    z.insert(spalte, neu);
    m_geaendert[i].insert(spalte);
}

int TCheckTabelle::neu(const TCheckZeile& werte)
{
    m_zeilen.push_back(werte);
    const int i = anzahl() - 1;
    const QString nr = werte.value(m_gruppe).toString();
    m_ersetzenFuer.insert(nr);
    m_ersetzen = true;
    m_nachSchueler[nr].append(i);
    return i;
}

void TCheckTabelle::loesche(int i)
{
    const QString nr = m_zeilen[std::size_t(i)].value(m_gruppe).toString();
    m_geloescht.insert(i);
    m_geaendert.remove(i);
    m_nachSchueler[nr].removeAll(i);
    m_ersetzenFuer.insert(nr);
    m_ersetzen = true;
}

void TCheckTabelle::vergiss()
{
    m_geaendert.clear();
    m_ersetzenFuer.clear();
    m_ersetzen = false;
}

bool TCheckTabelle::schreibeFuer(QSqlDatabase db, const Ausfuehren& exec, const QString& schuelerNr)
{
    const QList<int> zeilen = zeilenVon(schuelerNr);
    if (m_ersetzenFuer.contains(schuelerNr)) {
        QSqlQuery del(db);
        del.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(m_name), q(m_gruppe)));
        del.addBindValue(schuelerNr);
        exec(del);
        if (!zeilen.isEmpty()) {
            QStringList spalten;
            for (const QString& s : m_spalten)
                spalten << q(s);
            const QString platz = QLatin1Char('(') + QStringList(m_spalten.size(), QStringLiteral("?")).join(u',') +
                                  QLatin1Char(')');
            QSqlQuery ins(db);
            ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(q(m_name), spalten.join(u','), QStringList(zeilen.size(), platz).join(u',')));
            for (int i : zeilen)
                for (const QString& s : m_spalten)
                    ins.addBindValue(m_zeilen[std::size_t(i)].value(s));
            exec(ins);
        }
        for (int i : zeilen)
            m_geaendert.remove(i);
        m_ersetzenFuer.remove(schuelerNr);
        m_ersetzen = !m_ersetzenFuer.isEmpty();
        ladenFuer(db, exec, schuelerNr); // the new rows get their ids
        return true;
    }
    QList<int> dirty;
    QSet<QString> spaltenSet;
    for (int i : zeilen) {
        auto it = m_geaendert.constFind(i);
        if (it == m_geaendert.constEnd() || it->isEmpty())
            continue;
        dirty << i;
        spaltenSet |= *it;
    }
    if (dirty.isEmpty())
        return false;
    QStringList spalten(spaltenSet.begin(), spaltenSet.end());
    spalten.sort();
    QStringList teile;
    QVariantList binds;
    for (const QString& s : spalten) {
        QString t = q(s) + QStringLiteral(" = CASE ") + q(m_schluessel);
        for (int i : dirty) {
            if (!m_geaendert.value(i).contains(s))
                continue;
            t += QStringLiteral(" WHEN ? THEN ?");
            binds << m_zeilen[std::size_t(i)].value(m_schluessel) << m_zeilen[std::size_t(i)].value(s);
        }
        t += QStringLiteral(" ELSE ") + q(s) + QStringLiteral(" END");
        teile << t;
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 IN (%5)")
                      .arg(q(m_name), teile.join(QStringLiteral(", ")), q(m_gruppe), q(m_schluessel),
                           QStringList(dirty.size(), QStringLiteral("?")).join(u','));
    binds << schuelerNr;
    for (int i : dirty)
        binds << m_zeilen[std::size_t(i)].value(m_schluessel);
    QSqlQuery upd(db);
    upd.prepare(sql);
    for (const QVariant& b : binds)
        upd.addBindValue(b);
    exec(upd);
    for (int i : dirty)
        m_geaendert.remove(i);
    return true;
}

} // namespace orvik
