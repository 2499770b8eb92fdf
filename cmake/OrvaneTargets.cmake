# Helpers that declare our libraries, programs, tests, benchmarks and fuzz targets alike.

# orvane_library(<name> SOURCES ... [LIBS ...] [QT])
# A static library of one subsystem; QT turns on moc/rcc/uic for it.
# Without SOURCES it is an interface library that only carries LIBS.
function(orvane_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A subsystem whose code has not arrived yet still links by its name.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
  endif()
  orvane_warnings(${name})
endfunction()

# orvane_program(<name> SOURCES ... [LIBS ...] [QT])
function(orvane_program name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
  endif()
  orvane_warnings(${name})
endfunction()

# orvane_test(<name> SOURCES ... [LIBS ...] [QT] [THREADED])
# One GoogleTest binary; every TEST becomes its own ctest case. THREADED marks
# suites that exercise threads, so the ThreadSanitizer run picks them up.
function(orvane_test name)
  cmake_parse_arguments(ARG "QT;THREADED" "" "SOURCES;LIBS" ${ARGN})
  if(ORVANE_ONLY_THREADED_TESTS AND NOT ARG_THREADED)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ON)
  endif()
  orvane_warnings(${name})
  # One label per suite: gtest_discover_tests writes list-valued properties
  # out flattened, which left "threaded" off every test.
  set(labels unit)
  if(ARG_THREADED)
    set(labels threaded)
    set_property(GLOBAL APPEND PROPERTY ORVANE_THREADED_TESTS ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY ORVANE_ALL_TESTS ${name})
endfunction()

# orvane_benchmark(<name> SOURCES ... [LIBS ...])
function(orvane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  orvane_warnings(${name})
endfunction()

# orvane_fuzzer(<name> SOURCES ... [LIBS ...])
function(orvane_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  orvane_warnings(${name})
endfunction()
