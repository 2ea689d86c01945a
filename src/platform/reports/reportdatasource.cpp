/*
 * Lets a report walk the rows of a dataset and read its fields, over a plain pointer that this
 * class does not delete.
 */
#include "reportdatasource.h"

#include "platform/dataset/dataset.h"

namespace orvik {

DatasetReportSource::DatasetReportSource(Dataset* ds, QString userName)
    : ReportDataSource(std::move(userName)), m_ds(ds) {}

void DatasetReportSource::first()
{
    if (m_ds->isActive())
        m_ds->first();
}

void DatasetReportSource::next() { m_ds->next(); }
void DatasetReportSource::prior() { m_ds->prior(); }
// An inactive or empty dataset is at its end from the start.
bool DatasetReportSource::eof() const { return !m_ds->isActive() || m_ds->isEmpty() || m_ds->eof(); }

bool DatasetReportSource::value(const QString& field, QVariant& value, QMetaType::Type& type) const
{
    Field* f = m_ds->findField(field);
    if (!f)
        return false;
    value = m_ds->isActive() && !m_ds->isEmpty() ? f->value() : QVariant();
    type = f->type();
    return true;
}

} // namespace orvik
