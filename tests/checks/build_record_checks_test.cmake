# The build-record checks' own test: a tiny tree of core and three features (alpha uses beta, beta
# uses gamma), the program's root files in app/ and the test helpers, built with Ninja in unity
# batches as the app is, the shop's clock apart. Built clean, both checks pass: alpha reaches
# gamma's header through beta, the root and the helpers read core, the clock reads the
# computer's time, core reads a UTC instant, and a comment and a method of our own name the
# clock's calls. Then alpha reaches into gamma by a macro, a .hpp, a doubled slash, a path from
# the source folder, a macro that builds the name, a root header and a macro its batch neighbour's
# declared use covers, a test helper reaches into a feature, and alpha reads the computer's clock
# through an alias, over two lines, through a member pointer and through the C library; after the
# rebuild each must fail its check naming the file and line, and no other file.
#
#   cmake -DCHECKS_DIR=<source>/cmake -DWORK_DIR=<a scratch folder> -DNINJA=<ninja> -DNM=<nm>
#         -DGREP=<grep> -DCXX=<compiler> [-DQT6_DIR=<Qt6Config.cmake's folder>] -P build_record_checks_test.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT CHECKS_DIR OR NOT WORK_DIR OR NOT NINJA OR NOT NM OR NOT GREP OR NOT CXX)
  message(FATAL_ERROR "build_record_checks_test: set CHECKS_DIR, WORK_DIR, NINJA, NM, GREP and CXX")
endif()

set(tree ${WORK_DIR}/tree)
set(build ${WORK_DIR}/build)
set(modules ${WORK_DIR}/app_modules.cmake)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)
include(${CHECKS_DIR}/SourceLines.cmake)

file(WRITE ${modules} "")
foreach(module IN ITEMS platform shared core)
  file(APPEND ${modules} "set(module_folder_${module} \"${module}\")\nset(module_uses_${module} \"\")\n")
endforeach()
foreach(module_uses IN ITEMS "alpha:beta" "beta:gamma" "gamma:")
  string(REPLACE ":" ";" module_uses "${module_uses}")
  list(GET module_uses 0 module)
  list(GET module_uses 1 uses)
  file(APPEND ${modules} "set(module_folder_${module} \"features/${module}\")\n"
                         "set(module_uses_${module} \"${uses}\")\n")
endforeach()

# The modules as the app builds them: a static library each, named as the app names its targets,
# its sources in unity batches (cmake/BuildSpeed.cmake), the clock compiled apart.
file(WRITE ${tree}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(walls LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Qt6 REQUIRED COMPONENTS Core)
include(${CHECKS_DIR}/BuildSpeed.cmake)
add_subdirectory(app)
]=])
file(WRITE ${tree}/app/CMakeLists.txt [=[
foreach(target IN ITEMS app_core feature_alpha feature_beta feature_gamma)
  string(REGEX REPLACE "^app_|^feature_" "" folder ${target})
  if(target MATCHES "^feature_")
    set(folder features/${folder})
  endif()
  file(GLOB_RECURSE sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/testing/")
  add_library(${target} STATIC ${sources})
endforeach()
file(GLOB sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(app STATIC ${sources})
file(GLOB sources ${CMAKE_CURRENT_SOURCE_DIR}/core/testing/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/platform/testing/*.cpp)
add_library(app_testing STATIC ${sources})
foreach(target IN ITEMS app_core feature_alpha feature_beta feature_gamma app app_testing)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE Qt6::Core)
  quillo_unity_batches(${target})
endforeach()
set_source_files_properties(core/utils/shop_time.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
]=])

# The clean tree.
_write(app/core/utils/shop_time.cpp
       "#include <QDateTime>\\nQDateTime shopNow() { return QDateTime::currentDateTime().toLocalTime(); }")
_write(app/core/utils/ages.cpp
       "#include <QDateTime>\\nqint64 ageMs(const QDateTime &at) { return at.msecsTo(QDateTime::currentDateTimeUtc()); }")
_write(app/core/utils/names.cpp "#include <QString>\\nQString name() { return QStringLiteral(\"core\"); }")
_write(app/features/gamma/data/gamma.h "#pragma once\\nstruct Gamma {};")
_write(app/features/gamma/data/gamma_format.hpp "#pragma once\\nstruct GammaFormat {};")
_write(app/features/gamma/domain/rules.h "#pragma once\\nstruct GammaRules {};")
_write(app/features/gamma/domain/limits.h "#pragma once\\nstruct GammaLimits {};")
_write(app/features/gamma/domain/checks.h "#pragma once\\nstruct GammaChecks {};")
_write(app/features/gamma/data/gamma.cpp "#include \"features/gamma/data/gamma.h\"\\nGamma gamma() { return {}; }")
_write(app/features/beta/data/beta.h "#pragma once\\n#include \"features/gamma/data/gamma.h\"\\nstruct Beta { Gamma gamma; };")
_write(app/features/beta/data/beta.cpp "#include \"features/beta/data/beta.h\"\\nBeta beta() { return {}; }")
_write(app/features/alpha/data/alpha.cpp "#include <features/beta/data/beta.h>\\nBeta alpha() { return {}; }")
_write(app/features/alpha/presentation/note.cpp
       "#include <QString>\\n// Not QDate::currentDate(): the shop's day comes from its clock.\\nQString note() { return QStringLiteral(\"currentDate\"); }")
_write(app/features/beta/data/till.cpp
       "#include <QDateTime>\\nstruct Till { QDateTime currentDateTime() const { return {}; } };\\nQDateTime opened() { return Till().currentDateTime(); }")
_write(app/core/utils/names.h "#pragma once\\n#include <QString>\\nQString name();")
_write(app/app_entry.h "#pragma once\\n#include \"core/utils/names.h\"")
_write(app/app_entry.cpp "#include \"app_entry.h\"\\nQString entryName() { return name(); }")
_write(app/core/testing/rig.cpp "#include \"core/utils/names.h\"\\nQString rigName() { return name(); }")
_write(app/platform/testing/wait.cpp "#include <QString>\\nQString waitName() { return {}; }")

# Runs `check` on the tiny build; its exit code and output in `code_var` and `output_var`.
function(_run check code_var output_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${build} -DAPP_DIR=${tree}/app -DMODULES_FILE=${modules}
            -DNINJA=${NINJA} -DNM=${NM} -DGREP=${GREP} -P ${CHECKS_DIR}/${check}.cmake
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${code_var} ${code} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# Builds the tree; stops the test when it does not build.
function(_build)
  execute_process(COMMAND ${NINJA} -C ${build} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "The tiny tree did not build:\n${out}${err}")
  endif()
endfunction()

set(configure_options -G Ninja -DCHECKS_DIR=${CHECKS_DIR} -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_CXX_COMPILER=${CXX}
                      -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0")
if(QT6_DIR)
  list(APPEND configure_options -DQt6_DIR=${QT6_DIR})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${build} ${configure_options}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "The tiny tree did not configure:\n${out}${err}")
endif()
_build()

set(failures)
foreach(check IN ITEMS CheckResolvedIncludes CheckClockSymbols)
  _run(${check} code output)
  if(NOT code EQUAL 0)
    list(APPEND failures "${check} fails on the clean tree:\n${output}")
  endif()
endforeach()

# The planted faults, all built at once: each file, the check that must fail on it and the line
# it must name; for CheckResolvedIncludes, when given, the header that line must be told to reach.
set(planted)
function(_plant check path line text)
  file(WRITE ${tree}/${path} "${text}")
  set(reaches "${ARGN}")
  set(planted ${planted} "${check}|${path}|${line}|${reaches}" PARENT_SCOPE)
endfunction()
_plant(CheckResolvedIncludes app/features/alpha/data/macro.cpp 3 [=[
#include <QString>
#define GAMMA_RULES <features/gamma/domain/rules.h>
#include GAMMA_RULES
]=])
_plant(CheckResolvedIncludes app/features/alpha/data/format.cpp 2 [=[
#include <QString>
#include <features/gamma/data/gamma_format.hpp>
]=])
_plant(CheckResolvedIncludes app/features/alpha/data/slash.cpp 2 [=[
#include <QString>
#include <features//gamma/data/gamma.h>
]=])
_plant(CheckResolvedIncludes app/features/alpha/data/rooted.cpp 2 [=[
#include <QString>
#include <app/features/gamma/domain/limits.h>
]=])
_plant(CheckResolvedIncludes app/features/alpha/data/built_name.cpp 3 [=[
#include <QString>
#define GAMMA_HEADER(name) <features/gamma/domain/name.h>
#include GAMMA_HEADER(checks)
]=])
_plant(CheckClockSymbols app/features/alpha/presentation/today.cpp 3 [=[
#include <QDate>
using Day = QDate;
int weekday() { return Day::currentDate().dayOfWeek(); }
]=])
_plant(CheckClockSymbols app/features/alpha/presentation/stamp.cpp 5 [=[
#include <QDate>
int dayOfMonth()
{
    return QDate::
        currentDate().day();
}
]=])
_plant(CheckClockSymbols app/features/alpha/presentation/zone.cpp 4 [=[
#include <QDateTime>
QDateTime shown(const QDateTime &at)
{
    auto convert = &QDateTime::toLocalTime;
    return (at.*convert)();
}
]=])
_plant(CheckClockSymbols app/features/alpha/presentation/hour.cpp 5 [=[
#include <ctime>
int hour(std::time_t at)
{
    std::tm parts{};
    localtime_r(&at, &parts);
    return parts.tm_hour;
}
]=])
_plant(CheckResolvedIncludes app/features/alpha/data/hidden.cpp 3 [=[
#include <QString>
#define GAMMA_DATA(name) <features/gamma/data/name.h>
#include GAMMA_DATA(gamma)
]=] features/gamma/data/gamma.h)
_plant(CheckResolvedIncludes app/features/alpha/data/via_root.cpp 2 [=[
#include <QString>
#include "root_reach.h"
]=])
_plant(CheckResolvedIncludes app/root_reach.h 2 [=[
#pragma once
#include "features/gamma/domain/rules.h"
]=])
_plant(CheckResolvedIncludes app/core/testing/reach.cpp 2 [=[
#include <QString>
#include <features/gamma/domain/limits.h>
]=])
# A new source joins its module's batch at the next configure, as a new file of the app does.
execute_process(COMMAND ${CMAKE_COMMAND} ${build} OUTPUT_QUIET)
_build()

foreach(check IN ITEMS CheckResolvedIncludes CheckClockSymbols)
  _run(${check} code output_${check})
  if(code EQUAL 0)
    list(APPEND failures "${check} passes with the faults planted:\n${output_${check}}")
  endif()
endforeach()
foreach(plant IN LISTS planted)
  string(REPLACE "|" ";" plant "${plant}")
  list(GET plant 0 check)
  list(GET plant 1 path)
  list(GET plant 2 line)
  list(GET plant 3 reaches)
  string(REGEX REPLACE "^app/" "" where "${path}:${line}:")
  if(reaches)
    string(APPEND where "[^\n]* reaches ${reaches} ")
  endif()
  if(NOT "${output_${check}}" MATCHES "${where}")
    list(APPEND failures "${check} did not name ${where}:\n${output_${check}}")
  endif()
endforeach()
# What only names a call in a comment, a string or a method of our own is no read, beside one.
foreach(lawful IN ITEMS features/alpha/presentation/note.cpp features/beta/data/till.cpp)
  string(FIND "${output_CheckClockSymbols}" "${lawful}" named)
  if(NOT named LESS 0)
    list(APPEND failures "CheckClockSymbols named ${lawful}, which reads no clock:\n${output_CheckClockSymbols}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
fail_on_problems("${failures}" "build record check results were not as expected")
