#pragma once

#include "platform/dataset/memorytable.h"
#include "platform/reports/report.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QString>

#include <memory>

namespace orvik::testing {

// The folder of the test templates and golden dumps in the source tree.
inline QString reportTestData(const QString& name) { return QStringLiteral(ORVIK_REPORT_TESTDATA "/") + name; }

// True when golden files are to be written instead of compared.
inline bool updateGolden() { return qEnvironmentVariableIsSet("ORVIK_UPDATE_GOLDEN"); }

// Layouts agree across machines only with the Arial metrics of Liberation Sans.
inline QString arialFamily() { return QFontInfo(QFont(QStringLiteral("Arial"))).family(); }

// The report's template made anew: the data page and one report page with
// one master band without dataset, which is returned.
inline ReportObject* freshBand(Report& r, RUnit height, int rows = 1)
{
    ReportDocument& d = r.document();
    d.clear();
    d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
    ReportObject* page = d.addPage(std::make_unique<ReportObject>(RObjKind::Page, QStringLiteral("Seite1")));
    auto band = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Band"));
    band->height = height;
    band->rowCount = rows;
    return page->add(std::move(band));
}

// A plain PNG picture of one colour.
inline ReportPicture pngPicture(int w, int h, QColor color)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    ReportPicture p;
    p.format = QStringLiteral("png");
    QBuffer buf(&p.data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return p;
}

// A pupil list of `rows` seeded rows: Nachname, Vorname, Tutor, Schnitt, Bemerkung.
inline std::unique_ptr<MemoryTable> makeListe(int rows, unsigned seed = 7)
{
    static const char* const nach[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner",
                                       "Becker", "Schulz", "Hoffmann", "Koch", "Richter"};
    static const char* const vor[] = {"Anna", "Ben", "Clara", "David", "Emma", "Felix", "Greta", "Hannes"};
    auto t = std::make_unique<MemoryTable>();
    t->addField(QStringLiteral("Nachname"), QMetaType::QString, 40);
    t->addField(QStringLiteral("Vorname"), QMetaType::QString, 40);
    t->addField(QStringLiteral("Tutor"), QMetaType::QString, 10);
    t->addField(QStringLiteral("Schnitt"), QMetaType::Double);
    t->addField(QStringLiteral("Bemerkung"), QMetaType::QString, 400);
    t->open();
    unsigned x = seed;
    auto rnd = [&x] {
        x = x * 1103515245u + 12345u;
        return (x >> 16) & 0x7fff;
    };
    for (int i = 0; i < rows; ++i) {
        const QString bem = i % 3 == 0 ? QStringLiteral("Kurz.")
                                       : QStringLiteral("Eine längere Bemerkung über die Mitarbeit im Unterricht, die "
                                                        "über mehrere Zeilen laufen muss, Nummer %1.").arg(i);
        t->appendRecord({QString::fromUtf8(nach[rnd() % 12]), QString::fromUtf8(vor[rnd() % 8]),
                         QStringLiteral("T%1").arg(i / 4 + 1), 1.0 + (rnd() % 40) / 10.0, bem});
    }
    t->first();
    return t;
}

} // namespace orvik::testing
