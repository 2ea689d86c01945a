#pragma once

// The drags inside the CSV import's windows: what is dragged and whether
// the drop copies (Ctrl held) instead of moving.

#include <QMimeData>
#include <QString>

class QDropEvent;

namespace orvik {

inline const QString CSVDragFormat = QStringLiteral("application/x-orvik-csvimport");

// "liste" or "grid" with the dragged text and, from a grid, its row.
struct TCSVDrag {
    QString quelle;
    QString text;
    int zeile = -1;

    QMimeData* mime() const
    {
        auto* m = new QMimeData;
        m->setData(CSVDragFormat, (quelle + u'\n' + QString::number(zeile) + u'\n' + text).toUtf8());
        return m;
    }
    static bool lese(const QMimeData* m, TCSVDrag& d)
    {
        if (!m || !m->hasFormat(CSVDragFormat))
            return false;
        const QStringList teile = QString::fromUtf8(m->data(CSVDragFormat)).split(u'\n');
        if (teile.size() < 3)
            return false;
        d.quelle = teile[0];
        d.zeile = teile[1].toInt();
        d.text = teile.mid(2).join(u'\n');
        return true;
    }
};

// A drop with Ctrl held copies.
bool CSVDropKopiert(const QDropEvent& e);

} // namespace orvik
