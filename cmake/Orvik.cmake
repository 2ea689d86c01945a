# Helpers that keep one library per area and the layering visible.

# Precompiled headers: the Qt and standard headers nearly every file of a
# target reads, parsed once per target instead of once per file. Which set a
# target gets follows what it may link (no Gui or Widgets outside the window
# and painting libraries, no Sql in window libraries).
option(ORVIK_PCH "precompile the common headers of larger targets" ON)
set(ORVIK_PCH_CORE <QString> <QStringList> <QByteArray> <QVariant> <QList> <QHash> <QSet> <QMap>
    <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QObject> <QPointer> <QTimer> <QCoreApplication>
    <QRegularExpression> <QTemporaryDir>
    <algorithm> <array> <functional> <map> <memory> <optional> <set> <string> <utility> <vector>)
set(ORVIK_PCH_SQL <QSqlDatabase> <QSqlQuery> <QSqlRecord> <QSqlError>)
set(ORVIK_PCH_GUI <QColor> <QFont> <QImage> <QPainter>)
set(ORVIK_PCH_WIDGETS <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QVBoxLayout>
    <QHBoxLayout> <QGridLayout> <QFormLayout> <QLineEdit> <QCheckBox> <QComboBox> <QGroupBox>
    <QRadioButton> <QButtonGroup> <QHeaderView> <QMessageBox> <QProgressBar> <QTableWidget>
    <QPlainTextEdit> <QTabWidget> <QListWidget> <QAction> <QMenu> <QTableView> <QToolButton>
    <QFileDialog> <QTreeWidget> <QDialogButtonBox> <QSpinBox> <QKeyEvent>)
set(ORVIK_PCH_TEST <gtest/gtest.h>)

set(ORVIK_TEST_OPT -O0 CACHE STRING "optimisation of the test programs' own code")

# Unity builds: the sources of a library or test program compiled in batches,
# so that the headers they share are parsed once per batch. Names in
# anonymous namespaces must then be unique within their target.
option(ORVIK_UNITY "compile the larger targets in batches of sources" OFF)
set(ORVIK_UNITY_BATCH 8 CACHE STRING "sources per batch of a unity build")
# targets whose files share helper names (the regulations of the rule engine)
set(ORVIK_UNITY_OHNE rules rules_tests exams exams_tests check)

function(orvik_unity_fuer name)
  if(ORVIK_UNITY AND NOT name IN_LIST ORVIK_UNITY_OHNE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVIK_UNITY_BATCH}
                                             UNITY_BUILD_MODE BATCH)
  endif()
endfunction()

# The target that holds the precompiled headers of one kind; the targets of
# that kind reuse them (one header pass per kind, not per target).
function(orvik_pch_halter kind)
  set(holder orvik_pch_${kind})
  if(TARGET ${holder})
    return()
  endif()
  set(headers ${ORVIK_PCH_CORE})
  set(links Qt6::Core)
  set(opts)
  if(kind MATCHES "sql")
    list(APPEND headers ${ORVIK_PCH_SQL})
    list(APPEND links Qt6::Sql)
  endif()
  if(kind MATCHES "gui|widgets")
    list(APPEND headers ${ORVIK_PCH_GUI})
    list(APPEND links Qt6::Gui)
  endif()
  if(kind MATCHES "widgets")
    list(APPEND headers ${ORVIK_PCH_WIDGETS})
    list(APPEND links Qt6::Widgets)
  endif()
  if(kind MATCHES "^test")
    list(APPEND headers ${ORVIK_PCH_TEST})
    list(APPEND links GTest::gtest)
    # the optimisation level is part of what the headers compile to
    set(opts ${ORVIK_TEST_OPT})
  endif()
  set(src ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// holds the precompiled headers of its kind\n")
  add_library(${holder} STATIC ${src})
  target_link_libraries(${holder} PRIVATE ${links})
  target_compile_options(${holder} PRIVATE ${opts})
  target_precompile_headers(${holder} PRIVATE ${headers})
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
endfunction()

# Gives a target of more than a few files the precompiled headers its kind
# and direct dependencies allow.
function(orvik_pch_fuer name sources deps widgets gui test)
  if(NOT ORVIK_PCH)
    return()
  endif()
  set(files 0)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.cpp$")
      math(EXPR files "${files} + 1")
    endif()
  endforeach()
  if(files LESS 4)
    return()
  endif()
  if(test)
    set(kind test_core)
    if("Qt6::Widgets" IN_LIST deps)
      set(kind test_widgets)
    endif()
  elseif(widgets)
    set(kind widgets)
  elseif(gui OR "Qt6::Gui" IN_LIST deps)
    set(kind gui)
  elseif("Qt6::Sql" IN_LIST deps)
    set(kind core_sql)
  else()
    set(kind core)
  endif()
  orvik_pch_halter(${kind})
  target_precompile_headers(${name} REUSE_FROM orvik_pch_${kind})
endfunction()


# orvik_library(NAME SOURCES ... DEPS ... [WIDGETS | GUI])
# A library without WIDGETS may not link Qt Widgets or Gui, directly or
# through another area's library; one with GUI (painting, no windows) may
# link Qt Gui but never Qt Widgets or Qt Print Support.
function(orvik_library name)
  cmake_parse_arguments(A "WIDGETS;GUI" "" "SOURCES;DEPS" ${ARGN})
  set(hasSources FALSE)
  foreach(src IN LISTS A_SOURCES)
    if(src MATCHES "\\.(cpp|qrc)$")
      set(hasSources TRUE)
    endif()
  endforeach()
  if(hasSources)
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    orvik_pch_fuer(${name} "${A_SOURCES}" "${A_DEPS}" "${A_WIDGETS}" "${A_GUI}" "")
    orvik_unity_fuer(${name})
  else()
    add_library(${name} INTERFACE ${A_SOURCES})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES ORVIK_WIDGETS "${A_WIDGETS}" ORVIK_GUI "${A_GUI}")
  if(A_WIDGETS)
    # windows reach the databases only through the data modules' datasets
    foreach(src IN LISTS A_SOURCES)
      if(src MATCHES "\\.(cpp|h)$")
        file(STRINGS "${src}" sqlIncludes REGEX "^[ \t]*#[ \t]*include[ \t]*<QtSql|^[ \t]*#[ \t]*include[ \t]*<QSql")
        if(sqlIncludes)
          message(FATAL_ERROR "${name} is a window library and may not include Qt Sql: ${src}")
        endif()
      endif()
    endforeach()
  endif()
  if(NOT A_WIDGETS)
    foreach(dep IN LISTS A_DEPS)
      if(A_GUI)
        if(dep STREQUAL "Qt6::Widgets" OR dep STREQUAL "Qt6::PrintSupport")
          message(FATAL_ERROR "${name} paints without windows and may not link ${dep}")
        endif()
      elseif(dep STREQUAL "Qt6::Widgets" OR dep STREQUAL "Qt6::Gui")
        message(FATAL_ERROR "${name} is no window library and may not link ${dep}")
      endif()
      if(TARGET ${dep})
        get_target_property(depWidgets ${dep} ORVIK_WIDGETS)
        if(depWidgets)
          message(FATAL_ERROR "${name} is no window library and may not depend on the window library ${dep}")
        endif()
        get_target_property(depGui ${dep} ORVIK_GUI)
        if(depGui AND NOT A_GUI)
          message(FATAL_ERROR "${name} may not link Qt Gui through ${dep}")
        endif()
      endif()
    endforeach()
  endif()
endfunction()

# orvik_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, its
# cases registered with CTest; runs headless.
function(orvik_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  # a home and XDG folders of its own for every test process
  if(NOT TARGET orvik_testhome)
    add_library(orvik_testhome OBJECT ${PROJECT_SOURCE_DIR}/src/testsupport/testhome.cpp)
    target_include_directories(orvik_testhome PUBLIC ${PROJECT_SOURCE_DIR}/src)
  endif()
  target_link_libraries(${name} PRIVATE orvik_testhome ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # test code is compiled for speed of building: the code under test keeps
  # its optimisation in its libraries
  target_compile_options(${name} PRIVATE ${ORVIK_TEST_OPT})
  orvik_pch_fuer(${name} "${A_SOURCES}" "${A_DEPS}" "" "" TRUE)
  orvik_unity_fuer(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TEST_PREFIX "${name}.")
endfunction()

# orvik_benchmark(NAME SOURCES ... DEPS ...): a Google Benchmark program,
# built but not part of the test run.
function(orvik_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()
