#pragma once

#include "platform/tables/tablefileset.h"
#include "platform/tables/tablewriter.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

struct px_doc;

namespace orvik {

class Codepage;

// A Paradox table (with its blob file ".mb" when it has memo or byte
// columns) written through pxlib: every column in the kind of its field;
// texts in the given code page, which the header records. Written under
// temporary names and put in place by finish().
class ParadoxTableWriter {
public:
    ParadoxTableWriter(const QString& path, const std::vector<ExportColumn>& columns, const Codepage& codepage, int codepageNumber);
    ~ParadoxTableWriter();

    void append(const QVariantList& values);
    void finish();

private:
    void close();

    QString m_path;
    std::vector<ExportColumn> m_columns;
    const Codepage& m_codepage;
    TableFileSet m_files;
    px_doc* m_doc = nullptr;
};

} // namespace orvik
