#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace orvik {

// One row of a check table: column name -> value.
using TCheckZeile = QVariantHash;

// A year-group table held in memory for the check: loaded in one query,
// found by key without a statement, changed in memory, and written back per
// pupil in one batched statement. Rows of one pupil keep the load order.
class TCheckTabelle {
public:
    // `schluessel`: the primary key column; `gruppe`: the pupil column (may
    // be empty); `ordnung`: the ORDER BY text.
    TCheckTabelle(QString name, QString schluessel, QString gruppe, QString ordnung);

    const QString& name() const { return m_name; }
    using Ausfuehren = std::function<void(QSqlQuery&)>;
    // Loads every row (`exec` runs the prepared query and counts it).
    void laden(QSqlDatabase db, const Ausfuehren& exec);
    // Reloads the rows of one pupil.
    void ladenFuer(QSqlDatabase db, const Ausfuehren& exec, const QString& schuelerNr);
    bool istGeladen() const { return m_geladen; }
    void schliessen();

    int anzahl() const { return int(m_zeilen.size()); }
    TCheckZeile& zeile(int i) { return m_zeilen[std::size_t(i)]; }
    const TCheckZeile& zeile(int i) const { return m_zeilen[std::size_t(i)]; }
    bool geloescht(int i) const { return m_geloescht.contains(i); }
    // rows of the pupil in load order (deleted ones left out)
    QList<int> zeilenVon(const QString& schuelerNr) const;
    // the row whose key column equals the value exactly, else one that
    // equals it without regard to case; -1 when none
    int finde(const QVariant& schluessel) const;
    // every live row, in load order
    QList<int> alle() const;

    // Changes a value and remembers the column for the write-back.
    void setze(int i, const QString& spalte, const QVariant& wert);
    // A new row of the pupil (written back with its values).
    int neu(const TCheckZeile& werte);
    void loesche(int i);

    // Writes the pupil's changes: new and deleted rows by replacing the
    // pupil's rows (ids kept), changed ones in one UPDATE with CASE per
    // column. True when something was written.
    bool schreibeFuer(QSqlDatabase db, const Ausfuehren& exec, const QString& schuelerNr);
    bool hatAenderungen() const { return !m_geaendert.isEmpty() || m_ersetzen; }
    // Forgets the changes (after a rollback the caller reloads).
    void vergiss();

private:
    void indexAufbauen();
    static QString q(const QString& id) { return QLatin1Char('`') + id + QLatin1Char('`'); }

    QString m_name, m_schluessel, m_gruppe, m_ordnung;
    QStringList m_spalten;
    std::vector<TCheckZeile> m_zeilen;
    QSet<int> m_geloescht;
    QHash<QString, QList<int>> m_nachSchueler;
    QHash<QString, int> m_nachSchluessel;
    QHash<QString, int> m_nachSchluesselKlein;
    QHash<int, QSet<QString>> m_geaendert;
    QSet<QString> m_ersetzenFuer; // pupils whose rows were added or deleted
    bool m_ersetzen = false;
    bool m_geladen = false;
};

} // namespace orvik
