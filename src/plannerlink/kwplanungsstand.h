#pragma once

#include "platform/util/exception.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

// A load that failed and was rolled back; it carries the rows collected so far.
class EKWPlanLadeFehler : public Exception {
public:
    EKWPlanLadeFehler(const QString& text, QStringList meldungen)
        : Exception(text), m_meldungen(std::move(meldungen)) {}
    const QStringList& Meldungen() const { return m_meldungen; }

private:
    QStringList m_meldungen;
};

// One saved state in the lists: the name shown and the database it lives in.
struct TKWPlanungsstandEintrag {
    QString Anzeige;
    QString Datenbank;
};

// The saved planning states of one year group: each is a database of its own
// named by the prefix and the state's name. Works on a connection of its own
// that takes server, port, options and account from the year group's
// connection; copies run on the server across the two databases.
class TKWPlanungsstand {
public:
    static constexpr int VerbindungsTimeout = 360;
    static const QStringList& SicherungsTabellen();
    static const QStringList& LadeTabellen();

    // jahrgangVerbindung: the name of the year group's connection (open or not).
    TKWPlanungsstand(const QString& jahrgangVerbindung, QString prefix);
    ~TKWPlanungsstand();
    TKWPlanungsstand(const TKWPlanungsstand&) = delete;
    TKWPlanungsstand& operator=(const TKWPlanungsstand&) = delete;

    // Empty when the name makes a valid state database; else the German reason.
    static QString NamensFehler(const QString& name, const QString& prefix);
    QString DatenbankName(const QString& name) const { return m_prefix + name; }
    const QString& Prefix() const { return m_prefix; }
    const QString& JahrgangDB() const { return m_jahrgangDB; }
    // The name of the own connection.
    const QString& Verbindung() const { return m_verbindung; }

    // The states on the server, in the server's order.
    QList<TKWPlanungsstandEintrag> Staende();
    bool Existiert(const QString& datenbank);

    // Copies the planning tables into a scratch database with the schema of
    // createScript and moves them under the name when complete; an earlier
    // state of that name is replaced in the same step. A failure leaves no
    // scratch database and the earlier state as it was.
    void Speichern(const QString& name, const QString& createScript);
    // Copies the state back into the year group in one transaction, holding
    // the planner's lock. Returns the rows refused ("Fehlerdatensatz ...");
    // throws EKWPlanLadeFehler after rolling back.
    QStringList Laden(const QString& datenbank, const std::function<void(const QString&)>& fortschritt = {});
    // Drops the state's database (false when there is none).
    bool Loeschen(const QString& datenbank);

    // Statements run on the own connection so far.
    int Anweisungen() const { return m_anweisungen; }

private:
    void verbinden();
    void aufDatenbank(const QString& datenbank);
    void exec(const QString& sql, const QVariantList& werte = {});
    QStringList spalten(const QString& datenbank, const QString& tabelle);
    QStringList gemeinsameSpalten(const QString& quelle, const QString& ziel, const QString& tabelle);
    QStringList tabellen(const QString& datenbank);
    void dropFallsDa(const QString& datenbank);
    QString schluesselVerletzung(const QString& tabelle, const QStringList& spalten);
    QStringList abgewiesen(const QString& tabelle, const QString& quelle, const QStringList& spalten,
                           const QString& bedingung);
    void ladeTabelle(const QString& quelle, const QString& tabelle, QStringList& meldungen);

    QString m_verbindung;
    QString m_prefix;
    QString m_jahrgangDB;
    int m_anweisungen = 0;
};

} // namespace orvik
