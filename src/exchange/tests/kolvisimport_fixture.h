#pragma once

// Exchange files for the pupil import's tests, written through the export
// binding (so they pass the schema) and read back through the import side.

#include "exchange/kolvisimport/kolvisimportdatei.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace orvik::testing {

struct Sprache
{
    QString fach, kennzahl;
    int stufe;
    TFremdsprachenTyp typ = fstErste;
    TBelegungsArt art = baPflicht;
    int note = -1;   // -1: none
};

// One pupil of a test file; what is empty is not written.
struct Schueler
{
    QString rufname = QStringLiteral("Anna"), nachname = QStringLiteral("Abel");
    QDate geboren{2008, 3, 4};
    TGeschlecht geschlecht = gWeiblich;
    QString klasse = QStringLiteral("10a"), gliederung = QStringLiteral("Sek I");
    int stufe = 10;
    TJahrgangsdatenStatus status = jgdsNormal;
    QString konfession, konfessionKz, staat, staatCode, geburtsort = QStringLiteral("Celle");
    QString ident = QStringLiteral("20080304000017");
    QStringList telefone, emails;
    QString strasse = QStringLiteral("Weg 1"), plz = QStringLiteral("29221"), ort = QStringLiteral("Celle");
    // first name, surname, custody
    QList<std::tuple<QString, QString, bool>> eltern;
    QList<Sprache> sprachen;
    std::function<void(const TXMLSchueler&)> extra;
};

class KolvisImportDateien
{
public:
    // Writes the pupils to a file of the temporary folder and returns its name.
    QString datei(const QList<Schueler>& schueler, const QString& version = QStringLiteral("1.5"),
                  const QString& name = QStringLiteral("import.xml"));
    static void fuellen(const TXMLSchueler& x, const Schueler& s);
    QTemporaryDir dir;
};

// Loaded with validation and bound; the items of its pupils.
struct Geladen
{
    TKolViSImportDokument dokument;
    std::vector<std::unique_ptr<TElXSchuelerTreeItem>> items;
    void laden(const QString& datei);
    std::vector<const TElXSchuelerTreeItem*> alle() const;
};

} // namespace orvik::testing
