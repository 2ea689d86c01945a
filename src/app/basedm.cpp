/*
 * Keeps the first TBaseDM constructed as the one BaseDM() returns, and goes back to null when it
 * is destroyed.
 */
#include "basedm.h"

namespace orvik {

namespace {
TBaseDM* g_baseDM = nullptr;
}

TBaseDM* BaseDM() { return g_baseDM; }

TBaseDM::TBaseDM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("BaseDM"));
    if (!g_baseDM)
        g_baseDM = this;
}

TBaseDM::~TBaseDM()
{
    if (g_baseDM == this)
        g_baseDM = nullptr;
}

} // namespace orvik
