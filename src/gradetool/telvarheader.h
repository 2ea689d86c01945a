#pragma once

#include <QWidget>

class QLabel;

namespace orvik {

// Telvar's own header panel: a bold heading and caption lines, both simple HTML.
class TelvarHeader : public QWidget {
    Q_OBJECT
public:
    explicit TelvarHeader(QWidget* parent = nullptr);
    void setHeaderText(const QString& html);
    void setCaptionText(const QString& html);
    QString headerText() const;
    QString captionText() const;

private:
    QLabel* m_header;
    QLabel* m_caption;
};

} // namespace orvik
