#pragma once

#include <QList>
#include <QPointer>
#include <QTableWidget>

namespace orvik {

class Dataset;
class Field;

// A read-only grid that shows the current row of a dataset vertically:
// one grid row per field with its caption in the row header. A row can be
// marked (red text).
class TVertikalGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Zeile {
        QString caption;
        QString feld;
    };
    TVertikalGrid(const QString& ueberschrift, QList<Zeile> zeilen, QWidget* parent = nullptr);

    void setDataset(Dataset* dataset);
    // The grid row of a field, -1 when it has none.
    int ZeileVon(const QString& feld) const;
    void setMarkiert(const QString& feld, bool markiert);
    bool Markiert(const QString& feld) const;
    // Shows the values of the dataset's current row (empty without one).
    void Aktualisieren();

private:
    void datenGeaendert(Field* field);

    QList<Zeile> m_zeilen;
    QPointer<Dataset> m_ds;
};

} // namespace orvik
