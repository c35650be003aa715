# Checks that a feature's QML uses the QML types of core, shared, platform and its own feature,
# and another feature's types only where the list below says it may. Core's QML uses no feature's
# types. A type belongs to the folder of its file: Foo.qml defines Foo, and a C++ class marked
# QML_ELEMENT (or QML_NAMED_ELEMENT) belongs to its header's folder. Reads the sources only.
#
#   cmake -DAPP_DIR=<source>/app -P CheckQmlReach.cmake

cmake_minimum_required(VERSION 3.25)

# Which other features' QML types a feature may use. Keep it short: a widget that several
# features borrow belongs in core/widgets.
set(may_use_auth shops) # the register form's map picker
set(may_use_dashboard shops) # the header's shop selector
set(may_use_delivery pos) # delivery orders are the sale's orders
set(may_use_invoices customers) # the invoice list's skeleton
set(may_use_products dashboard) # the analytics' palette
set(may_use_purchases customers) # the supplier form is the customer form
set(may_use_stock_received stock_transfer) # received stock is a transfer seen from its target

if(NOT APP_DIR)
  message(FATAL_ERROR "CheckQmlReach: set APP_DIR to the app folder")
endif()
get_filename_component(APP_DIR ${APP_DIR} ABSOLUTE)

# The owner of a path below app/: a feature's name, "core" for core, shared and platform, or ""
# for the app's own entry files.
function(_owner path out)
  if(path MATCHES "^features/([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^(core|shared|platform)/")
    set(${out} core PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE qml_files RELATIVE ${APP_DIR} ${APP_DIR}/*.qml)
file(GLOB_RECURSE headers RELATIVE ${APP_DIR} ${APP_DIR}/*.h)

foreach(file IN LISTS qml_files)
  get_filename_component(type ${file} NAME_WE)
  _owner(${file} owner)
  set(type_owner_${type} ${owner})
endforeach()
foreach(header IN LISTS headers)
  file(STRINGS ${APP_DIR}/${header} lines
       REGEX "^(class|struct) [A-Za-z_]|QML_ELEMENT|QML_NAMED_ELEMENT\\(")
  if(NOT lines MATCHES "QML_")
    continue()
  endif()
  _owner(${header} owner)
  set(class)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(class|struct) ([A-Za-z_][A-Za-z0-9_]*)")
      set(class ${CMAKE_MATCH_2})
    elseif(line MATCHES "QML_NAMED_ELEMENT\\(([A-Za-z_][A-Za-z0-9_]*)\\)")
      set(type_owner_${CMAKE_MATCH_1} ${owner})
    elseif(line MATCHES "QML_ELEMENT" AND class)
      set(type_owner_${class} ${owner})
    endif()
  endforeach()
endforeach()

set(problems)
foreach(file IN LISTS qml_files)
  _owner(${file} owner)
  if(owner STREQUAL "")
    continue()
  endif()
  file(READ ${APP_DIR}/${file} text)
  # Words in comments and strings name nothing; a word after a dot is a member, not a type.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\"[^\"\n]*\"" "" text "${text}")
  string(REGEX REPLACE "'[^'\n]*'" "" text "${text}")
  string(REGEX MATCHALL "(^|[^.A-Za-z0-9_])[A-Z][A-Za-z0-9_]*" words "${text}")
  set(used)
  foreach(word IN LISTS words)
    string(REGEX REPLACE "^[^A-Z]" "" word "${word}")
    list(APPEND used ${word})
  endforeach()
  list(REMOVE_DUPLICATES used)
  foreach(type IN LISTS used)
    if(NOT DEFINED type_owner_${type})
      continue()
    endif()
    set(type_owner ${type_owner_${type}})
    if(type_owner STREQUAL "core" OR type_owner STREQUAL "" OR type_owner STREQUAL owner)
      continue()
    endif()
    if(owner STREQUAL "core")
      list(APPEND problems "${file}: uses ${type} of features/${type_owner} (core uses no feature)")
    elseif(NOT type_owner IN_LIST may_use_${owner})
      list(APPEND problems "${file}: uses ${type} of features/${type_owner}")
    endif()
  endforeach()
endforeach()

if(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} uses of another feature's QML types (see above)")
endif()
