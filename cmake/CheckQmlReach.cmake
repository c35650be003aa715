# Checks that each QML file imports, of the app's modules, only its own, core and the features its
# module declares in its CMakeLists.txt (quillo_module(... USES ...)); nothing below app/ imports the
# whole app (`import app`), which only the program's root and the tests load. Core's QML imports no
# feature. A folder imported by its path (`import "../widgets"`) lies inside the file's own module:
# another module is imported by its URI. A string that names another feature's folder by its path
# ("qrc:/app/features/pos/...", "pos/presentation/pages/...") uses that feature as an import
# does. No two features' declarations reach each other, directly or through others: each
# feature's QML and C++ use only what it declares (here and in CheckIncludeGraph.cmake), so a
# loop among the declarations is the only way two features come to use each other. Reads the sources and the modules' list that the configure step writes.
#
#   cmake -DAPP_DIR=<source>/app -DMODULES_FILE=<build>/app_modules.cmake -P CheckQmlReach.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT APP_DIR OR NOT MODULES_FILE)
  message(FATAL_ERROR "CheckQmlReach: set APP_DIR to the app folder and MODULES_FILE to the modules' list")
endif()
get_filename_component(APP_DIR ${APP_DIR} ABSOLUTE)
include(${MODULES_FILE})
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

feature_names(features)
set(problems)
file(GLOB_RECURSE qml_files RELATIVE ${APP_DIR} ${APP_DIR}/*.qml)
foreach(file IN LISTS qml_files)
  module_of_path(${file} module)
  if(module STREQUAL "")
    continue()
  endif()
  set(allowed ${module_uri_${module}} ${module_uri_core} ${module_uri_shared} ${module_uri_platform})
  if(NOT module MATCHES "^(core|shared|platform)$")
    foreach(used IN LISTS module_uses_${module})
      list(APPEND allowed ${module_uri_${used}})
    endforeach()
  endif()
  get_filename_component(folder ${file} DIRECTORY)
  file(STRINGS ${APP_DIR}/${file} path_imports REGEX "^[ \t]*import[ \t]+\"")
  foreach(line IN LISTS path_imports)
    string(REGEX REPLACE "^[ \t]*import[ \t]+\"([^\"]*)\".*" "\\1" target "${line}")
    set(inside FALSE)
    if(NOT target MATCHES "^[a-z]+:|^/")
      get_filename_component(resolved ${APP_DIR}/${folder}/${target} ABSOLUTE)
      file(RELATIVE_PATH resolved ${APP_DIR} ${resolved})
      module_of_path(${resolved}/ target_module)
      if(target_module STREQUAL module)
        set(inside TRUE)
      endif()
    endif()
    if(NOT inside)
      line_number_of(${APP_DIR}/${file} "${line}" number)
      list(APPEND problems
           "${file}:${number}: imports \"${target}\", a folder outside ${module_folder_${module}} (import its module's URI)")
    endif()
  endforeach()
  # A string naming another feature's folder ("qrc:/app/features/pos/...") reaches it too.
  set(path_uses)
  feature_path_uses(${APP_DIR} ${file} "${features}" problems path_uses)
  file(STRINGS ${APP_DIR}/${file} imports REGEX "^[ \t]*import[ \t]+app([. \t]|$)")
  foreach(line IN LISTS imports)
    string(REGEX REPLACE "^[ \t]*import[ \t]+([A-Za-z0-9_.]+).*" "\\1" uri "${line}")
    line_number_of(${APP_DIR}/${file} "${line}" number)
    if(uri STREQUAL "app")
      list(APPEND problems "${file}:${number}: imports app, the whole program (import the modules it uses)")
    elseif(NOT uri IN_LIST allowed)
      if(module MATCHES "^(core|shared|platform)$")
        list(APPEND problems "${file}:${number}: imports ${uri} (${module} uses no feature)")
      else()
        list(APPEND problems
             "${file}:${number}: imports ${uri}, which features/${module}/CMakeLists.txt does not declare it uses")
      endif()
    endif()
  endforeach()
endforeach()

# The features' declarations, followed from each feature: one that comes back to where it started
# is a loop, told once from its first feature in name order.
function(_loop_from start at path out)
  foreach(used IN LISTS module_uses_${at})
    if(used STREQUAL start)
      set(${out} "${path};${used}" PARENT_SCOPE)
      return()
    endif()
    if(used IN_LIST features AND NOT used IN_LIST path)
      _loop_from(${start} ${used} "${path};${used}" found)
      if(found)
        set(${out} "${found}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
set(in_loops)
foreach(feature IN LISTS features)
  if(feature IN_LIST in_loops)
    continue()
  endif()
  _loop_from(${feature} ${feature} ${feature} loop)
  if(loop)
    list(APPEND in_loops ${loop})
    list(JOIN loop " -> " loop_text)
    list(APPEND problems
         "features/${feature}/CMakeLists.txt: the features use each other (${loop_text})")
  endif()
endforeach()

if(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} QML imports reach past what their module declares (see above)")
endif()
