# Helpers that keep one library per area and the layering visible.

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
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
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
