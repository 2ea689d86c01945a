#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// Where the plan reports problems of many bundles: a list with a title,
// column headings and rows. This implementation collects the rows; the
// program's error-list window takes them over by overriding the hooks.
class TFehlerListe
{
public:
    virtual ~TFehlerListe() = default;

    virtual void NewBericht(const QString& atitel, const QStringList& aspalten)
    {
        titel = atitel;
        spalten = aspalten;
        zeilen.clear();
    }
    virtual void AddFehler(const QStringList& zeile) { zeilen.append(zeile); }
    // Shows the list when it has rows.
    virtual void AktiviereBeiFehler() {}

    QString titel;
    QStringList spalten;
    QList<QStringList> zeilen;
};

} // namespace orvik
