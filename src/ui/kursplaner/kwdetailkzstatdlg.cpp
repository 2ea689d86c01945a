/*
 * Titles the run window and keeps the memo made by NeuesLogMemo in memo.
 */
#include "ui/kursplaner/kwdetailkzstatdlg.h"

namespace orvik {

TKWDetailKZStatDlg::TKWDetailKZStatDlg(QWidget* owner) : TKWGeneralOptStatDlg(owner)
{
    setWindowTitle(QStringLiteral("detaillierte Kurszuteilung - Optimierungsfortschritt"));
    memo = NeuesLogMemo();
}

} // namespace orvik
