/*
 * Breaks text into lines with QTextLayout and returns their sizes in hundredths of a millimetre.
 * Layout runs in pixels of a 1 x 1 image set to 1200 dpi, not those of the screen or printer, and
 * is converted at the edges.
 */
#include "textmeasurer.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

namespace orvik {

namespace {

// 2540 units are one inch, so 1200 pixels give 2540 and 100 pixels give 212 after rounding.
RUnit toUnits(qreal px) { return RUnit(std::lround(px * 2540.0 / TextMeasurer::ReferenceDpi)); }

} // namespace

TextMeasurer::TextMeasurer(bool cached) : m_cached(cached), m_device(1, 1, QImage::Format_ARGB32)
{
    // 1200 dpi are 47244 dots per metre. Fonts sized in points take their pixel size from this
    // density, so it must agree with toUnits.
    const int dpm = int(std::lround(ReferenceDpi / 0.0254));
    m_device.setDotsPerMeterX(dpm);
    m_device.setDotsPerMeterY(dpm);
}

QFont TextMeasurer::qfont(const RFont& f)
{
    QFont q(f.name);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    return q;
}

// Use or copy the result before the next call: uncached it is overwritten, and a new cache entry
// may move the stored ones.
const MeasuredText& TextMeasurer::measure(const RFont& font, RUnit width, const QString& text, bool wordWrap)
{
    if (!m_cached) {
        m_last = compute(font, width, text, wordWrap);
        return m_last;
    }
    // The text comes last, so a '|' inside it cannot be taken for a field border.
    const QString key = QStringLiteral("%1|%2|%3%4%5|%6|%7|").arg(font.name).arg(font.size)
                            .arg(font.bold).arg(font.italic).arg(font.underline).arg(width).arg(wordWrap) + text;
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.insert(key, compute(font, width, text, wordWrap));
    return *it;
}

MeasuredText TextMeasurer::compute(const RFont& font, RUnit width, const QString& text, bool wordWrap)
{
    MeasuredText out;
    const QFont q = qfont(font);
    const QFontMetricsF fm(q, &m_device);
    out.lineHeight = toUnits(fm.height());
    out.ascent = toUnits(fm.ascent());
    const qreal widthPx = width * qreal(ReferenceDpi) / 2540.0;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paras = t.split(u'\n');
    for (const QString& para : paras) {
        // An empty paragraph still takes one line of height, so empty text measures one line, not
        // none.
        if (para.isEmpty()) {
            out.lines.push_back({});
            continue;
        }
        QTextLayout layout(para, q, &m_device);
        QTextOption opt;
        opt.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(opt);
        layout.beginLayout();
        std::vector<MeasuredLine> lines;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // Qt needs the width before the next line is created. Zero or negative widths become 1
            // pixel.
            line.setLineWidth(widthPx > 0 ? widthPx : 1);
            MeasuredLine m;
            QString s = para.mid(line.textStart(), line.textLength());
            // Trailing spaces count neither in the text nor in its width.
            while (s.endsWith(u' '))
                s.chop(1);
            m.text = s;
            m.width = toUnits(fm.horizontalAdvance(s));
            m.paragraphEnd = false;
            lines.push_back(m);
        }
        layout.endLayout();
        // Only the last line of a paragraph keeps the mark; a line ended by wrapping has it false.
        if (!lines.empty())
            lines.back().paragraphEnd = true;
        out.lines.insert(out.lines.end(), lines.begin(), lines.end());
    }
    return out;
}

} // namespace orvik
