#pragma once

#include "platform/reports/reportobject.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

namespace orvik {

// A picture of a template: its stored bytes, decoded once on first use.
struct ReportPicture {
    QByteArray data;
    QString format; // "png", "jpg"
    const QImage& image() const;

private:
    mutable QImage m_image;
    mutable bool m_decoded = false;
};

// A report template: pages (page 0 is the data page, which never prints),
// the pictures the picture objects name by index, and report variables
// (name and expression). Loads and saves the template XML.
class ReportDocument {
public:
    ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    QString name;
    QString title;
    QList<QPair<QString, QString>> variables;
    std::vector<ReportPicture> pictures;

    int pageCount() const { return int(m_pages.size()); }
    ReportObject* page(int i) const { return m_pages[size_t(i)].get(); }
    ReportObject* addPage(std::unique_ptr<ReportObject> page);
    ReportObject* findPage(const QString& name) const;
    void clear();
    // Replaces this document's content by a deep copy of another.
    void assign(const ReportDocument& other);

    // Any object (pages included) by name, without regard to case.
    ReportObject* findObject(const QString& name) const;
    // A name that no object holds: base + the lowest free number from 1.
    QString uniqueName(const QString& base) const;
    // All objects of all pages, depth first.
    std::vector<ReportObject*> allObjects() const;

    // False with a German message in `error` for a file that is missing or
    // not a template; the document is then left as it was.
    bool loadFromFile(const QString& path, QString* error = nullptr);
    bool loadFromData(const QByteArray& data, QString* error = nullptr);
    bool saveToFile(const QString& path, QString* error = nullptr) const;
    QByteArray saveToData() const;

private:
    std::vector<std::unique_ptr<ReportObject>> m_pages;
};

} // namespace orvik
