# Checks that each QML file imports, of the app's modules, only its own, core and the features its
# module declares in its CMakeLists.txt (quillo_module(... USES ...)); nothing below app/ imports the
# whole app (`import app`), which only the program's root and the tests load. Core's QML imports no
# feature. Reads the sources and the modules' list that the configure step writes.
#
#   cmake -DAPP_DIR=<source>/app -DMODULES_FILE=<build>/app_modules.cmake -P CheckQmlReach.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT APP_DIR OR NOT MODULES_FILE)
  message(FATAL_ERROR "CheckQmlReach: set APP_DIR to the app folder and MODULES_FILE to the modules' list")
endif()
get_filename_component(APP_DIR ${APP_DIR} ABSOLUTE)
include(${MODULES_FILE})

# The module a path below app/ belongs to: a feature's name, platform, shared or core, or "" for
# the app's own root files.
function(_module_of path out)
  if(path MATCHES "^features/([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^(core|shared|platform)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(problems)
file(GLOB_RECURSE qml_files RELATIVE ${APP_DIR} ${APP_DIR}/*.qml)
foreach(file IN LISTS qml_files)
  _module_of(${file} module)
  if(module STREQUAL "")
    continue()
  endif()
  set(allowed ${module_uri_${module}} ${module_uri_core} ${module_uri_shared} ${module_uri_platform})
  if(NOT module MATCHES "^(core|shared|platform)$")
    foreach(used IN LISTS module_uses_${module})
      list(APPEND allowed ${module_uri_${used}})
    endforeach()
  endif()
  file(STRINGS ${APP_DIR}/${file} imports REGEX "^[ \t]*import[ \t]+app([. \t]|$)")
  foreach(line IN LISTS imports)
    string(REGEX REPLACE "^[ \t]*import[ \t]+([A-Za-z0-9_.]+).*" "\\1" uri "${line}")
    if(uri STREQUAL "app")
      list(APPEND problems "${file}: imports app, the whole program (import the modules it uses)")
    elseif(NOT uri IN_LIST allowed)
      if(module MATCHES "^(core|shared|platform)$")
        list(APPEND problems "${file}: imports ${uri} (${module} uses no feature)")
      else()
        list(APPEND problems
             "${file}: imports ${uri}, which features/${module}/CMakeLists.txt does not declare it uses")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} QML imports reach past what their module declares (see above)")
endif()
