# Keeps clean builds short: ccache that hits across clones in other folders, unity batches for the
# libraries and precompiled headers for the test programs.
#
# ccache rewrites absolute paths below the source folder into relative ones on the command line,
# but it cannot see into a file's text. CMake's own unity files include their sources by absolute
# path, so a clone in another folder missed the cache on exactly the heaviest units. The batches
# written here include their members by paths relative to the source or build folder, found
# through an include directory that ccache makes relative.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
endif()

set(QUILLO_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch (0: no unity batches)")

option(QUILLO_WARNINGS_AS_ERRORS "Fail the build on a compiler warning in the project's own code" OFF)

# The warnings the project's own code is built with (not Qt's generated files, which are not ours
# to fix).
# Designated initializers that name only what changes (`copyWith({.status = loading})`) are the
# project's way to write partial values; GCC 12 still reports every member they leave to its
# default.
set(QUILLO_WARNING_FLAGS -Wall -Wextra -Wno-missing-field-initializers)
if(QUILLO_WARNINGS_AS_ERRORS)
  list(APPEND QUILLO_WARNING_FLAGS -Werror)
endif()

# Compiles `target`'s own sources with the project's warnings.
function(quillo_own_code_warnings target)
  target_compile_options(${target} PRIVATE ${QUILLO_WARNING_FLAGS})
endfunction()

# Compiles `target`'s C++ sources in unity batches of QUILLO_UNITY_BATCH_SIZE sources, or of SIZE
# when given: its own sources with the project's warnings, the files Qt generates for it (type
# registrations, compiled QML) without them. The batches are written once the target's source
# list is complete (Qt adds generated sources at the end of the folder that defines the target).
function(quillo_unity_batches target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SIZE" "")
  set(size ${QUILLO_UNITY_BATCH_SIZE})
  if(arg_SIZE AND NOT size EQUAL 0)
    set(size ${arg_SIZE})
  endif()
  set_target_properties(${target} PROPERTIES QUILLO_UNITY_BATCH_SIZE ${size})
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                                           CALL _quillo_write_unity_batches [[${target}]])")
endfunction()

function(_quillo_write_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(target_binary_dir ${target} BINARY_DIR)
  set(own)
  set(generated)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    get_source_file_property(skip ${source} DIRECTORY ${target_dir} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(is_generated ${source} DIRECTORY ${target_dir} GENERATED)
    if(skip)
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      if(is_generated)
        set(source ${target_binary_dir}/${source})
      else()
        set(source ${target_dir}/${source})
      endif()
    endif()
    if(is_generated)
      list(APPEND generated ${source})
    else()
      list(APPEND own ${source})
      # Members of a batch are still compiled alone when unity batches are off.
      if(QUILLO_UNITY_BATCH_SIZE EQUAL 0)
        set_property(SOURCE ${source} DIRECTORY ${target_dir} APPEND PROPERTY COMPILE_OPTIONS
                     ${QUILLO_WARNING_FLAGS})
      endif()
    endif()
  endforeach()
  if(QUILLO_UNITY_BATCH_SIZE EQUAL 0)
    return()
  endif()
  _quillo_batch_moc_and_qml_loader(${target} generated)
  # GCC takes every file a batch includes for a header, and warns when a type there (a coroutine's
  # frame, say) holds a type from an anonymous namespace, as if several translation units shared
  # it. Each member is included by one batch only; and Qt 6.4's logging macros declare their
  # holder type in an anonymous namespace, so every coroutine that logs would trip it.
  set(own_options ${QUILLO_WARNING_FLAGS} -Wno-subobject-linkage)
  _quillo_add_batches(${target} own ${CMAKE_SOURCE_DIR} "${own_options}" ${own})
  _quillo_add_batches(${target} generated ${CMAKE_BINARY_DIR} "" ${generated})
endfunction()

# Each target's moc unit and, for a QML module, the loader of its compiled QML would otherwise be
# compiled alone, each parsing Qt's headers once more. They join the target's batches of generated
# files (appended to the list named by `generated_var`), and Qt's small object libraries beside a
# QML module (the loader's and the resources') run no moc of their own: they have nothing for it.
function(_quillo_batch_moc_and_qml_loader target generated_var)
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(target_binary_dir ${target} BINARY_DIR)
  set(generated ${${generated_var}})
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    set(moc_unit ${target_binary_dir}/${target}_autogen/mocs_compilation.cpp)
    set_source_files_properties(${moc_unit} DIRECTORY ${target_dir} PROPERTIES GENERATED ON)
    list(APPEND generated ${moc_unit})
  endif()
  if(TARGET ${target}_qmlcache)
    get_target_property(loader_sources ${target}_qmlcache SOURCES)
    foreach(loader IN LISTS loader_sources)
      if(loader MATCHES "_qmlcache_loader\\.cpp$")
        target_sources(${target} PRIVATE ${loader})
        list(APPEND generated ${loader})
        set_source_files_properties(${loader} DIRECTORY ${target_dir} PROPERTIES HEADER_FILE_ONLY ON)
      endif()
    endforeach()
  endif()
  get_property(helpers DIRECTORY ${target_dir} PROPERTY BUILDSYSTEM_TARGETS)
  list(FILTER helpers INCLUDE REGEX "^${target}_(qmlcache|resources_[0-9]+)$")
  if(helpers)
    set_target_properties(${helpers} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  set(${generated_var} ${generated} PARENT_SCOPE)
endfunction()

# Adds batches named <target>_<kind>_<n>.cpp that include `members` relative to `root`.
function(_quillo_add_batches target kind root options)
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(target_binary_dir ${target} BINARY_DIR)
  set(batch_dir ${target_binary_dir}/unity)
  set(batches)
  set(index 0)
  set(content)
  set(count 0)
  get_target_property(size ${target} QUILLO_UNITY_BATCH_SIZE)
  foreach(member IN LISTS ARGN)
    file(RELATIVE_PATH relative ${root} ${member})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      list(APPEND batches ${batch_dir}/${target}_${kind}_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch_dir}/${target}_${kind}_${index}.cpp CONTENT "${content}")
      math(EXPR index "${index} + 1")
      set(content)
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    list(APPEND batches ${batch_dir}/${target}_${kind}_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch_dir}/${target}_${kind}_${index}.cpp CONTENT "${content}")
  endif()
  if(NOT batches)
    return()
  endif()
  set_source_files_properties(${ARGN} DIRECTORY ${target_dir} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  set_source_files_properties(${batches} DIRECTORY ${target_dir} PROPERTIES
    SKIP_AUTOGEN ON INCLUDE_DIRECTORIES ${root} COMPILE_OPTIONS "${options}")
endfunction()

# Precompiles the headers the test programs include most (GoogleTest, Qt, QCoro).
function(quillo_test_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE
    <gmock/gmock.h> <gtest/gtest.h>
    <QCoro/QCoroTask> <QCoro/QCoroTimer>
    <QCoreApplication> <QFile> <QJsonArray> <QJsonDocument> <QJsonObject> <QQmlEngine>
    <QQuickItem> <QQuickWindow> <QSignalSpy> <QTemporaryDir> <QTest> <QTimer>)
endfunction()

# QtTest puts the absolute source and build folders into every test unit's flags (for
# QFINDTESTDATA, which nothing here uses), so a clone in another folder would never hit the
# compiler cache for a test unit or the tests' precompiled headers.
function(quillo_drop_test_folder_definitions)
  get_target_property(definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${definitions}")
endfunction()
