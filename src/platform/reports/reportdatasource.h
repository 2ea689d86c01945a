#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace orvik {

class Dataset;

// A dataset as a template sees it, under its user name.
class ReportDataSource {
public:
    explicit ReportDataSource(QString userName) : m_userName(std::move(userName)) {}
    virtual ~ReportDataSource() = default;
    const QString& userName() const { return m_userName; }
    // User datasets answer their fields through the report's value callback.
    virtual bool isUserDataset() const { return false; }
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    // False for an unknown field; `type` is the field's type (for null conversion).
    virtual bool value(const QString& field, QVariant& value, QMetaType::Type& type) const = 0;
    // The dataset layer's dataset behind it, if any.
    virtual Dataset* dataset() const { return nullptr; }

private:
    QString m_userName;
};

// A dataset of the dataset layer.
class DatasetReportSource : public ReportDataSource {
public:
    DatasetReportSource(Dataset* ds, QString userName);
    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    bool value(const QString& field, QVariant& value, QMetaType::Type& type) const override;
    Dataset* dataset() const override { return m_ds; }

private:
    Dataset* m_ds;
};

// A user dataset ("Bericht"): a number of rows whose fields the report's
// value callback answers.
class UserReportSource : public ReportDataSource {
public:
    explicit UserReportSource(QString userName, int rows = 1) : ReportDataSource(std::move(userName)), m_rows(rows) {}
    bool isUserDataset() const override { return true; }
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    void prior() override { if (m_row > 0) --m_row; }
    bool eof() const override { return m_row >= m_rows; }
    bool value(const QString&, QVariant&, QMetaType::Type&) const override { return false; }
    int row() const { return m_row; }

private:
    int m_rows;
    int m_row = 0;
};

} // namespace orvik
