#pragma once

#include "platform/ui/gradientstrip.h"

#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace orvik {

// The white header panel at the top of the import and grade-file windows:
// a bold HTML heading, an HTML caption line, a picture at the right and a
// gradient strip at the bottom.
class TVbxHeader : public QWidget {
    Q_OBJECT
public:
    explicit TVbxHeader(QWidget* parent = nullptr);

    // lines of HTML
    QStringList HeaderText() const { return m_headerText; }
    void setHeaderText(const QStringList& lines);
    QStringList CaptionText() const { return m_captionText; }
    void setCaptionText(const QStringList& lines);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

    // places caption and picture after the header's size changed
    void AdjustSize();

    GradientStrip* Shader1;
    QWidget* Shader2 = nullptr; // the second gradient slot stays empty
    QLabel* fImage;
    QLabel* lbHeader;
    QLabel* lbCaption;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    QStringList m_headerText;
    QStringList m_captionText;
    QPixmap m_picture;
};

} // namespace orvik
