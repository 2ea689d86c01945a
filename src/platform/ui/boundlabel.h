#pragma once

#include <QLabel>
#include <QPointer>

#include <utility>

namespace orvik {

enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// The caption label bound to an edit or combo box: a sibling of the control
// placed beside it, following its parent, visibility, enabled state and
// reading direction. Its buddy (focus control) is the control.
class TBoundLabel : public QLabel {
    Q_OBJECT
public:
    // followOwnSize: the label is placed again when its own size changes
    TBoundLabel(QWidget* control, bool followOwnSize);

    QWidget* FocusControl() const { return m_control; }
    TLabelPosition LabelPosition() const { return m_position; }
    void setLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return m_spacing; }
    void setLabelSpacing(int spacing);

    // sets the caption; the label sizes itself to it
    void setText(const QString& text);

    // places the label beside the control
    void SetLabelPosition();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followParent();

    QPointer<QWidget> m_control;
    bool m_followOwnSize;
    TLabelPosition m_position = lpAbove;
    int m_spacing = 3;
};

// The members shared by the labelled controls; Control is the control type.
template <typename Control>
class LabeledControl : public Control {
public:
    template <typename... Args>
    explicit LabeledControl(bool followLabelSize, Args&&... args)
        : Control(std::forward<Args>(args)...)
    {
        m_label = new TBoundLabel(this, followLabelSize);
    }
    ~LabeledControl() override { delete m_label.data(); }

    // the bound label; null after it was destroyed
    TBoundLabel* EditLabel() const { return m_label; }
    TLabelPosition LabelPosition() const { return m_label ? m_label->LabelPosition() : m_position; }
    void setLabelPosition(TLabelPosition position)
    {
        m_position = position;
        if (m_label)
            m_label->setLabelPosition(position);
    }
    int LabelSpacing() const { return m_label ? m_label->LabelSpacing() : m_spacing; }
    void setLabelSpacing(int spacing)
    {
        m_spacing = spacing;
        if (m_label)
            m_label->setLabelSpacing(spacing);
    }

private:
    QPointer<TBoundLabel> m_label;
    TLabelPosition m_position = lpAbove;
    int m_spacing = 3;
};

} // namespace orvik
