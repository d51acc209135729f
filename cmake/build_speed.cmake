# Build speed, for every target of the project at once (a target added later gets it too):
# - unity builds: a target's sources compile in batches, each batch one translation unit, so
#   the Qt and standard headers are read once a batch instead of once a source;
# - one precompiled header of those headers, shared by the Qt libraries, which hold most sources.
# Configure with -DCMAKE_UNITY_BUILD=OFF to compile every source on its own.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()

# Sources whose file-local names (anonymous namespaces, statics) repeat in another source of the
# same target: in one batch the two would clash, or a call could quietly reach the other file's
# function of the same name. Each compiles on its own; the first of each clashing set stays in.
set(MARVANE_UNITY_ALONE
  client/race_entry/frm_open_pre_run.cpp
  client/race_entry/frm_other_race.cpp
  client/race_entry/frm_pre_run.cpp
  client/race_entry/frm_racing_info.cpp
  client/race_entry/frm_wait_racing.cpp
  client/login/frm_login_scr.cpp
  client/main/betting_board.cpp
  client/main/frm_member_list.cpp
  client/members/frm_vote.cpp
  client/race/frm_result_box.cpp
  client/race/frm_viewer.cpp
  client/records/frm_fast_record.cpp
  client/records/frm_result_detail.cpp
  client/records/ranking_layouts.cpp
  client/settings/settings_files.cpp
  client/stable/frm_bit_horse.cpp
  client/stable/frm_bit_super_horse.cpp
  client/stable/frm_horse_info.cpp
  tools/asset_gen/member_pictures.cpp)

# The headers most sources of the Qt libraries include.
set(MARVANE_PRECOMPILED_HEADERS
  <algorithm> <array> <functional> <map> <memory> <optional> <vector>
  <QAction> <QApplication> <QByteArray> <QCoreApplication> <QDir> <QEvent> <QFile> <QFrame> <QImage>
  <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenuBar> <QObject> <QPainter> <QPointer> <QPushButton>
  <QScrollBar> <QString> <QStringList> <QTcpSocket> <QTimer> <QWidget>)

# The test programs' own code is compiled for compile time, not speed: what they test is in the
# libraries, which keep the build type's flags, and what a test costs at run time is waiting on the
# code under test. Line tables still name the file and line of a failure or a sanitizer's report.
# gcc keeps -Og for the warnings that need its data-flow analysis (at -O1 it warns falsely of
# bounds in std::string); clang's warnings need none, and its sanitizer instrumentation takes
# twice as long to compile at -O1 as at -O0. A Debug build keeps its own flags.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(MARVANE_TEST_CODE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O0;-gline-tables-only>")
else()
  set(MARVANE_TEST_CODE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-Og;-g1>")
endif()

# The test programs link with lld where the compiler can use it: a third of the time the default
# linker takes for each.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MARVANE_HAVE_LLD)

# A test source whose own code is most of what its tests compute keeps the build type's
# optimisation. The test programs' precompiled header, made with their flags, does not fit it, so
# it reads the same headers as text.
function(marvane_test_source_at_speed target source)
  set(header ${PROJECT_BINARY_DIR}/marvane_test_headers.h)
  set(lines "// The headers of the test programs' precompiled header, for a source compiled without it.\n")
  foreach(name ${MARVANE_PRECOMPILED_HEADERS} <gtest/gtest.h>)
    string(APPEND lines "#include ${name}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT "${lines}")
  set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                              COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O2>;-include;${header}")
endfunction()

function(marvane_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    marvane_collect_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Such a header is some 200 MB, so the test programs share one, made by a target of its own. A
# compiler takes a shared header only where the macros it was made with are defined alike; those
# that differ between the test programs (their own paths) are not there. Qt's test library would
# name each test's folders in two macros for QFINDTESTDATA, which no test uses.
function(marvane_test_precompiled_header target)
  if(NOT TARGET marvane_test_pch)
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
    set(source ${PROJECT_BINARY_DIR}/marvane_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The shared precompiled header of the test programs is made with this empty source.\n")
    add_library(marvane_test_pch OBJECT ${source})
    set_target_properties(marvane_test_pch PROPERTIES AUTOMOC OFF)
    target_link_libraries(marvane_test_pch PRIVATE marvane_common GTest::gtest Qt6::Test)
    target_compile_options(marvane_test_pch PRIVATE ${MARVANE_TEST_CODE_OPTIONS})
    target_precompile_headers(marvane_test_pch PRIVATE ${MARVANE_PRECOMPILED_HEADERS} <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM marvane_test_pch)
endfunction()

function(marvane_apply_build_speed)
  marvane_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(alone)
  foreach(source ${MARVANE_UNITY_ALONE})
    list(APPEND alone ${PROJECT_SOURCE_DIR}/${source})
  endforeach()
  set(library_pch)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "GTest|marvane_test_support")
      # Test sources each keep their own helpers of the same names: they compile one by one, with
      # a precompiled header that adds GoogleTest to the Qt and standard headers.
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
      target_compile_options(${target} PRIVATE ${MARVANE_TEST_CODE_OPTIONS})
      if(MARVANE_HAVE_LLD)
        target_link_options(${target} PRIVATE -fuse-ld=lld)
      endif()
      # Test sources seldom declare Qt objects of their own, so moc's collection for a test target
      # is mostly empty: without the precompiled header it compiles at once instead of loading 200 MB.
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      if(links MATCHES "Qt6::|marvane_(test_support|platform|common|client|launcher|practice_server)")
        marvane_test_precompiled_header(${target})
      else()
        # Without Qt (the engine's tests), GoogleTest is most of what each source reads.
        target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
      endif()
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      if(path IN_LIST alone)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    # The Qt libraries share one precompiled header: they are compiled with the same flags.
    if(type STREQUAL "STATIC_LIBRARY" AND links MATCHES "Qt6::Widgets|marvane_(platform|common)")
      if(library_pch)
        target_precompile_headers(${target} REUSE_FROM ${library_pch})
      else()
        target_precompile_headers(${target} PRIVATE ${MARVANE_PRECOMPILED_HEADERS})
        set(library_pch ${target})
      endif()
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL marvane_apply_build_speed)
