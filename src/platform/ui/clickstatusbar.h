#pragma once

#include <QStatusBar>
#include <QString>
#include <QVector>

namespace orvik {

// One panel of the status bar.
struct TStatusPanel {
    QString Text;
    int Width = 50;
};

// The status bar with fixed-width panels that reports left clicks and
// double clicks per panel.
class TClickStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TClickStatusBar(QWidget* parent = nullptr);

    int PanelCount() const { return int(m_panels.size()); }
    void AddPanel(int width, const QString& text = {});
    void SetPanels(const QVector<TStatusPanel>& panels);
    const TStatusPanel& Panel(int index) const { return m_panels.at(index); }
    void SetPanelText(int index, const QString& text);
    void SetPanelWidth(int index, int width);

    // the panel under the horizontal position x; right of all panels the
    // last one
    int PanelIndexAt(int x) const;
    static int PanelIndexAt(const QVector<int>& widths, int x);

signals:
    void OnPanelClick(QObject* sender, int panel);
    void OnPanelDblClick(QObject* sender, int panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QVector<TStatusPanel> m_panels;
};

} // namespace orvik
