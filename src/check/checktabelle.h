#pragma once

#include "check/checkgepacktespalten.h"
#include "check/checkzeile.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvik {

// A year-group table held in memory for the check: loaded in one query,
// found by key without a statement, changed in memory, and written back per
// pupil by TCheckDaten. The indexes follow every change of a row; nothing is
// rebuilt per pupil. Rows of one pupil keep the load order, new rows follow.
class TCheckTabelle {
public:
    // `schluessel`: the primary key column; `gruppe`: the pupil column (may
    // be empty); `ordnung`: the ORDER BY text.
    TCheckTabelle(QString name, QString schluessel, QString gruppe, QString ordnung);

    const QString& name() const { return m_name; }
    const QString& schluessel() const { return m_schluessel; }
    const QString& gruppe() const { return m_gruppe; }
    // the columns as loaded
    const QStringList& spalten() const { return m_spalten; }
    using Ausfuehren = std::function<void(QSqlQuery&)>;
    // Loads every row (`exec` runs the prepared query and counts it); from
    // the second load on with the whole numbers packed where that pays.
    void laden(QSqlDatabase db, const Ausfuehren& exec);
    // Reloads the rows of one pupil; the pupil's pending changes are dropped.
    void ladenFuer(QSqlDatabase db, const Ausfuehren& exec, const QString& schuelerNr);
    bool istGeladen() const { return m_geladen; }

    // ---- a packed reload in parts, read side by side
    // Bounds that cut the rows into `teile` parts by the pupil column (the
    // first of the order), from the rows of the last load, when the next
    // load reads packed; none when the table cannot be cut so. The parts are
    // exact whatever the bounds: part k holds the rows at or above every
    // bound before it and below the k-th, the first also those without pupil.
    std::optional<std::vector<QVariant>> grenzen(int teile) const;
    // Reads part `teil` packed without changing the table; false when the
    // rows are not of the planned form (the statement's failure is passed on).
    bool gepacktLesen(QSqlDatabase db, const Ausfuehren& exec, const std::vector<QVariant>& grenzen, int teil,
                      std::vector<TCheckZeile>& zeilen) const;
    // The rows read in parts, in the order of the parts, take the place of
    // the loaded ones.
    void gepacktUebernehmen(std::vector<std::vector<TCheckZeile>> teile);
    // the last load read the whole numbers packed
    bool zuletztGepackt() const { return m_zuletztGepackt; }
    void schliessen();

    int anzahl() const { return int(m_zeilen.size()); }
    TCheckZeile& zeile(int i) { return m_zeilen[std::size_t(i)]; }
    const TCheckZeile& zeile(int i) const { return m_zeilen[std::size_t(i)]; }
    bool geloescht(int i) const { return m_tot[std::size_t(i)] != 0; }
    // rows of the pupil in load order (deleted ones left out)
    QList<int> zeilenVon(const QString& schuelerNr) const;
    // the row whose key column equals the value exactly, else one that
    // equals it without regard to case; -1 when none
    int finde(const QVariant& schluessel) const;
    // every live row, in load order
    QList<int> alle() const;

    // Changes a value and remembers the column for the write-back.
    void setze(int i, const QString& spalte, const QVariant& wert);
    // The same for a whole number, without a variant when the row holds it already.
    void setzeGanz(int i, const QString& spalte, int wert);
    // A new row of the pupil (written back with its values).
    int neu(const TCheckZeile& werte);
    void loesche(int i);

    // ---- the write-back of one pupil
    bool hatAenderungenFuer(const QString& schuelerNr) const;
    // rows added or deleted since the last write
    bool hatNeueOderGeloeschte(const QString& schuelerNr) const;
    // stored rows deleted since the last write
    bool hatGeloeschte(const QString& schuelerNr) const { return m_entfernt.contains(schuelerNr); }
    // keys of the pupil's deleted rows that are still stored
    QVariantList geloeschteSchluessel(const QString& schuelerNr) const;
    // the pupil's rows not yet stored
    QList<int> neueZeilen(const QString& schuelerNr) const;
    // no other live row has the row's key
    bool schluesselEindeutig(int i) const;
    // changed columns of a stored row (empty when unchanged)
    QStringList geaenderteSpalten(int i) const;
    bool istGeaendert(int i) const { return m_geaendert.contains(i); }
    // A new row takes over the key of a deleted stored row of its pupil
    // (the one it differs least from) and becomes that row with the columns
    // changed where the two differ: the write-back updates instead of
    // deleting and inserting. Returns the rows paired.
    int neueAufGeloeschte(const QString& schuelerNr);
    // Every column set to another value since the last write counts as
    // changed, also one set back to its stored value, and a row paired with a
    // deleted one has every column changed (the former write-back's view).
    void setzeAlleGesetzten(bool ja) { m_alleGesetzten = ja; }
    // the key the server gave a new row; the row counts as stored
    void gespeichert(int i, const QVariant& schluessel);
    // the pupil's changes are stored
    void geschrieben(const QString& schuelerNr);
    // Forgets every pending change (after a rollback the caller reloads).
    void vergiss();

private:
    // Drops the rows and their indexes.
    void leeren();
    void indexEin(int i);
    void indexAus(int i);
    void schluesselBauen() const;
    void schluesselEin(int i);
    void schluesselAus(int i);
    void zeileLesen(const QSqlQuery& query);
    // the value of a result column for the slot, in the form the reads want
    QVariant wertLesen(const QSqlQuery& query, int spalte, int slot) const;
    void zeileAnhaengen(TCheckZeile z);
    // the rows with the whole numbers packed; false when that did not work
    // out (nothing changed then)
    bool gepacktLaden(QSqlDatabase db, const Ausfuehren& exec);
    // the packed statement over the rows that meet `wo` (may be empty)
    QString gepacktSql(const QString& wo) const;
    // the rows of a packed statement run; false when not of the planned form
    bool gepacktZeilen(QSqlQuery& query, std::vector<TCheckZeile>& zeilen) const;

    QString m_name, m_schluessel, m_gruppe, m_ordnung;
    QStringList m_spalten;
    std::shared_ptr<const TSpaltenIndex> m_index;
    // the slots of the key and pupil columns (-1: none)
    int m_schluesselSlot = -1, m_gruppeSlot = -1;
    // a column left unread (reads as null)
    int m_ungelesen = -1;
    // text columns of a binary collation, which the driver hands over as bytes
    std::vector<char> m_binaerText;
    // the whole-number columns read as one text per row, and the columns
    // they were planned for
    TCheckGepackteSpalten m_gepackt;
    QSqlRecord m_spaltenGeladen;
    bool m_zuletztGepackt = false;
    std::vector<TCheckZeile> m_zeilen;
    // rows that came in with the last load (in the order of the load)
    int m_geladenAnzahl = 0;
    std::vector<char> m_tot;
    QHash<QString, QList<int>> m_nachSchueler;
    // by key: made at the first look-up, or before the first row leaves or
    // moves in it (until then the rows came in in order)
    mutable QHash<QString, QList<int>> m_nachSchluessel;
    mutable bool m_schluesselGebaut = false;
    // without regard to case; made when first needed
    mutable QHash<QString, QList<int>> m_nachSchluesselKlein;
    mutable bool m_kleinGebaut = false;
    // a changed column of a stored row: its slot (-1: a column outside the
    // table's, then by name) and its stored value (none: it was not set)
    struct Aenderung {
        int slot = -1;
        QString spalte;
        std::optional<QVariant> alt;
    };
    using Aenderungen = std::vector<Aenderung>;
    QString spalteVon(const Aenderung& a) const { return a.slot >= 0 ? m_spalten.at(a.slot) : a.spalte; }
    // per changed stored row: its changed columns
    QHash<int, Aenderungen> m_geaendert;
    QSet<int> m_neu;
    // the pupils' deleted stored rows
    QHash<QString, QList<int>> m_entfernt;
    bool m_alleGesetzten = false;
    bool m_geladen = false;
};

} // namespace orvik
