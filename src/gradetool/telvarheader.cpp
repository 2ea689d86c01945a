/*
 * Shows a heading above a caption on a white panel that keeps its colour whatever the window's
 * palette is.
 */
#include "gradetool/telvarheader.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

TelvarHeader::TelvarHeader(QWidget* parent)
    : QWidget(parent)
    , m_header(new QLabel(this))
    , m_caption(new QLabel(this))
{
    // A plain child widget does not paint its palette background by itself; without this the white
    // set below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_header->setTextFormat(Qt::RichText);
    m_caption->setTextFormat(Qt::RichText);
    QFont f = m_header->font();
    f.setBold(true);
    // Scales the inherited size, so a 10 point font gives a 13 point heading.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_header->setFont(f);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 8, 12, 8);
    l->addWidget(m_header);
    l->addWidget(m_caption);
}

void TelvarHeader::setHeaderText(const QString& html)
{
    m_header->setText(html);
}

void TelvarHeader::setCaptionText(const QString& html)
{
    m_caption->setText(html);
}

QString TelvarHeader::headerText() const
{
    return m_header->text();
}

QString TelvarHeader::captionText() const
{
    return m_caption->text();
}

} // namespace orvik
