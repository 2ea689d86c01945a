#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvik {

class Dataset;
class SevranoDatabaseNames;
class SqlDataset;
class TDM;

// The data side of "Jahrgang wechseln": a connection of its own to the year
// group one below the open one, its pupils, and the take-over of one pupil
// with all its rows into the open year group through the year-group
// module's tables, in one unit of work.
class TRueckgaengerDaten {
public:
    // A message of the take-over; `fehler` marks an error line.
    using Meldung = std::function<void(const QString& text, bool fehler)>;

    static const char* const VorhandenMessage;

    TRueckgaengerDaten(TDM& dm, Meldung meldung);
    ~TRueckgaengerDaten();

    // Connects to the year group aktJahrgang - 1 with the settings of the
    // open year group's connection and opens its pupils; a failure is
    // reported as an error and leaves the pupil list empty.
    void Verbinden(const QSqlDatabase& vorlage, const SevranoDatabaseNames& namen, int aktJahrgang);
    bool Verbunden() const;
    QString DatenbankName() const;
    // The previous year group's pupils, shown by name and birth date.
    SqlDataset* AltSchuelerTable() const { return m_alt.get(); }

    // Takes the current pupil of AltSchuelerTable over.
    void Uebernehmen();

    // The 94 pupil columns that are copied.
    static const QStringList& SchuelerSpalten();

private:
    void uebernehmen(const QString& nr);
    void UebertrageSchueler();
    void RichteKurseEin();
    void RichteKursEin(const QString& altKurs);
    void kursAnlegen(const QString& altKurs);
    void valenzenKopieren(const QVariant& altKursID);
    void UebertrageSLD();
    void UebertragePKurse();
    void UebertrageSprachen();
    void UebertrageBelFaecher();
    void UebertrageLeistg11();
    void UebertrageWahlInfo();
    void UebertrageAbgeschlFaecher();
    void anhaengen(Dataset& ziel, const QString& tabelle, const QStringList& spalten, const QString& order);
    std::unique_ptr<SqlDataset> alt(const QString& sql, const QVariantList& werte = {}) const;

    TDM& m_dm;
    Meldung m_meldung;
    QString m_connName;
    QSqlDatabase m_db;
    std::unique_ptr<SqlDataset> m_alt;
    QString m_nr;
    int m_altJahrgang = 0;
};

} // namespace orvik
