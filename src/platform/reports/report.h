#pragma once

#include "platform/reports/reportdatasource.h"
#include "platform/reports/reportdocument.h"
#include "platform/reports/reportexpression.h"
#include "platform/reports/reportlayoutresult.h"
#include "platform/reports/textmeasurer.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPagedPaintDevice;

namespace orvik {

class Dataset;

// The report engine's report: a loaded template, the datasets it reads by
// their user names, values from callbacks, named constants and registered
// functions; prepares (lays out) pages and renders them to PDF, page
// images or a paged device.
class Report : public QObject {
    Q_OBJECT
public:
    using Function = std::function<QVariant(const QVariantList&)>;
    enum class PrintMode { Default, Split };

    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    ReportDocument& document() { return m_doc; }
    const ReportDocument& document() const { return m_doc; }
    // The template file last loaded or to save to.
    QString fileName;
    // Null values read as empty text or 0 (else they stay null).
    bool convertNulls = true;
    bool doublePass = true;
    PrintMode printMode = PrintMode::Default;

    virtual bool loadFromFile(const QString& path, QString* error = nullptr);
    bool loadFromData(const QByteArray& data, QString* error = nullptr);
    QByteArray saveToData() const { return m_doc.saveToData(); }
    void clear();

    // Datasets (user names compared without regard to case).
    void addDataset(Dataset* ds, const QString& userName);
    void addUserDataset(const QString& userName, int rows = 1);
    void addDataSource(std::shared_ptr<ReportDataSource> src);
    void clearDatasets();
    ReportDataSource* findDataset(const QString& userName) const;
    const std::vector<std::shared_ptr<ReportDataSource>>& datasets() const { return m_sources; }

    QHash<QString, QVariant> constants;
    void registerFunction(const QString& name, Function fn);
    // Functions every report knows (registered at program start).
    static void registerGlobalFunction(const QString& name, Function fn);
    static void unregisterGlobalFunction(const QString& name);
    static bool hasGlobalFunction(const QString& name);
    // Named constants every report knows (after the report's own).
    static void registerGlobalConstant(const QString& name, const QVariant& value);
    static void unregisterGlobalConstant(const QString& name);
    static bool globalConstant(const QString& name, QVariant& value);
    // Named function libraries the program registers with the engine.
    static void registerLibrary(const QString& name);
    static void unregisterLibrary(const QString& name);
    static QStringList libraries();

    // Names and user-dataset fields no dataset answers.
    std::function<bool(const QString& name, QVariant& value)> onGetValue;
    // Before the bands of each new row of a master band's dataset.
    std::function<void(ReportDataSource& source)> onRowChanged;
    // Before each object is placed.
    std::function<void(const ReportObject& object)> onBeforePrint;
    std::function<void()> onProgressStart, onProgressStop;

    // The template's file, else its title or name (for messages).
    QString templateName() const;
    // Lays out the report (two passes when doublePass); throws ReportError
    // naming the template and the object.
    const ReportLayoutResult& prepare();
    bool isPrepared() const { return m_prepared; }
    const ReportLayoutResult& prepared() const { return m_result; }
    void clearPrepared();

    // Render the prepared pages (preparing first when needed).
    bool exportPdf(QIODevice* out, QString* error = nullptr);
    bool exportPdf(const QString& path, QString* error = nullptr);
    QList<QImage> pageImages(int dpi);
    void print(QPagedPaintDevice& device);

    TextMeasurer& measurer() { return m_measurer; }
    void setMeasureCache(bool on);
    std::shared_ptr<const ReportExpression> expression(const QString& text);

    // Used while laying out.
    bool lookupField(const QString& dataset, const QString& field, QVariant& value);
    bool lookupFunction(const QString& name, const QVariantList& args, QVariant& value);

private:
    ReportDocument m_doc;
    std::vector<std::shared_ptr<ReportDataSource>> m_sources;
    QHash<QString, Function> m_functions;
    QHash<QString, std::shared_ptr<const ReportExpression>> m_exprCache;
    TextMeasurer m_measurer;
    ReportLayoutResult m_result;
    bool m_prepared = false;
};

} // namespace orvik
