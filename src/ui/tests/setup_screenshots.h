#pragma once

#include <QString>
#include <QStringList>

namespace orvik {
class TfoMigrationAssistent;
}

namespace orvik::test {

// Saves a PNG of every page of the wizard ("<stem>_<n>.png") into the folder
// (default: "screenshots" beside the test program) without running the
// pages' actions; returns the files written.
QStringList SaveWizardScreenshots(TfoMigrationAssistent& wizard, const QString& stem,
                                  const QString& folder = {});

} // namespace orvik::test
