#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvik {

class TFehlerSammler;
class TFortschritt;

// A subject's place on the Abitur certificate, as the catalogue holds it.
struct TFachPosition {
    QString aufgabenfeld;
    int zeugnisPos = 0;
};

// Recomputes every stored sort key of the open year group from the subject
// catalogue: course keys of `kurse` and `sld`, exam-group keys of `pgr`
// (copied into `mfp`), subject keys of the remaining tables. The keys are
// computed in memory; only changed rows are written, in batched statements,
// all in one unit of work. A row whose subject (or exam group) is missing
// keeps its key and is listed.
class TSortKeyAngleichung {
public:
    // One table of the run in the order the run walks them.
    static const QStringList& Tabellen();

    explicit TSortKeyAngleichung(QSqlDatabase db);

    // The run; raises on a database error (nothing is written then).
    void Ausfuehren(TFortschritt* fortschritt = nullptr);

    // Rows whose key could not be formed: table, row and reason.
    const QList<QStringList>& Fehler() const { return m_fehler; }
    // Rows written.
    int Geaendert() const { return m_geaendert; }
    // Reports the missing keys in the error list (title and columns).
    void FehlerMelden(TFehlerSammler& bericht) const;

    static QHash<QString, TFachPosition> LeseFaecher(const QSqlDatabase& db);

private:
    struct Zeile {
        QVariantList schluessel;
        QString neu;
    };
    void tabelle(const QString& name);
    void schreiben(const QString& tabelle, const QStringList& schluesselSpalten, const QList<Zeile>& zeilen);
    bool fachPos(const QString& fach, TFachPosition& pos) const;

    QSqlDatabase m_db;
    QHash<QString, TFachPosition> m_faecher;
    QHash<QString, QString> m_pgrKeys;
    QList<QStringList> m_fehler;
    int m_geaendert = 0;
};

} // namespace orvik
