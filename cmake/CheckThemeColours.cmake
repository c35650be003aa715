# Checks that QML views take every colour from the theme (`Theme.primary`, `Theme.warning`...):
# a hex colour literal ("#rgb", "#rrggbb", "#aarrggbb") or Qt.rgba/rgb/hsla/hsva/hsl/hsv given
# numbers, in any QML file outside the theme's own folder, fails it. Reads the sources only.
#
#   cmake -DSOURCE_DIR=<source> -P CheckThemeColours.cmake
#
# It prints each file and line holding such a colour once, with the line's text.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckThemeColours: set SOURCE_DIR to the source folder")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(theme_folder "app/core/theme/")

# CMake's regular expressions have no {n}: the hex digits are spelt out.
set(hex "[0-9a-fA-F]")
string(REPEAT "${hex}" 3 hex3)
string(REPEAT "${hex}" 6 hex6)
string(REPEAT "${hex}" 8 hex8)
string(REPEAT "${hex}" 9 hex9)
string(REPEAT "${hex}" 12 hex12)
set(quote "[\"'`]")
set(hex_literal "${quote}#(${hex3}|${hex6}|${hex8}|${hex9}|${hex12})${quote}")
set(number_call "Qt\\.(rgba|rgb|hsla|hsva|hsl|hsv)\\([ \t]*[-+]?[0-9.]")
set(colour_literal "(${hex_literal})|(${number_call})")

set(count 0)
file(GLOB_RECURSE views RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/app/*.qml ${SOURCE_DIR}/host/*.qml ${SOURCE_DIR}/tests/*.qml)
list(SORT views)
foreach(view IN LISTS views)
  string(FIND "${view}" "${theme_folder}" in_theme)
  if(in_theme EQUAL 0)
    continue()
  endif()
  report_matching_lines(${SOURCE_DIR} ${view} "${colour_literal}" count)
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "QML lines with a colour written by hand: ${count}. Take it from the theme "
                      "(Theme.<name>, app/core/theme/app_color_scheme.h).")
endif()
