/*
 * Supplies the common fixture of the settings tests, which each test file uses under an alias of
 * its own. SetUp redirects folders, program file and arguments before a test body runs, and
 * TearDown drops the shared objects and then restores the system's values.
 */
#pragma once

#include "platform/crypto/cryptokeys.h"
#include "platform/settings/options.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/specialfolders.h"
#include "platform/settings/zeqini.h"
#include "testsupport/tempfoldertest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup and prints readable text in failed
// comparisons.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Every folder of the installation below one temporary folder, the per-user
// registry in it too, and all program-wide state reset.
class SettingsTest : public orvik::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // A fatal failure in the base only leaves the base function; without this check the paths
        // would be set up without a usable folder.
        if (HasFatalFailure())
            return;
        using orvik::TSpecialFolders;
        TSpecialFolders::Reset();
        TSpecialFolders::SetPath(TSpecialFolders::sfCommonAppData, path("common"));
        TSpecialFolders::SetPath(TSpecialFolders::sfAppData, path("user"));
        TSpecialFolders::SetPath(TSpecialFolders::sfPersonal, path("docs"));
        TSpecialFolders::SetPath(TSpecialFolders::sfDesktop, path("desktop"));
        TSpecialFolders::SetPath(TSpecialFolders::sfDownloads, path("downloads"));
        TSpecialFolders::SetSystemConfigFolders({path("etc") + u'/'});
        // The file need not exist; its folder is where the search for the installation ini starts.
        TSpecialFolders::SetProgramFile(path("opt/zeq/sevrano/orvik"));
        TSpecialFolders::SetArguments({});
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path("registry"));
        resetState();
    }
    void TearDown() override
    {
        resetState();
        orvik::TSpecialFolders::Reset();
    }
    static void resetState()
    {
        orvik::FreeSevranoInfoData();
        orvik::FreeOptions();
        orvik::resetCryptoKeys();
        orvik::SetProgramInstallArt(0);
        orvik::TZeqIni::ResetSearchFolders();
        // A chooser set by a test may hold references to that test's local variables, so it must
        // not outlive it.
        orvik::TZeqIni::SetFileChooser({});
    }
};
