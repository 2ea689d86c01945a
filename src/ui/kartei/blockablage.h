#pragma once

#include <QColor>
#include <QLabel>

namespace orvik {

// A drop panel of the block distribution: shows its block in its colours
// and takes half-year grades dragged from the grade grid.
class TBlockAblage : public QLabel {
    Q_OBJECT
public:
    // The format of the grade grid's drags; other drags are refused.
    static const char* const MimeFormat;

    TBlockAblage(const QString& titel, int maske, QColor hintergrund, QColor schrift, QWidget* parent = nullptr);

    int Maske() const { return m_maske; }
    QColor Hintergrund() const { return m_hg; }
    QColor Schrift() const { return m_vg; }

signals:
    void abgelegt(int maske);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_maske;
    QColor m_hg;
    QColor m_vg;
};

} // namespace orvik
