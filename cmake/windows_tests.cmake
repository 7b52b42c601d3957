# The Windows build's unit tests: one Windows test binary of every unit test
# that is not another host's, with googletest built from Debian's sources,
# run through ctest under wine (cmake/wine-run.in).

enable_testing()

if(NOT EXISTS ${ZORB_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "The Windows tests need googletest's sources in ${ZORB_GTEST_SOURCE} "
                      "(Debian: googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ZORB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Every test program runs under wine in a wine prefix of this build's own,
# without wine's debug noise: the 64-bit build under wine64, the 32-bit one
# under 32-bit wine in a 32-bit prefix, as on a 32-bit Windows.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZORB_WINE_LOADER wine64)
  set(ZORB_WINE_PACKAGE wine64)
  set(ZORB_WINEARCH win64)
else()
  set(ZORB_WINE_LOADER wine)
  set(ZORB_WINE_PACKAGE wine32:i386)
  set(ZORB_WINEARCH win32)
endif()
find_program(ZORB_WINE ${ZORB_WINE_LOADER} PATHS /usr/lib/wine NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZORB_WINE)
  message(FATAL_ERROR "The Windows tests run under ${ZORB_WINE_LOADER} (Debian: ${ZORB_WINE_PACKAGE})")
endif()
find_program(ZORB_WINESERVER NAMES wineserver64 wineserver32 wineserver PATHS /usr/lib/wine
             NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZORB_WINESERVER)
  message(FATAL_ERROR "The Windows tests need wine's wineserver (Debian: ${ZORB_WINE_PACKAGE})")
endif()
set(ZORB_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

zorb_unit_test_sources(unit_tests)

# What a unit test may lean on: temporary directories, module list fixtures,
# the recording colour sink, the failure a file operation raises, the
# console's control events as signals, a read-only file, a console screen
# that refuses VT sequences.
add_library(test_support STATIC
            ${CMAKE_SOURCE_DIR}/tests/support/temp_dir.cc
            ${CMAKE_SOURCE_DIR}/tests/support/list_files.cc
            ${CMAKE_SOURCE_DIR}/tests/support/capture_sink.cc
            ${CMAKE_SOURCE_DIR}/tests/support/failure_of.cc
            ${CMAKE_SOURCE_DIR}/tests/support/host_signal-win32.cc
            ${CMAKE_SOURCE_DIR}/tests/support/read_only-win32.cc
            ${CMAKE_SOURCE_DIR}/tests/support/fake_console.cc)
target_link_libraries(test_support PUBLIC core GTest::gtest)

# (binary_stdio is a source of its own, not in the library: nothing calls it,
# so the linker would leave it out.)
add_executable(zorb_unit_tests ${unit_tests} ${CMAKE_SOURCE_DIR}/tests/support/binary_stdio-win32.cc)
target_link_libraries(zorb_unit_tests PRIVATE test_support tool_parts GTest::gtest_main)
set_target_properties(zorb_unit_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
include(GoogleTest)
gtest_discover_tests(zorb_unit_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                     PROPERTIES FIXTURES_REQUIRED wine_prefix)

# Once every test is done, the prefix's server and what still runs in it are
# ended (a second end then finds no server).
add_test(NAME wine_prefix_end
         COMMAND sh -c "'${ZORB_WINESERVER}' -k; ! '${ZORB_WINESERVER}' -k 2>/dev/null")
set_tests_properties(wine_prefix_end PROPERTIES ENVIRONMENT WINEPREFIX=${ZORB_WINEPREFIX}
                     FIXTURES_CLEANUP wine_prefix)
