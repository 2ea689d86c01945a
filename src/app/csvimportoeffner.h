#pragma once

namespace orvik {

// The main-menu entry "Import Schülerinnen und Schüler (CSV)".
void RegistriereCSVImport();

} // namespace orvik
