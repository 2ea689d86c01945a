#pragma once

#include "platform/ui/fieldbinding.h"

#include <QLabel>
#include <QPointer>

#include <functional>

namespace orvik {

using TPaintItEvent = std::function<void(QObject* sender, bool& paintIt)>;

// A label that shows a field's text; OnPaintIt may suppress the text, and the
// control then shows an empty button-face area.
class TExDBText : public QLabel {
    Q_OBJECT
public:
    explicit TExDBText(QWidget* parent = nullptr);

    FieldBinding* Field() const { return m_field; }
    void setField(FieldBinding* field);

    TPaintItEvent OnPaintIt;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DataChange();

    QPointer<FieldBinding> m_field;
};

} // namespace orvik
