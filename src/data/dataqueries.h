#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

// What the query store reads of a report filter: its area and the SQL it built.
struct TFilterQueryData {
    int FilterBereich = 0;
    QString SQLCode;
};

// The query store of the administration database: records the SQL of every
// report filter a user runs in its table `filterquery` (when the table
// exists) and keeps two SQL texts that the administration data model copies.
class TdataQueries : public QObject {
    Q_OBJECT
public:
    // Connects with the administration options and tests for `filterquery`;
    // a failure is shown as an error and leaves the store without the table.
    explicit TdataQueries(QObject* parent = nullptr);
    ~TdataQueries() override;

    // Nothing happens without the table or without a filter. Errors reach
    // the caller after the connection has been released.
    void SaveFilterQuery(const TFilterQueryData* filter);

    bool FilterQueryExist() const { return fFilterQueryExist; }
    bool isConnected() const;

    // Sibling count in the school division of a group; parameters
    // Zielgruppe and schuelerid, result column Anz.
    static QString qryGeschwisterCountSG();
    // Deletes the division-wide memberships without a group of the pupil's
    // guardians; parameters zielgruppe and schuelerid (four statements).
    static QString qryTeilnahmenSGDelete();

private:
    QSqlDatabase conKolViSFilter() const;
    void connect();
    void disconnect();

    QString m_connection;
    bool fFilterQueryExist = false;
};

// The one instance, created on first use.
TdataQueries& GetDataQueries();
// Frees it (program end; tests).
void FreeDataQueries();

} // namespace orvik
