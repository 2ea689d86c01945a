#pragma once

// The pupil table of SIBANK (its Windows edition), a dBase III file: the
// records read once into memory, with their texts decoded by the code page
// the header names.

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace orvik {

class Codepage;

struct TSibankSatz
{
    QString Name, Vorname, Klasse;
    QDate Geboren;
    QString GebOrt, Geschlecht, Konfession, Staat, Strasse, PLZ, Ort, Telefon;
    QString NameW, VornameW, NameM, VornameM, Ident, Fremdspr;

    // VORNAME, a blank, NAME: the pupil's text in the error lists.
    QString Anzeige() const { return Vorname + QLatin1Char(' ') + Name; }
    // The guardians: only the _M pair when NAME_W is empty, only the _W
    // pair when NAME_M is empty, else both, _W first.
    QString Erziehungsberechtigt() const;
};

class TSibankTabelle
{
public:
    // Reads the table; a file that is no dBase table raises a
    // TableReadError naming the file. Deleted records are left out.
    explicit TSibankTabelle(const QString& path);

    const QString& Pfad() const { return m_pfad; }
    const std::vector<TSibankSatz>& Saetze() const { return m_saetze; }
    // The first record with this IDENT, or null.
    const TSibankSatz* NachIdent(const QString& ident) const;

    // cp437, cp850 or cp1252 after the header's language-driver byte;
    // cp850 when it names none of them.
    static const Codepage& CodepageVon(const QString& path);

private:
    QString m_pfad;
    std::vector<TSibankSatz> m_saetze;
    QHash<QString, qsizetype> m_nachIdent;
};

} // namespace orvik
