# Checks that the app's #include lines run one way: platform, then shared, then core, then the
# features. A feature may use another feature's domain and data, never its presentation, and no
# two features use each other. Reads the sources only; nothing is compiled.
#
#   cmake -DAPP_DIR=<source>/app -P CheckIncludeGraph.cmake
#
# Each line it prints names the including file, its line and the header it should not include;
# any such line fails the check.

cmake_minimum_required(VERSION 3.25)

if(NOT APP_DIR)
  message(FATAL_ERROR "CheckIncludeGraph: set APP_DIR to the app folder")
endif()

# The arrows that still point the wrong way, each "including file or folder -> header". The
# session's status holder lives in the auth feature's presentation, yet the router and every
# signed-in screen read it, and core's session store reads the auth feature's session types. Two
# screens reach into another feature's state holder: the dashboard's shop selector reads the shops
# list and the products tab the dashboard's shop.
set(known_exceptions
  "core/router/ -> features/auth/presentation/cubit/auth_status_"
  "core/storage/ -> features/auth/domain/entities/user_session.h"
  "core/storage/ -> features/auth/data/models/"
  "features/ -> features/auth/presentation/cubit/auth_status_"
  "features/dashboard/presentation/navigation/shop_selector_cubit.cpp -> features/shops/presentation/cubit/shop_listing_cubit.h"
  "features/products/presentation/listing/products_page_model.cpp -> features/dashboard/presentation/cubits/dashboard_filter/"
)

function(_known_exception from header out)
  foreach(exception IN LISTS known_exceptions)
    string(REPLACE " -> " ";" parts "${exception}")
    list(GET parts 0 from_prefix)
    list(GET parts 1 header_prefix)
    string(FIND "${from}" "${from_prefix}" from_at)
    string(FIND "${header}" "${header_prefix}" header_at)
    if(from_at EQUAL 0 AND header_at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# The layer of a path below app/: platform, shared, core, features or "" (the app's own entry).
function(_layer path out)
  if(path MATCHES "^(platform|shared|core|features)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(allowed_platform platform)
set(allowed_shared platform shared)
set(allowed_core platform shared core)
set(allowed_features platform shared core features)

set(problems)
set(feature_edges)
file(GLOB_RECURSE sources RELATIVE ${APP_DIR} ${APP_DIR}/*.h ${APP_DIR}/*.cpp)
foreach(source IN LISTS sources)
  _layer(${source} from_layer)
  if(from_layer STREQUAL "")
    continue()
  endif()
  file(STRINGS ${APP_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    _layer(${header} to_layer)
    # Headers named by their own folder (the same folder, or generated ones) stay in the layer.
    if(to_layer STREQUAL "")
      continue()
    endif()
    _known_exception(${source} ${header} excepted)
    if(excepted)
      continue()
    endif()
    if(NOT to_layer IN_LIST allowed_${from_layer})
      list(APPEND problems "${source}: includes ${header} (${from_layer} comes before ${to_layer})")
      continue()
    endif()
    if(from_layer STREQUAL "features" AND to_layer STREQUAL "features")
      string(REGEX MATCH "^features/([^/]+)/" _ ${source})
      set(from_feature ${CMAKE_MATCH_1})
      string(REGEX MATCH "^features/([^/]+)/([^/]+)/" _ ${header})
      set(to_feature ${CMAKE_MATCH_1})
      set(to_part ${CMAKE_MATCH_2})
      if(NOT from_feature STREQUAL to_feature)
        if(to_part STREQUAL "presentation")
          list(APPEND problems
               "${source}: includes ${header} (another feature's presentation)")
        else()
          list(APPEND feature_edges "${from_feature}>${to_feature}")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

# No feature reaches, directly or through others, a feature that uses it.
list(REMOVE_DUPLICATES feature_edges)
function(_reaches from target visited out)
  foreach(edge IN LISTS feature_edges)
    if(edge MATCHES "^${from}>(.+)$")
      set(next ${CMAKE_MATCH_1})
      if(next STREQUAL target)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      if(NOT next IN_LIST visited)
        list(APPEND visited ${next})
        _reaches(${next} ${target} "${visited}" found)
        if(found)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()
foreach(edge IN LISTS feature_edges)
  string(REPLACE ">" ";" pair ${edge})
  list(GET pair 0 from_feature)
  list(GET pair 1 to_feature)
  _reaches(${to_feature} ${from_feature} "${to_feature}" cycle)
  if(cycle)
    list(APPEND problems "features/${from_feature} uses features/${to_feature}, which uses it back")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" report)
  message(FATAL_ERROR "Includes that run against the layers:\n${report}")
endif()
