#pragma once

// Builds the pupils of the selected CSV records with their addresses,
// contacts, up to two guardians and one year-data record, and collects
// the problems in the import's message list.

#include <QDateTime>
#include <QString>

namespace orvik {

class TCSVImport;
class TSchueler;
class TVerantwortlicher;
class TAdresse;
class TPerson;

class TCSVSchuelerErzeuger {
public:
    explicit TCSVSchuelerErzeuger(TCSVImport& import) : m_import(import) {}

    void ErzeugeSchueler(int record);
    void ErzeugeVerantwortlichen1(int record, TSchueler& schueler);
    void ErzeugeVerantwortlichen2(int record, TSchueler& schueler);
    void ErzeugeJahrgangsdatensatz(int record, TSchueler& schueler);

    // A date (with or without time) as the program writes it; invalid when none.
    static QDateTime LeseDatum(const QString& text);

private:
    // Positions of one guardian relative to its surname (23 or 37).
    void ErzeugeVerantwortlichen(int record, TSchueler& schueler, int basis, int standardGeschlecht);
    // The address of these positions; empty message when it was added.
    QString ErzeugeAdresse(int record, TPerson& person, int strasse, int plz, int ort, int ortsteil, int landkreis,
                           int opnv);
    void ErzeugeKontakte(int record, TPerson& person, int telefon, int email);
    bool HatEines(int von, int bis) const;
    QString Roh(int pos, int record) const;
    QString Konvertiert(int pos, int record) const;

    TCSVImport& m_import;
};

} // namespace orvik
