/*
 * Joins a loaded template with its data sources, functions, constants and callbacks and turns them
 * into pages. Sources and callbacks are set first; prepare() then hands the report itself to the
 * layouter and keeps the pages in m_result, which the PDF, image and print calls read. Those calls
 * lay out only when m_prepared is false, so data or callbacks changed after a run show up only
 * after clearPrepared() or another prepare(). Global functions, constants and libraries live in
 * static tables shared by all reports of the process.
 */
#include "report.h"

#include "platform/reports/reportlayouter.h"
#include "platform/reports/reportrenderer.h"
#include "platform/util/fileerrortext.h"

#include <QFile>

namespace orvik {

namespace {

// The table is built on the first call, so functions can be registered from static initialisers in
// any order. Its keys are upper case, which makes the names case-blind.
QHash<QString, Report::Function>& globalFunctions()
{
    static QHash<QString, Report::Function> f;
    return f;
}

bool isNumericType(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

Report::Report(QObject* parent) : QObject(parent) {}
Report::~Report() = default;

bool Report::loadFromFile(const QString& path, QString* error)
{
    if (!m_doc.loadFromFile(path, error))
        return false;
    fileName = path;
    m_exprCache.clear();
    clearPrepared();
    return true;
}

bool Report::loadFromData(const QByteArray& data, QString* error)
{
    if (!m_doc.loadFromData(data, error))
        return false;
    m_exprCache.clear();
    clearPrepared();
    return true;
}

void Report::clear()
{
    m_doc.clear();
    fileName.clear();
    m_exprCache.clear();
    clearPrepared();
}

void Report::addDataset(Dataset* ds, const QString& userName)
{
    addDataSource(std::make_shared<DatasetReportSource>(ds, userName));
}

void Report::addUserDataset(const QString& userName, int rows)
{
    addDataSource(std::make_shared<UserReportSource>(userName, rows));
}

void Report::addDataSource(std::shared_ptr<ReportDataSource> src) { m_sources.push_back(std::move(src)); }

void Report::clearDatasets() { m_sources.clear(); }

// Of two sources with the same name the one added first is found. The pointer belongs to
// m_sources, so it must not be deleted.
ReportDataSource* Report::findDataset(const QString& userName) const
{
    for (const auto& s : m_sources)
        if (s->userName().compare(userName, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

void Report::registerFunction(const QString& name, Function fn) { m_functions.insert(name.toUpper(), std::move(fn)); }

void Report::registerGlobalFunction(const QString& name, Function fn)
{
    globalFunctions().insert(name.toUpper(), std::move(fn));
}

namespace {

QHash<QString, QVariant>& globalConstants()
{
    static QHash<QString, QVariant> c;
    return c;
}

} // namespace

void Report::registerGlobalConstant(const QString& name, const QVariant& value)
{
    globalConstants().insert(name.toUpper(), value);
}

void Report::unregisterGlobalConstant(const QString& name) { globalConstants().remove(name.toUpper()); }

bool Report::globalConstant(const QString& name, QVariant& value)
{
    const auto it = globalConstants().constFind(name.toUpper());
    if (it == globalConstants().constEnd())
        return false;
    value = *it;
    return true;
}

void Report::unregisterGlobalFunction(const QString& name) { globalFunctions().remove(name.toUpper()); }
bool Report::hasGlobalFunction(const QString& name) { return globalFunctions().contains(name.toUpper()); }

namespace {

QStringList& libraryList()
{
    static QStringList l;
    return l;
}

} // namespace

void Report::registerLibrary(const QString& name)
{
    if (!libraryList().contains(name))
        libraryList().append(name);
}

void Report::unregisterLibrary(const QString& name) { libraryList().removeAll(name); }
QStringList Report::libraries() { return libraryList(); }

bool Report::lookupFunction(const QString& name, const QVariantList& args, QVariant& value)
{
    const QString key = name.toUpper();
    // The report's own functions come first, so one of them hides a global function of the same
    // name for this report.
    auto it = m_functions.constFind(key);
    if (it == m_functions.constEnd()) {
        it = globalFunctions().constFind(key);
        if (it == globalFunctions().constEnd())
            return false;
    }
    value = (*it)(args);
    return true;
}

bool Report::lookupField(const QString& dataset, const QString& field, QVariant& value)
{
    ReportDataSource* src = findDataset(dataset);
    if (!src)
        return false;
    // The type picks what a null becomes: a null in an Int field reads as 0, one in a date field
    // as empty text. A user dataset sets no type, so its nulls follow the text default.
    QMetaType::Type type = QMetaType::QString;
    if (src->isUserDataset()) {
        value = QVariant();
        // The callback's result is not used here: a field it leaves unanswered stays null and
        // still counts as known.
        if (onGetValue)
            onGetValue(field, value);
    } else if (!src->value(field, value, type)) {
        return false;
    }
    if (value.isNull() && convertNulls)
        value = isNumericType(type) ? QVariant(0) : QVariant(QString());
    return true;
}

std::shared_ptr<const ReportExpression> Report::expression(const QString& text)
{
    auto it = m_exprCache.constFind(text);
    if (it != m_exprCache.constEnd())
        return *it;
    auto e = ReportExpression::parse(text);
    // A text that fails to parse throws before this insert, so only good trees are cached.
    m_exprCache.insert(text, e);
    return e;
}

void Report::setMeasureCache(bool on) { m_measurer = TextMeasurer(on); }

const ReportLayoutResult& Report::prepare()
{
    if (onProgressStart)
        onProgressStart();
    // Its destructor calls onProgressStop also when a ReportError leaves prepare(), so a start
    // that went through is matched by a stop.
    struct Stop {
        Report* r;
        ~Stop()
        {
            if (r->onProgressStop)
                r->onProgressStop();
        }
    } stop{this};
    // Cleared first, so a run that throws leaves the report unprepared and the next export tries
    // again.
    m_prepared = false;
    ReportLayouter layouter(*this);
    try {
        int total = 0;
        // The first pass runs with a total of 0 and only its page count is kept: a first pass of
        // 12 pages leads to run(12). Without doublePass the single run gets 0 as its total.
        if (doublePass)
            total = int(layouter.run(0).pages.size());
        m_result = layouter.run(total);
    } catch (const ReportError& e) {
        throw e.inTemplate(templateName());
    }
    m_prepared = true;
    return m_result;
}

QString Report::templateName() const
{
    if (!fileName.isEmpty())
        return fileName;
    return m_doc.title.isEmpty() ? m_doc.name : m_doc.title;
}

void Report::clearPrepared()
{
    m_result = ReportLayoutResult();
    m_prepared = false;
}

bool Report::exportPdf(QIODevice* out, QString* error)
{
    if (!m_prepared)
        prepare();
    return ReportRenderer::toPdf(m_result, out, m_doc.title.isEmpty() ? m_doc.name : m_doc.title, error);
}

bool Report::exportPdf(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, FileErrorText::german(f));
        return false;
    }
    return exportPdf(&f, error);
}

QList<QImage> Report::pageImages(int dpi)
{
    if (!m_prepared)
        prepare();
    return ReportRenderer::toImages(m_result, dpi);
}

void Report::print(QPagedPaintDevice& device)
{
    if (!m_prepared)
        prepare();
    ReportRenderer::print(m_result, device, printMode == PrintMode::Split);
}

} // namespace orvik
