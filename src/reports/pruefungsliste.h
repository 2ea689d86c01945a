#pragma once

#include "reports/abifrxhelper.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>

namespace orvik {

class Dataset;

// Common ground of the oral-exam printouts: the year group's connection,
// the active pupil filter as a predicate, the report values answered for
// the user dataset "Bericht" and names no dataset knows, and one showing
// of the report with an empty page selection.
class TPruefungsListe : public TAbiFrxHelper {
    Q_OBJECT
public:
    using SchuelerFilter = std::function<bool(const QString&)>;

    TPruefungsListe(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner = nullptr);

    // A value of the report ("Bericht" fields and variables, any case).
    bool GetValue(const QString& name, QVariant& value) const;
    QVariant Wert(const QString& name) const { return m_werte.value(name.toLower()); }
    void SetWert(const QString& name, const QVariant& value) { m_werte.insert(name.toLower(), value); }

    // The exam-kind short text of a code ("LK1", "P5", ...).
    static QString PKText(const QVariant& kennung);
    // Parts joined by blanks, empty parts left out.
    static QString Verbunden(std::initializer_list<QVariant> teile);
    // A Boolean column that is true (not null, not 0).
    static bool Wahr(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }
    // An average as printed ("1,9").
    static QString DurchschnittText(const QVariant& v);

protected:
    // Keeps only pupils of the filter in `d` (field "SchuelerNr").
    void FilterAufSchueler(Dataset& d);
    // Shows the report `id` with the values above; nulls converted unless
    // `nullsLeer`, the engine's option restored afterwards in any case.
    void Zeige(const QString& id, bool nullsLeer = false);

    QSqlDatabase m_db;
    SchuelerFilter m_inFilter;

private:
    QHash<QString, QVariant> m_werte;
};

} // namespace orvik
