#pragma once

#include "platform/dataset/dataset.h"
#include "platform/tables/languageconvert.h"
#include "platform/tables/tablewriter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace orvik {

class Field;

// Writes the rows of `Source`, with the current values of further
// datasets beside each row, into a new delimited text file, dBase IV
// table or Paradox table, readable by its owner only. The target is
// written under a temporary name and put in place at the end; the position of `Source` (or its closed
// state) is restored in any case.
class TTableExport : public QObject {
    Q_OBJECT
public:
    explicit TTableExport(QObject* owner = nullptr);

    // Empty again when the dataset is destroyed.
    QPointer<Dataset> Source;
    TableKinds ExportType = tkdBase;
    // The character set; for dBase and Paradox also the table's language driver.
    TableLanguages ExportLang = tlWEuropeAnsi;
    QString DestTableName;

    void Execute(const QList<Dataset*>& weitere = {});

    // The file written for a name and kind: the kind's extension when the
    // name has none.
    static QString TargetFile(const QString& name, TableKinds kind);
    // The text a field shows: its own text event or display format, else
    // German dates ("01.12.2026 08:30:05") and numbers of the program's
    // locale without grouping; "True"/"False" for yes/no.
    static QString DisplayText(const Field& f);
    // Unique column names for each kind (compared without regard to case).
    static QStringList TextNames(const QStringList& names);
    static QStringList DbaseNames(const QStringList& names);
    static QStringList ParadoxNames(const QStringList& names);

private:
    struct Spalte {
        Field* field;
        ExportColumn column;
    };
    std::vector<Spalte> spalten(const QList<Dataset*>& weitere) const;
    void writeText(const QString& file, std::vector<Spalte>& s);
    void writeDbase(const QString& file, std::vector<Spalte>& s);
    void writeParadox(const QString& file, std::vector<Spalte>& s);
};

} // namespace orvik
