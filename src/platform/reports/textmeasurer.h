#pragma once

#include "platform/reports/reportobject.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include <vector>

namespace orvik {

// One broken line of a memo text.
struct MeasuredLine {
    QString text;
    RUnit width = 0;        // natural width
    bool paragraphEnd = true;
};

struct MeasuredText {
    std::vector<MeasuredLine> lines;
    RUnit lineHeight = 0;
    RUnit ascent = 0;
    RUnit height() const { return lineHeight * RUnit(lines.size()); }
};

// Breaks texts into lines and measures them at a fixed reference resolution
// without hinting, so that layouts agree on every machine with the same
// fonts. Results are cached by font, width and text.
class TextMeasurer {
public:
    explicit TextMeasurer(bool cached = true);
    const MeasuredText& measure(const RFont& font, RUnit width, const QString& text, bool wordWrap);
    // The font as drawn (points, no hinting).
    static QFont qfont(const RFont& font);
    static constexpr int ReferenceDpi = 1200;
    int cacheSize() const { return int(m_cache.size()); }

private:
    MeasuredText compute(const RFont& font, RUnit width, const QString& text, bool wordWrap);
    bool m_cached;
    QImage m_device;
    QHash<QString, MeasuredText> m_cache;
    MeasuredText m_last;
};

} // namespace orvik
