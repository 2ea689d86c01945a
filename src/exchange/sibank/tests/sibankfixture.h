#pragma once

// SIBANK pupil tables for the tests, written with shapelib's writer.

#include <QDate>
#include <QString>

#include <vector>

namespace orvik::testing {

struct SibankZeile
{
    QString name = QStringLiteral("Abel"), vorname = QStringLiteral("Anna"), klasse = QStringLiteral("10a");
    QDate geboren{2008, 3, 4};
    QString gebOrt = QStringLiteral("Celle"), geschlecht = QStringLiteral("w"), konfession, staat;
    QString strasse = QStringLiteral("Weg 1"), plz = QStringLiteral("29221"), ort = QStringLiteral("Celle");
    QString telefon = QStringLiteral("05141 1");
    QString nameW, vornameW, nameM, vornameM;
    QString ident = QStringLiteral("1001"), fremdspr;
    bool geloescht = false;
};

// languageDriver: the header byte (1 cp437, 2 cp850, 3 cp1252, 0 none);
// the texts are encoded with that code page (cp850 for none).
void writeSibank(const QString& path, const std::vector<SibankZeile>& zeilen, int languageDriver = 3);

} // namespace orvik::testing
