#pragma once

#include <QStringList>

namespace orvik {

// The six tables of a grade file, in the order of the create script.
const QStringList& GradeFileTables();

// The create script: per table a DROP IF EXISTS and a CREATE IF NOT EXISTS
// with MySQL-style type names (SQLite derives the affinity from them).
const char* GradeFileCreateScript();

} // namespace orvik
