/*
 * Turns a report document into an XML template and back. Writer walks the tree of pages, bands and
 * objects and leaves out many values that equal their default; Reader pulls the elements in file
 * order, builds the same tree and stops at the first error, whose message it keeps. Lengths are
 * whole hundredths of a millimetre in memory and decimal millimetres in the file, converted by
 * unitText and parseUnit. In both directions the attributes of an element must be handled before
 * its content, because the stream moves on.
 */
#include "reportxml.h"

#include "platform/reports/reportdocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvik {

namespace {

// The position in these tables is the enum's number: Writer indexes with the enum and Reader casts
// the index back. The order must therefore match the enums, and a new enum value needs its name
// here.
const char* const kHAlign[] = {"left", "center", "right", "justify"};
const char* const kVAlign[] = {"top", "center", "bottom"};
const char* const kShapes[] = {"rectangle", "roundRect", "ellipse", "triangle"};
// Here the position is the bit number in frameSides: left 1, top 2, right 4, bottom 8.
const char* const kSides[] = {"left", "top", "right", "bottom"};

// The table's size comes from its type, so a longer table needs no change here. Case matters, and
// -1 tells the caller to refuse the name.
template <size_t N>
int indexOfName(const char* const (&names)[N], QStringView s)
{
    for (size_t i = 0; i < N; ++i)
        if (s == QLatin1String(names[i]))
            return int(i);
    return -1;
}

// Gives #rrggbb; an alpha value is not kept.
QString colorText(const QColor& c) { return c.name(QColor::HexRgb); }

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// The attribute helpers write to the element started last, so they must be called before any child
// element or text of it is written.
class Writer {
public:
    explicit Writer(QByteArray* out) : w(out) { w.setAutoFormatting(true); w.setAutoFormattingIndent(2); }

    void unit(const char* n, RUnit v) { w.writeAttribute(QLatin1String(n), ReportXml::unitText(v)); }
    // An empty text can be left out without loss, since Reader's attr returns an empty string for
    // a missing attribute.
    void text(const char* n, const QString& v)
    {
        if (!v.isEmpty())
            w.writeAttribute(QLatin1String(n), v);
    }
    // Reader leaves a member untouched when its attribute is missing, so def has to be the value a
    // new object starts with. With any other def, the omitted value would change on reading.
    void flag(const char* n, bool v, bool def)
    {
        if (v != def)
            w.writeAttribute(QLatin1String(n), boolText(v));
    }
    // An invalid colour would be written as #000000 and come back as black, so it is left out like
    // the default.
    void color(const char* n, const QColor& c, const QColor& def)
    {
        if (c.isValid() && c != def)
            w.writeAttribute(QLatin1String(n), colorText(c));
    }
    void geometry(const ReportObject& o)
    {
        w.writeAttribute(QStringLiteral("name"), o.name);
        unit("left", o.left);
        unit("top", o.top);
        unit("width", o.width);
        unit("height", o.height);
        flag("visible", o.visible, true);
        text("visibleExpr", o.visibleExpr);
    }

    // Pages and bands come back here for their children, so the nesting of the elements follows
    // the object tree. The other kinds don't write children of the object.
    void object(const ReportObject& o)
    {
        switch (o.kind) {
        case RObjKind::DataPage:
        case RObjKind::Page: page(o); break;
        case RObjKind::Band: band(o); break;
        case RObjKind::Memo: memo(o); break;
        case RObjKind::Picture:
            w.writeEmptyElement(QStringLiteral("picture"));
            geometry(o);
            // Just the index goes here; the image bytes are written by ReportXml::write as image
            // elements of the report.
            w.writeAttribute(QStringLiteral("image"), QString::number(o.imageIndex));
            flag("keepAspect", o.keepAspect, true);
            break;
        case RObjKind::Line:
            w.writeEmptyElement(QStringLiteral("line"));
            geometry(o);
            stroke(o);
            break;
        case RObjKind::Shape:
            w.writeEmptyElement(QStringLiteral("shape"));
            geometry(o);
            if (o.shape != RShapeKind::Rectangle)
                w.writeAttribute(QStringLiteral("shape"), QLatin1String(kShapes[int(o.shape)]));
            stroke(o);
            color("fill", o.fill, QColor());
            break;
        case RObjKind::CheckBox:
            w.writeEmptyElement(QStringLiteral("checkbox"));
            geometry(o);
            text("expression", o.checkExpr);
            flag("checked", o.checked, false);
            stroke(o);
            break;
        case RObjKind::Subreport:
            w.writeEmptyElement(QStringLiteral("subreport"));
            geometry(o);
            w.writeAttribute(QStringLiteral("page"), o.subPage);
            break;
        }
    }

    void stroke(const ReportObject& o)
    {
        // 10 units are 0.10 mm. As with flag, leaving the value out relies on a new object
        // starting with it.
        if (o.lineWidth != 10)
            unit("lineWidth", o.lineWidth);
        color("color", o.lineColor, Qt::black);
    }

    void page(const ReportObject& o)
    {
        // The data page carries just its name and children; pageAttrs returns early for it in the
        // same way.
        const bool data = o.kind == RObjKind::DataPage;
        w.writeStartElement(data ? QStringLiteral("datapage") : QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("name"), o.name);
        if (!data) {
            w.writeAttribute(QStringLiteral("paper"), o.paper == RPaper::A3 ? QStringLiteral("A3") : QStringLiteral("A4"));
            w.writeAttribute(QStringLiteral("orientation"),
                             o.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
            unit("marginLeft", o.marginLeft);
            unit("marginTop", o.marginTop);
            unit("marginRight", o.marginRight);
            unit("marginBottom", o.marginBottom);
            flag("visible", o.visible, true);
        }
        for (const auto& c : o.children())
            object(*c);
        w.writeEndElement();
    }

    void band(const ReportObject& o)
    {
        // Bands don't use geometry, because they have no left or width in the file.
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), bandKindName(o.bandKind));
        w.writeAttribute(QStringLiteral("name"), o.name);
        unit("top", o.top);
        unit("height", o.height);
        flag("visible", o.visible, true);
        text("visibleExpr", o.visibleExpr);
        text("dataset", o.dataset);
        text("condition", o.condition);
        text("newPageExpr", o.newPageExpr);
        if (o.rowCount != 1)
            w.writeAttribute(QStringLiteral("rowCount"), QString::number(o.rowCount));
        for (const auto& c : o.children())
            object(*c);
        w.writeEndElement();
    }

    void memo(const ReportObject& o)
    {
        // Order matters: alignment, flags, colours and format are attributes of memo and must be
        // out before font, frame or text is started.
        w.writeStartElement(QStringLiteral("memo"));
        geometry(o);
        if (o.hAlign != RHAlign::Left)
            w.writeAttribute(QStringLiteral("hAlign"), QLatin1String(kHAlign[int(o.hAlign)]));
        if (o.vAlign != RVAlign::Top)
            w.writeAttribute(QStringLiteral("vAlign"), QLatin1String(kVAlign[int(o.vAlign)]));
        flag("wordWrap", o.wordWrap, true);
        flag("grow", o.grow, false);
        color("fill", o.fill, QColor());
        text("format", o.formatKind);
        text("pattern", o.formatPattern);
        const RFont def;
        // One differing property is enough to write the element, and then name and size are both
        // written whatever their values, since Reader demands a size in each font element.
        if (!(o.font == def)) {
            w.writeEmptyElement(QStringLiteral("font"));
            w.writeAttribute(QStringLiteral("name"), o.font.name);
            w.writeAttribute(QStringLiteral("size"), QString::number(o.font.size));
            flag("bold", o.font.bold, false);
            flag("italic", o.font.italic, false);
            flag("underline", o.font.underline, false);
            color("color", o.font.color, Qt::black);
        }
        // A frameSides of 5 has bits 0 and 2 set and gives "left right". Without a side the whole
        // element is left out, including width and colour.
        if (o.frameSides) {
            w.writeEmptyElement(QStringLiteral("frame"));
            QStringList sides;
            for (int i = 0; i < 4; ++i)
                if (o.frameSides & (1 << i))
                    sides << QLatin1String(kSides[i]);
            w.writeAttribute(QStringLiteral("sides"), sides.join(u' '));
            if (o.frameWidth != 10)
                unit("width", o.frameWidth);
            color("color", o.frameColor, Qt::black);
        }
        if (!o.text.isEmpty())
            w.writeTextElement(QStringLiteral("text"), o.text);
        w.writeEndElement();
    }

    QXmlStreamWriter w;
};

// Methods return false on failure and are chained with &&, so the first failure stops the rest.
// Each branch that goes on must leave the stream at the end of its element: readNextStartElement
// returns false at an end tag, so a leaf that isn't consumed would end its parent's loop early.
class Reader {
public:
    explicit Reader(const QByteArray& data) : r(data) {}

    // Keeps the first message, which is closest to the cause, and returns false so that callers
    // can return the call itself. The line number is where the stream stands at that moment.
    bool fail(const QString& msg)
    {
        if (error.isEmpty())
            error = QStringLiteral("Zeile %1: %2").arg(r.lineNumber()).arg(msg);
        return false;
    }
    // Missing and empty attributes look the same here; has tells them apart.
    QString attr(const char* n) const { return r.attributes().value(QLatin1String(n)).toString(); }
    bool has(const char* n) const { return r.attributes().hasAttribute(QLatin1String(n)); }
    // A missing attribute counts as success and leaves v as it is. The value is cut to 40
    // characters in the message so that a long one can't flood it.
    bool unit(const char* n, RUnit& v)
    {
        if (!has(n))
            return true;
        return ReportXml::parseUnit(attr(n), v)
            || fail(QStringLiteral("Ungültige Länge in %1: \"%2\" (erlaubt sind Millimeter von %3 bis %4 mit "
                                   "höchstens zwei Nachkommastellen)")
                        .arg(QLatin1String(n), attr(n).left(40), ReportXml::unitText(-ReportXml::MaxUnits),
                             ReportXml::unitText(ReportXml::MaxUnits)));
    }
    // Accepts exactly "true" and "false"; "1" or "TRUE" is an error, not false.
    bool flag(const char* n, bool& v)
    {
        if (!has(n))
            return true;
        const QString s = attr(n);
        if (s == QLatin1String("true") || s == QLatin1String("false")) {
            v = s == QLatin1String("true");
            return true;
        }
        return fail(QStringLiteral("Ungültiger Wahrheitswert in %1").arg(QLatin1String(n)));
    }
    // QColor also understands colour names such as "red", so a template may use them beside the
    // #rrggbb that Writer produces.
    bool color(const char* n, QColor& c)
    {
        if (!has(n))
            return true;
        c = QColor(attr(n));
        return c.isValid() || fail(QStringLiteral("Ungültige Farbe in %1").arg(QLatin1String(n)));
    }
    bool geometry(ReportObject& o)
    {
        o.name = attr("name");
        o.visibleExpr = attr("visibleExpr");
        return unit("left", o.left) && unit("top", o.top) && unit("width", o.width) && unit("height", o.height)
            && flag("visible", o.visible);
    }
    bool stroke(ReportObject& o) { return unit("lineWidth", o.lineWidth) && color("color", o.lineColor); }
    // Returns true so that it can close an && chain. It must be the last link, because the
    // attributes are gone once the stream has left the start tag.
    bool skipRest()
    {
        r.skipCurrentElement();
        return true;
    }
    bool nsOk() const { return r.namespaceUri() == QLatin1String(ReportXml::Namespace); }

    bool document(ReportDocument& doc)
    {
        // The root has to be a report element in the template's namespace; this also catches empty
        // input and files that aren't XML.
        if (!r.readNextStartElement() || r.name() != QLatin1String("report") || !nsOk())
            return fail(QStringLiteral("Die Datei ist keine Berichtsvorlage."));
        if (attr("version") != QLatin1String("1"))
            return fail(QStringLiteral("Unbekannte Version der Berichtsvorlage."));
        doc.name = attr("name");
        doc.title = attr("title");
        // Variables, images and pages may come in any order; within each sort the file's order is
        // kept.
        while (r.readNextStartElement()) {
            const auto n = r.name();
            if (n == QLatin1String("variable")) {
                doc.variables.append({attr("name"), attr("expression")});
                r.skipCurrentElement();
            } else if (n == QLatin1String("image")) {
                ReportPicture p;
                // The format must be read first, since readElementText moves the stream to the end
                // tag.
                p.format = attr("format");
                p.data = QByteArray::fromBase64(r.readElementText().trimmed().toLatin1());
                doc.pictures.push_back(std::move(p));
            } else if (n == QLatin1String("datapage") || n == QLatin1String("page")) {
                auto page = std::make_unique<ReportObject>(n == QLatin1String("page") ? RObjKind::Page : RObjKind::DataPage);
                // The page joins the document once it is read completely; on failure it is freed
                // here, while earlier pages, variables and images stay in doc.
                if (!pageAttrs(*page) || !children(*page))
                    return false;
                doc.addPage(std::move(page));
            } else {
                return fail(QStringLiteral("Unbekanntes Element %1").arg(n.toString()));
            }
        }
        // The loop also ends on malformed XML, so a normal end has to be told from an error here.
        if (r.hasError())
            return fail(r.errorString());
        if (doc.pageCount() == 0 || doc.page(0)->kind != RObjKind::DataPage)
            return fail(QStringLiteral("Die erste Seite muss die Datenseite sein."));
        return true;
    }

    bool pageAttrs(ReportObject& p)
    {
        // A data page takes nothing but its name; for other pages a missing paper or "A4" leaves
        // the paper the object started with.
        p.name = attr("name");
        if (p.kind == RObjKind::DataPage)
            return true;
        const QString paper = attr("paper");
        if (paper == QLatin1String("A3"))
            p.paper = RPaper::A3;
        else if (!paper.isEmpty() && paper != QLatin1String("A4"))
            return fail(QStringLiteral("Unbekanntes Papierformat %1").arg(paper));
        p.landscape = attr("orientation") == QLatin1String("landscape");
        return unit("marginLeft", p.marginLeft) && unit("marginTop", p.marginTop)
            && unit("marginRight", p.marginRight) && unit("marginBottom", p.marginBottom) && flag("visible", p.visible);
    }

    // Shared by pages and bands. A band is accepted only where the parent is a page, so a band
    // within a band falls through to the error for unexpected elements, and the recursion stays
    // shallow.
    bool children(ReportObject& parent)
    {
        while (r.readNextStartElement()) {
            if (!nsOk())
                return fail(QStringLiteral("Fremdes Element %1").arg(r.name().toString()));
            const QString n = r.name().toString();
            std::unique_ptr<ReportObject> o;
            bool ok = true;
            if (n == QLatin1String("band") && parent.isPage()) {
                o = std::make_unique<ReportObject>(RObjKind::Band);
                if (!bandKindFromName(attr("kind"), o->bandKind))
                    return fail(QStringLiteral("Unbekannte Bandart %1").arg(attr("kind")));
                o->name = attr("name");
                o->dataset = attr("dataset");
                o->condition = attr("condition");
                o->newPageExpr = attr("newPageExpr");
                o->visibleExpr = attr("visibleExpr");
                if (has("rowCount")) {
                    // A failed conversion gives 0, which is an allowed row count, so the result
                    // needs the separate success flag.
                    bool number = false;
                    o->rowCount = attr("rowCount").toInt(&number);
                    if (!number || o->rowCount < 0 || o->rowCount > ReportXml::MaxRowCount)
                        return fail(QStringLiteral("Ungültige Zeilenzahl \"%1\" im Band %2 (erlaubt sind 0 bis %3)")
                                        .arg(attr("rowCount").left(40), o->name)
                                        .arg(ReportXml::MaxRowCount));
                }
                // children must come last: it moves the stream off the band's start tag, and the
                // attributes could no longer be read.
                ok = unit("top", o->top) && unit("height", o->height) && flag("visible", o->visible)
                    && children(*o);
            } else if (n == QLatin1String("memo")) {
                o = std::make_unique<ReportObject>(RObjKind::Memo);
                ok = geometry(*o) && memo(*o);
            } else if (n == QLatin1String("picture")) {
                o = std::make_unique<ReportObject>(RObjKind::Picture);
                o->imageIndex = attr("image").toInt();
                ok = geometry(*o) && flag("keepAspect", o->keepAspect) && skipRest();
            } else if (n == QLatin1String("line")) {
                o = std::make_unique<ReportObject>(RObjKind::Line);
                ok = geometry(*o) && stroke(*o) && skipRest();
            } else if (n == QLatin1String("shape")) {
                o = std::make_unique<ReportObject>(RObjKind::Shape);
                if (has("shape")) {
                    const int k = indexOfName(kShapes, attr("shape"));
                    // The check has to precede the cast, as -1 is no shape.
                    if (k < 0)
                        return fail(QStringLiteral("Unbekannte Form %1").arg(attr("shape")));
                    o->shape = RShapeKind(k);
                }
                ok = geometry(*o) && stroke(*o) && color("fill", o->fill) && skipRest();
            } else if (n == QLatin1String("checkbox")) {
                o = std::make_unique<ReportObject>(RObjKind::CheckBox);
                o->checkExpr = attr("expression");
                ok = geometry(*o) && flag("checked", o->checked) && stroke(*o) && skipRest();
            } else if (n == QLatin1String("subreport")) {
                o = std::make_unique<ReportObject>(RObjKind::Subreport);
                o->subPage = attr("page");
                ok = geometry(*o) && skipRest();
            } else {
                return fail(QStringLiteral("Unerwartetes Element %1").arg(n));
            }
            // The helper that failed has already set the message; the half-read object is freed on
            // return.
            if (!ok)
                return false;
            // The parent takes ownership, and the children keep the file's order.
            parent.add(std::move(o));
        }
        return !r.hasError() || fail(r.errorString());
    }

    // Reads the memo's own attributes before the loop moves on to the child elements, then leaves
    // the stream at the memo's end tag, so it needs no skipRest.
    bool memo(ReportObject& o)
    {
        if (has("hAlign")) {
            const int k = indexOfName(kHAlign, attr("hAlign"));
            if (k < 0)
                return fail(QStringLiteral("Unbekannte Ausrichtung"));
            o.hAlign = RHAlign(k);
        }
        if (has("vAlign")) {
            const int k = indexOfName(kVAlign, attr("vAlign"));
            if (k < 0)
                return fail(QStringLiteral("Unbekannte Ausrichtung"));
            o.vAlign = RVAlign(k);
        }
        o.formatKind = attr("format");
        o.formatPattern = attr("pattern");
        if (!flag("wordWrap", o.wordWrap) || !flag("grow", o.grow) || !color("fill", o.fill))
            return false;
        while (r.readNextStartElement()) {
            const auto n = r.name();
            if (n == QLatin1String("font")) {
                o.font.name = attr("name");
                bool ok = false;
                o.font.size = attr("size").toDouble(&ok);
                // The size is required: a missing one is an empty text and fails to convert. The
                // range is written as a negated condition so that "nan", which converts but fails
                // every comparison, is refused too.
                if (!ok || !(o.font.size > 0 && o.font.size <= ReportXml::MaxFontSize))
                    return fail(QStringLiteral("Ungültige Schriftgröße \"%1\" (erlaubt sind mehr als 0 bis %2 Punkt)")
                                    .arg(attr("size").left(40))
                                    .arg(ReportXml::MaxFontSize));
                if (!flag("bold", o.font.bold) || !flag("italic", o.font.italic) || !flag("underline", o.font.underline)
                    || !color("color", o.font.color))
                    return false;
                r.skipCurrentElement();
            } else if (n == QLatin1String("frame")) {
                // "left right" sets bits 0 and 2, so frameSides gains 5. Extra blanks are skipped
                // and a repeated side changes nothing.
                for (const QString& s : attr("sides").split(u' ', Qt::SkipEmptyParts)) {
                    const int k = indexOfName(kSides, s);
                    if (k < 0)
                        return fail(QStringLiteral("Unbekannte Rahmenseite %1").arg(s));
                    o.frameSides |= 1 << k;
                }
                if (!unit("width", o.frameWidth) || !color("color", o.frameColor))
                    return false;
                r.skipCurrentElement();
            } else if (n == QLatin1String("text")) {
                // readElementText consumes the end tag itself, so no skip follows as it does for
                // font and frame.
                o.text = r.readElementText();
            } else {
                return fail(QStringLiteral("Unerwartetes Element %1").arg(n.toString()));
            }
        }
        return !r.hasError() || fail(r.errorString());
    }

    QXmlStreamReader r;
    QString error;
};

} // namespace

QString ReportXml::unitText(int units)
{
    // Splitting works on the absolute value, because -5 / 100 is 0 and would lose the sign: -5
    // gives "-0.05", 1234 gives "12.34", and 50 gives "0.50".
    const int a = units < 0 ? -units : units;
    return QStringLiteral("%1%2.%3").arg(units < 0 ? QStringLiteral("-") : QString()).arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The inverse of unitText, with one decimal or none also allowed: "12.5" gives 1250 and "-0.05"
// gives -5. ".5", "5.", "1.234" and a decimal comma are refused. units is set on success only.
bool ReportXml::parseUnit(const QString& s, int& units)
{
    QString t = s.trimmed();
    // The sign is taken off first and applied at the end, since the whole part of "-0.05" is 0 and
    // can't carry it.
    bool neg = t.startsWith(u'-');
    if (neg)
        t.remove(0, 1);
    const qsizetype dot = t.indexOf(u'.');
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() || frac.size() > 2 || (dot >= 0 && frac.isEmpty()))
        return false;
    bool ok1 = false, ok2 = true;
    const int w = whole.toInt(&ok1);
    int f = 0;
    if (!frac.isEmpty()) {
        // toInt alone would accept a sign, as in "1.+5", so the characters are checked one by one;
        // the whole part gets the same check against "--5".
        for (QChar c : frac)
            if (!c.isDigit())
                return false;
        f = frac.toInt(&ok2) * (frac.size() == 1 ? 10 : 1);
    }
    for (QChar c : whole)
        if (!c.isDigit())
            return false;
    // The whole part is limited before it is multiplied, so w * 100 can't overflow. The second
    // check catches a fraction that goes past the limit.
    if (!ok1 || !ok2 || w > MaxUnits / 100)
        return false;
    const int value = w * 100 + f;
    if (value > MaxUnits)
        return false;
    units = neg ? -value : value;
    return true;
}

// Nothing clears doc beforehand: variables, pictures and pages are appended, so pass a new
// document. After a failure it may hold what was read up to the error and should be dropped.
bool ReportXml::read(const QByteArray& data, ReportDocument& doc, QString* error)
{
    Reader rd(data);
    if (rd.document(doc))
        return true;
    if (error)
        *error = rd.error;
    return false;
}

// Pages go out in document order, so the data page has to be the first one or read will refuse the
// result.
QByteArray ReportXml::write(const ReportDocument& doc)
{
    QByteArray out;
    Writer wr(&out);
    QXmlStreamWriter& w = wr.w;
    w.writeStartDocument();
    // Declared before the root is started, so that it lands on the root element and the elements
    // below inherit it; Reader's nsOk depends on it.
    w.writeDefaultNamespace(QLatin1String(Namespace));
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    wr.text("name", doc.name);
    wr.text("title", doc.title);
    for (const auto& v : doc.variables) {
        w.writeEmptyElement(QStringLiteral("variable"));
        w.writeAttribute(QStringLiteral("name"), v.first);
        w.writeAttribute(QStringLiteral("expression"), v.second);
    }
    for (const ReportPicture& p : doc.pictures) {
        w.writeStartElement(QStringLiteral("image"));
        w.writeAttribute(QStringLiteral("format"), p.format);
        // Image bytes can't stand in XML as they are, so they go out as Base64, which read decodes
        // again.
        w.writeCharacters(QString::fromLatin1(p.data.toBase64()));
        w.writeEndElement();
    }
    for (int i = 0; i < doc.pageCount(); ++i)
        wr.object(*doc.page(i));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace orvik
