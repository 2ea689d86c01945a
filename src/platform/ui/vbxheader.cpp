/*
 * Shows a white band with a bold header, a caption below it, a square picture at the right and a
 * gradient strip along the bottom. Text changes and resizing both end in AdjustSize, which places
 * the parts anew from the current size.
 */
#include "platform/ui/vbxheader.h"


namespace orvik {

TVbxHeader::TVbxHeader(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    setPalette(pal);

    Shader1 = new GradientStrip(this);
    Shader1->setObjectName(QStringLiteral("Shader1"));

    fImage = new QLabel(this);
    fImage->setObjectName(QStringLiteral("image"));
    fImage->setAlignment(Qt::AlignCenter);

    lbHeader = new QLabel(this);
    lbHeader->setObjectName(QStringLiteral("lbHeader"));
    lbHeader->setTextFormat(Qt::RichText);
    QFont bold = lbHeader->font();
    bold.setBold(true);
    lbHeader->setFont(bold);
    lbHeader->move(16, 11);

    lbCaption = new QLabel(this);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    lbCaption->setTextFormat(Qt::RichText);
    lbCaption->move(40, 30);

    // The setters call AdjustSize, which uses all four child widgets, so they must exist by now.
    setHeaderText({QStringLiteral("Headertext")});
    setCaptionText({QStringLiteral("<font color=\"#1e6eb4\">Beschreibung</font> der <font color=\"#d02a2a\">Seite</font>")});
    resize(400, 70);
    AdjustSize();
}

void TVbxHeader::setHeaderText(const QStringList& lines)
{
    m_headerText = lines;
    lbHeader->setText(lines.join(QLatin1Char('\n')));
    lbHeader->adjustSize();
    AdjustSize();
}

void TVbxHeader::setCaptionText(const QStringList& lines)
{
    m_captionText = lines;
    lbCaption->setText(lines.join(QLatin1Char('\n')));
    lbCaption->adjustSize();
    AdjustSize();
}

void TVbxHeader::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    showPicture();
}

// Scales from the stored original each time, so repeated resizing does not blur the picture
// further.
void TVbxHeader::showPicture()
{
    if (m_picture.isNull() || fImage->width() <= 0 || fImage->height() <= 0) {
        fImage->setPixmap({});
        return;
    }
    fImage->setPixmap(m_picture.scaled(fImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// At 400x70 the strip starts at y = 62 and the picture gets 70 - 8 - 20 = 42 pixels a side at x =
// 348. In a very low header the side becomes 0 and showPicture clears the label.
void TVbxHeader::AdjustSize()
{
    Shader1->setGeometry(0, height() - 8, width(), 8);
    lbCaption->move(lbCaption->x(), lbHeader->geometry().bottom() + 1 + 10);
    const int side = qMax(0, height() - Shader1->height() - 20);
    fImage->setGeometry(width() - side - 10, 10, side, side);
    showPicture();
}

void TVbxHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdjustSize();
}

} // namespace orvik
