// The query editor's current standard layout: one heading and one content
// memo per column of the result, widths in proportion to the columns.
#include "data/globaldm.h"
#include "data/multiquery.h"
#include "platform/dataset/field.h"
#include "platform/reports/reportdocument.h"
#include "platform/reports/reportobject.h"
#include "platform/util/exception.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/frxdbdataset.h"
#include "reports/reportenvironment.h"
#include "ui/abfragen/queryeditor.h"

#include <QDir>
#include <QLineEdit>

#include <cmath>

namespace orvik {

namespace {

// Serves as the object name of the dataset, as the prefix in the column expressions and as the
// dataset of the data band, so the three have to stay the same.
const QString kStandardDaten = QStringLiteral("Abfrage");

// name, name1, name2, … : the first that the document does not hold yet
QString uniqueName(const ReportDocument& doc, const QString& base)
{
    // Counting starts at 1, since the memo being copied already holds the bare name: with
    // "Inhalt1" taken and "Inhalt2" free the result is "Inhalt2".
    for (int i = 1;; ++i) {
        const QString name = base + QString::number(i);
        if (!doc.findObject(name))
            return name;
    }
}

} // namespace

// Gives each column its offset and width inside a memo of memoWidth. Widths 10, 20 and 30 on 600
// have a total of 60 and give (0, 100), (100, 200) and (300, 300).
QList<std::pair<int, int>> TQueryEditor::StandardSpalten(const QList<int>& widths, int memoWidth)
{
    QList<std::pair<int, int>> out;
    int total = 0;
    for (int w : widths)
        total += w;
    // Avoids the division by zero; layoutColumns gets an empty list then and leaves the template
    // memo as it is.
    if (total <= 0)
        return out;
    // Sum of the widths to the left of the current column. Each offset is rounded from this sum
    // and not from widths already rounded, so rounding errors do not add up from column to column.
    int before = 0;
    for (int w : widths) {
        // nearbyint rounds halves to the even neighbour
        out << std::pair{int(std::nearbyint(double(memoWidth) * before / total)),
                         int(std::nearbyint(double(memoWidth) * w / total))};
        before += w;
    }
    return out;
}

void TQueryEditor::StandardLayoutClick()
{
    if (frage(QStringLiteral("Wollen Sie das alte Layout überschreiben?"),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    FChanged = true;
    // 2 goes with the layout of buildStandardLayout; StandardLayoutAltClick sets 1 for the older
    // one.
    FReportVersion = 2;
    // Building needs the columns of A, so A may be opened just for this; the earlier state decides
    // whether it is closed again below, also after an exception was reported.
    const bool wasOpen = A->isActive();
    try {
        if (!openA(*A))
            return;
        buildStandardLayout();
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
    if (!wasOpen)
        A->close();
}

void TQueryEditor::StandardLayoutAltClick()
{
    if (frage(QStringLiteral("Wollen Sie das alte Layout überschreiben?"),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    FChanged = true;
    FReportVersion = 1;
    const bool wasOpen = A->isActive();
    try {
        if (!openA(*A))
            return;
        // Same course as StandardLayoutClick, but the template comes through TAbiFRReport and the
        // expressions carry no dataset name.
        buildOldStandardLayout();
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
    if (!wasOpen)
        A->close();
}

// Loads the template into the report document that AbiFrxHelper holds, fills it there and stores
// the result in Layout. A template that cannot be loaded raises an exception, which
// StandardLayoutClick shows as a message.
void TQueryEditor::buildStandardLayout()
{
    ReportDocument& doc = AbiFrxHelper->GetReport()->document();
    const QString file = QDir(TReportEnvironment::Current().StandLayoutVerzeichnis()).filePath(QStringLiteral("AbfragenVorlage.fr3"));
    QString error;
    if (!doc.loadFromFile(file, &error))
        throw Exception(QStringLiteral("Die Vorlage %1 kann nicht geladen werden: %2").arg(file, error));
    AbiFrxHelper->SetReportID(QString());
    // The search goes by the object name set below, so a second click finds the dataset of the
    // first one and does not create another.
    if (!findChild<TfrxDBDataset*>(kStandardDaten)) {
        auto* ds = new TfrxDBDataset(this, A.get(), kStandardDaten);
        ds->setObjectName(kStandardDaten);
    }
    // A column "Name" becomes [Abfrage."Name"], the dataset in front and the column in quotes.
    fillStandardColumns([](const QString& n) { return u'[' + kStandardDaten + QStringLiteral(".\"") + n + QStringLiteral("\"]"); });
    if (ReportObject* band = doc.findObject(QStringLiteral("Hauptdaten")))
        band->dataset = kStandardDaten;
    // Comes last, so an exception in an earlier step leaves the previous Layout in place.
    Layout = doc.saveToData();
}

// The older standard layout: the template the year group finds for
// "AbfragenVorlage", content memos with the bare column name.
void TQueryEditor::buildOldStandardLayout()
{
    // Only a carrier for the template: its document is saved to data and read into the helper's
    // report below, so nothing there depends on this local object after the return.
    TAbiFRReport vorlage;
    vorlage.ReportID = QStringLiteral("AbfragenVorlage");
    vorlage.InternalLayout = false;
    vorlage.LoadLayout();
    ReportDocument& doc = AbiFrxHelper->GetReport()->document();
    QString error;
    if (!doc.loadFromData(vorlage.document().saveToData(), &error))
        throw Exception(QStringLiteral("Die Vorlage AbfragenVorlage kann nicht geladen werden: %1").arg(error));
    AbiFrxHelper->SetReportID(vorlage.ReportID);
    // A column "Name" becomes [Name] here, so the band's dataset set below is what ties the memos
    // to their data.
    fillStandardColumns([](const QString& n) { return u'[' + n + u']'; });
    // the band of that layout was named "Haupdaten"; templates name it "Hauptdaten"
    ReportObject* band = doc.findObject(QStringLiteral("Haupdaten"));
    if (!band)
        band = doc.findObject(QStringLiteral("Hauptdaten"));
    if (band)
        band->dataset = QStringLiteral("Datenquelle");
    Layout = doc.saveToData();
}

// Title, subtitle and one heading and content memo per shown column of A.
void TQueryEditor::fillStandardColumns(const std::function<QString(const QString&)>& expression)
{
    ReportDocument& doc = AbiFrxHelper->GetReport()->document();
    if (ReportObject* t = doc.findObject(QStringLiteral("Titel")))
        t->text = TitelEdit->text();
    if (ReportObject* t = doc.findObject(QStringLiteral("Untertitel")))
        t->text = UntertitelEdit->text();
    // The three lists run in parallel: entry i belongs to the same column in each. A hidden field
    // is left out of all three, otherwise layoutColumns would pair texts with the wrong widths.
    QList<int> widths;
    QStringList labels, expressions;
    for (int i = 0; i < A->fieldCount(); ++i) {
        const Field& f = A->field(i);
        if (!f.isVisible())
            continue;
        widths << f.displayWidth();
        labels << f.displayLabel();
        expressions << expression(f.name());
    }
    // Both rows get the same widths, so headings stand exactly above their contents if the two
    // template memos share position and width.
    layoutColumns(QStringLiteral("Ueberschrift"), widths, labels);
    layoutColumns(QStringLiteral("Inhalt"), widths, expressions);
}

void TQueryEditor::layoutColumns(const QString& memoName, const QList<int>& widths, const QStringList& texts)
{
    ReportDocument& doc = AbiFrxHelper->GetReport()->document();
    ReportObject* memo = doc.findObject(memoName);
    // A template without this memo is accepted and that row is just left out; the parent is needed
    // because the copies are added to it.
    if (!memo || !memo->parent() || texts.isEmpty())
        return;
    // Position and column sizes are taken before the loop, because its first pass already moves
    // and narrows this very memo.
    const int left = memo->left;
    const QList<std::pair<int, int>> columns = StandardSpalten(widths, int(memo->width));
    for (int i = 0; i < columns.size(); ++i) {
        ReportObject* m = memo;
        // The first column reuses the template memo and the later ones get copies of it. Each copy
        // is in the document before the next name is searched, so four columns can become Inhalt,
        // Inhalt1, Inhalt2 and Inhalt3. The parent takes over the copy, and the pointer from add
        // is used from then on.
        if (i > 0) {
            std::unique_ptr<ReportObject> copy = memo->cloneShallow();
            copy->name = uniqueName(doc, memoName);
            m = memo->parent()->add(std::move(copy));
        }
        m->left = left + columns[i].first;
        m->width = columns[i].second;
        m->text = texts[i];
    }
}

} // namespace orvik
