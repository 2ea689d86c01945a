#pragma once

#include <QTableView>

namespace orvik {

// A record grid that never shows scroll bars.
class TNoScrollDBCtrlGrid : public QTableView {
    Q_OBJECT
public:
    explicit TNoScrollDBCtrlGrid(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void dropScrollBars();
};

} // namespace orvik
