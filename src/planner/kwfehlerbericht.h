#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// The error list the planner writes its problems to: a title, columns and
// rows. The window layer shows it; this in-memory form keeps the rows.
class TKWFehlerBericht {
public:
    virtual ~TKWFehlerBericht() = default;

    virtual void NewBericht(const QString& titel, const QStringList& spalten)
    {
        this->titel = titel;
        this->spalten = spalten;
        zeilen.clear();
        angezeigt = false;
    }
    virtual void AddFehler(const QStringList& zeile) { zeilen.append(zeile); }
    // Shows the list when it has rows.
    virtual void AktiviereBeiFehler()
    {
        if (!zeilen.isEmpty())
            angezeigt = true;
    }

    QString titel;
    QStringList spalten;
    QList<QStringList> zeilen;
    bool angezeigt = false;
};

} // namespace orvik
